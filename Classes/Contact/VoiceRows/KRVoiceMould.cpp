/*
 * Reads a voice template from a reply entry.
 */
#include "KRVoiceMould.h"

#include "Base/Utils/KRValue.h"

#include <QJsonObject>

KRVoiceMould KRVoiceMould::fromReply(const QJsonValue& entry) {
    const QJsonObject o = entry.toObject();
    // The reply sets four fields; indexNumber, isSelected and the others keep their defaults until
    // the list's owner sets them.
    KRVoiceMould mould;
    mould.mouId = KRValue::textValue(o.value(QStringLiteral("mouId")));
    mould.content = KRValue::textValue(o.value(QStringLiteral("content")));
    mould.voiceUrl = KRValue::textValue(o.value(QStringLiteral("voice")));
    mould.voiceLength = KRValue::integerValue(o.value(QStringLiteral("voLen")));
    return mould;
}

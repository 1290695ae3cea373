/*
 * Reads a sent voice message from a reply entry, converting each value through KRValue.
 */
#include "KRVoiceInfo.h"

#include "Base/Utils/KRValue.h"

#include <QJsonObject>

KRVoiceInfo KRVoiceInfo::fromReply(const QJsonValue& entry) {
    // An entry that is not an object becomes an empty one, and its lookups give undefined values.
    const QJsonObject o = entry.toObject();
    KRVoiceInfo info;
    info.succed = KRValue::integerValue(o.value(QStringLiteral("succed")));
    info.phone = KRValue::textValue(o.value(QStringLiteral("phone")));
    info.voiceId = KRValue::textValue(o.value(QStringLiteral("voiceId")));
    info.time = KRValue::textValue(o.value(QStringLiteral("time")));
    info.content = KRValue::textValue(o.value(QStringLiteral("content")));
    return info;
}

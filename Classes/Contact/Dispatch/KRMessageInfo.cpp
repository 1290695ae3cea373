/*
 * Fills a KRMessageInfo from one JSON entry, converting each field through KRValue; an entry that
 * is not an object is read as an empty one, so every field is converted from an undefined value.
 */
#include "KRMessageInfo.h"

#include "Base/Utils/KRValue.h"

#include <QJsonObject>

KRMessageInfo KRMessageInfo::fromReply(const QJsonValue& entry) {
    const QJsonObject o = entry.toObject();
    KRMessageInfo info;
    info.succed = KRValue::integerValue(o.value(QStringLiteral("succed")));
    info.phone = KRValue::textValue(o.value(QStringLiteral("phone")));
    info.mesId = KRValue::textValue(o.value(QStringLiteral("mesId")));
    info.time = KRValue::textValue(o.value(QStringLiteral("time")));
    // The one field whose key in the reply differs from its name.
    info.content = KRValue::textValue(o.value(QStringLiteral("message")));
    return info;
}

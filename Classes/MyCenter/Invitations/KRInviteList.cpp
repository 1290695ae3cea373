/*
 * Turns one JSON entry into a record; an entry that is no object reads as an empty one, so its
 * fields are converted from undefined values.
 */
#include "KRInviteList.h"

#include "Base/Utils/KRValue.h"

#include <QJsonObject>

KRInviteList KRInviteList::fromReply(const QJsonValue& entry) {
    const QJsonObject o = entry.toObject();
    KRInviteList record;
    record.phone = KRValue::textValue(o.value(QStringLiteral("phone")));
    record.timeStamp = KRValue::textValue(o.value(QStringLiteral("time")));
    record.title = KRValue::textValue(o.value(QStringLiteral("title")));
    record.money = KRValue::doubleValue(o.value(QStringLiteral("money")));
    return record;
}

#pragma once

#include <QJsonValue>
#include <QString>

// One invited user of the invitation records.
struct KRInviteList {
    QString phone;
    QString timeStamp;  // milliseconds since 1970, as text; null when the entry has none
    QString title;      // not shown
    double money = 0;   // yuan

    // From one entry of "recordList" ("phone", "time", "title", "money").
    static KRInviteList fromReply(const QJsonValue& entry);
};

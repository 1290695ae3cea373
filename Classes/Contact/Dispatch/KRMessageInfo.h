#pragma once

#include <QJsonValue>
#include <QString>

// One sent message of the records: whether it went out, to whom, when and what.
struct KRMessageInfo {
    qint64 succed = 0;  // 0: sending failed
    QString phone;
    QString mesId;
    QString time;  // milliseconds since 1970, as text
    QString content;

    // From one entry of a records reply ("succed", "phone", "mesId", "time", "message").
    static KRMessageInfo fromReply(const QJsonValue& entry);
};

#pragma once

#include <QJsonValue>
#include <QString>

// A voice message sent to one recipient.
struct KRVoiceInfo {
    qint64 succed = 0;
    QString phone;
    QString voiceId;
    QString time;
    QString content;

    // From one reply entry ("succed", "phone", "voiceId", "time", "content").
    static KRVoiceInfo fromReply(const QJsonValue& entry);
};

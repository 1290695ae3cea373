#pragma once

#include <QJsonValue>
#include <QString>

// A voice template: its text and the recording read out to the recipient.
struct KRVoiceMould {
    QString mouId;
    QString content;  // the row underlines its first "\t\t"
    QString voiceUrl;
    qint64 voiceLength = 0;  // seconds
    qint64 indexNumber = 0;  // place in its list, from 0
    bool isSelected = false;
    bool isStreamer = false;
    quint64 location = 0;
    quint64 length = 0;

    // From one reply entry ("mouId", "content", "voice", "voLen").
    static KRVoiceMould fromReply(const QJsonValue& entry);
};

#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

// The framing of one outgoing socket message: four characters of request id (big-endian,
// one byte per character, code points 0-255), one character of route length, the route,
// then the JSON body. The header bytes are characters of the text, not raw bytes: the
// transport carries text and the service reads the code points back.
class QuendaProtocol {
public:
    // Routes are shorter than 256 characters; a longer one gives nothing and a log line.
    static std::optional<QString> encodeWithId(qint64 reqId, const QString& route,
                                               const QString& body);
    // The message of a parameter dictionary: its compact JSON text, framed as above.
    static std::optional<QString> messageWithId(qint64 reqId, const QString& route,
                                                const QJsonObject& params);

    // The service's reading of a framed message, for tests and tools.
    struct Frame {
        quint32 reqId = 0;
        QString route;
        QString body;
    };
    static std::optional<Frame> decode(QStringView message);
};

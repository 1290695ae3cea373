#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace sio {

// The answer to "GET /socket.io/1/": "sid:heartbeat:close:transports", times in seconds.
struct Handshake {
    QString sid;
    int heartbeatTimeoutMs = 0;  // 0: the server asks for no heartbeat
    int closeTimeoutMs = 0;
    QStringList transports;

    // Reads a handshake reply; a refusal (any status but 200), a malformed answer or one
    // offering no "websocket" gives nothing and the reason.
    static std::optional<Handshake> parse(int httpStatus, const QByteArray& body, QString* why);
};

}  // namespace sio

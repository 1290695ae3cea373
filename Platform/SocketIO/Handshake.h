#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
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

    // Where the handshake is asked for and where the WebSocket then opens. Both follow
    // secure (https and wss, else http and ws) so a TLS deployment never sends either leg
    // in plain text; t is the cache-defeating time stamp the handshake carries.
    static QUrl handshakeUrl(const QString& host, int port, const QUrlQuery& query, bool secure,
                             qint64 t);
    static QUrl socketUrl(const QString& host, int port, const QString& sid, const QUrlQuery& query,
                          bool secure);
};

}  // namespace sio

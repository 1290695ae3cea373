/*
 * Turns the text answer of the HTTP handshake into a checked Handshake and builds the addresses
 * for both legs of the connection. parse() tests status, field count, times, session id and
 * transports in that order, and the first failure supplies the reason. The session id it accepts
 * is what socketUrl() later appends to the path.
 */
#include "Handshake.h"

#include <cmath>
#include <optional>

namespace sio {

namespace {

// Seconds as the server writes them (possibly fractional, possibly empty) to milliseconds.
std::optional<int> seconds(const QString& text) {
    // An empty field is valid and counts as zero, unlike text that is not a number.
    if (text.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > 86400) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(value * 1000));
}

}  // namespace

std::optional<Handshake> Handshake::parse(int httpStatus, const QByteArray& body, QString* why) {
    auto fail = [why](const QString& reason) -> std::optional<Handshake> {
        if (why) {
            *why = reason;
        }
        return std::nullopt;
    };
    if (httpStatus != 200) {
        return fail(QStringLiteral("handshake refused with HTTP status %1").arg(httpStatus));
    }
    const QStringList fields = QString::fromUtf8(body).trimmed().split(QLatin1Char(':'));
    // Exactly three colons are needed: "abc:15:25:websocket" gives the id abc, 15000 ms and 25000
    // ms.
    if (fields.size() != 4 || fields[0].isEmpty()) {
        return fail(QStringLiteral("malformed handshake answer"));
    }
    const auto heartbeat = seconds(fields[1]);
    const auto close = seconds(fields[2]);
    if (!heartbeat || !close) {
        return fail(QStringLiteral("malformed handshake answer"));
    }
    // The id goes into the WebSocket path: only the characters the server itself uses.
    for (QChar c : fields[0]) {
        // isLetterOrNumber() alone would let in letters beyond ASCII. Characters such as "/" and
        // "?" are refused because they could change the address.
        if (!(c.unicode() < 0x80 && c.isLetterOrNumber()) && c != u'-' && c != u'_') {
            return fail(QStringLiteral("malformed session id"));
        }
    }
    Handshake handshake;
    handshake.sid = fields[0];
    handshake.heartbeatTimeoutMs = *heartbeat;
    handshake.closeTimeoutMs = *close;
    handshake.transports = fields[3].split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!handshake.transports.contains(QStringLiteral("websocket"))) {
        return fail(QStringLiteral("the server offers no websocket transport"));
    }
    return handshake;
}

QUrl Handshake::handshakeUrl(const QString& host, int port, const QUrlQuery& query, bool secure,
                             qint64 t) {
    QUrl url;
    url.setScheme(secure ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QStringLiteral("/socket.io/1/"));
    QUrlQuery handshakeQuery = query;
    // Added to a copy, so the caller's query, which socketUrl() also takes, stays without the time
    // stamp.
    handshakeQuery.addQueryItem(QStringLiteral("t"), QString::number(t));
    url.setQuery(handshakeQuery);
    return url;
}

QUrl Handshake::socketUrl(const QString& host, int port, const QString& sid, const QUrlQuery& query,
                          bool secure) {
    QUrl url;
    url.setScheme(secure ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QStringLiteral("/socket.io/1/websocket/") + sid);
    url.setQuery(query);
    return url;
}

}  // namespace sio

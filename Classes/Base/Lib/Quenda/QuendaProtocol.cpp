#include "QuendaProtocol.h"

#include "Console/Console.h"
#include "Core/CompactJson.h"

namespace {
constexpr int kHeaderLength = 5;
}

namespace {

// The header (request id, route length) and the route, with room for a body of bodyHint
// characters after them; nothing when the route is too long to frame.
std::optional<QString> framedRoute(qint64 reqId, const QString& route, qsizetype bodyHint) {
    if (route.size() >= 256) {
        console::log(QStringLiteral("Quenda: route length is too long!"));
        return std::nullopt;
    }
    const auto id = static_cast<quint32>(reqId);  // bits above 31 are not sent
    QString message;
    message.reserve(kHeaderLength + route.size() + bodyHint);
    for (int shift = 24; shift >= 0; shift -= 8) {
        message.append(QChar(static_cast<char16_t>((id >> shift) & 0xff)));
    }
    message.append(QChar(static_cast<char16_t>(route.size())));
    message.append(route);
    return message;
}

}  // namespace

std::optional<QString> QuendaProtocol::encodeWithId(qint64 reqId, const QString& route,
                                                    const QString& body) {
    auto message = framedRoute(reqId, route, body.size());
    if (message) {
        message->append(body);
    }
    return message;
}

std::optional<QString> QuendaProtocol::messageWithId(qint64 reqId, const QString& route,
                                                     const QJsonObject& params) {
    // The body is written straight after the header: every request is one of these.
    auto message = framedRoute(reqId, route, 384);
    if (message) {
        core::appendCompactJson(*message, params);
    }
    return message;
}

std::optional<QuendaProtocol::Frame> QuendaProtocol::decode(QStringView message) {
    if (message.size() < kHeaderLength) {
        return std::nullopt;
    }
    Frame frame;
    for (int i = 0; i < 4; ++i) {
        const char16_t c = message[i].unicode();
        if (c > 0xff) {
            return std::nullopt;
        }
        frame.reqId = (frame.reqId << 8) | c;
    }
    const qsizetype routeLength = message[4].unicode();
    if (routeLength > 0xff || routeLength > message.size() - kHeaderLength) {
        return std::nullopt;
    }
    frame.route = message.sliced(kHeaderLength, routeLength).toString();
    frame.body = message.sliced(kHeaderLength + routeLength).toString();
    return frame;
}

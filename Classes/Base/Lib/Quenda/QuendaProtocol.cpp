#include "QuendaProtocol.h"

#include "Console/Console.h"
#include "Core/CompactJson.h"

namespace {
constexpr int kHeaderLength = 5;
}

std::optional<QString> QuendaProtocol::encodeWithId(qint64 reqId, const QString& route,
                                                    const QString& body) {
    if (route.size() >= 256) {
        console::log(QStringLiteral("Quenda: route length is too long!"));
        return std::nullopt;
    }
    const auto id = static_cast<quint32>(reqId);  // bits above 31 are not sent
    QString message;
    message.reserve(kHeaderLength + route.size() + body.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        message.append(QChar(static_cast<char16_t>((id >> shift) & 0xff)));
    }
    message.append(QChar(static_cast<char16_t>(route.size())));
    message.append(route);
    message.append(body);
    return message;
}

std::optional<QString> QuendaProtocol::messageWithId(qint64 reqId, const QString& route,
                                                     const QJsonObject& params) {
    return encodeWithId(reqId, route, core::compactJson(params));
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

#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace sio {

// One socket.io 0.9 packet, "type:id:endpoint:data".
struct Packet {
    enum class Type {
        Disconnect = 0,
        Connect = 1,
        Heartbeat = 2,
        Message = 3,
        Json = 4,
        Event = 5,
        Ack = 6,
        Error = 7,
        Noop = 8,
    };

    Type type = Type::Noop;
    QString id;        // digits, or empty
    bool ack = false;  // the id ended in "+": the peer wants the data back in its ack
    QString endpoint;  // empty for the default namespace
    QString data;

    // Parses one packet; on failure returns nothing and says why.
    static std::optional<Packet> parse(QStringView text, QString* why = nullptr);
    QString encode() const;

    static Packet heartbeat() { return {Type::Heartbeat, {}, false, {}, {}}; }
    static Packet disconnect() { return {Type::Disconnect, {}, false, {}, {}}; }
    static Packet message(const QString& data) { return {Type::Message, {}, false, {}, data}; }
};

}  // namespace sio

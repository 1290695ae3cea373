#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace sio {

// Reads the server's side of a WebSocket connection (no extensions): bytes in as they come,
// whole messages and control frames out. The first fault ends the reading for good and names
// the close code the connection must end with: 1002 for a frame a server must not send (a
// masked one, reserved bits or opcodes, a fragmented or long control frame, a broken
// fragment sequence, a close payload of one byte), 1007 for a text that is no UTF-8, 1009 for
// a message over the size limit.
class WebSocketReader {
public:
    enum class Opcode : quint8 {
        Continuation = 0x0,
        Text = 0x1,
        Binary = 0x2,
        Close = 0x8,
        Ping = 0x9,
        Pong = 0xa,
    };
    // A whole message (Text or Binary, fragments joined) or a control frame.
    struct Item {
        Opcode opcode;
        QByteArray payload;
        bool operator==(const Item&) const = default;
    };

    explicit WebSocketReader(qint64 maxMessageBytes = kDefaultMaxMessageBytes)
        : maxMessageBytes_(maxMessageBytes) {}

    void append(QByteArrayView bytes);
    // The next complete item; none while more bytes are needed, after a fault and after a
    // close frame.
    std::optional<Item> next();

    // 0 while no fault was found.
    int faultCode() const { return faultCode_; }
    QString fault() const { return fault_; }

    static constexpr qint64 kDefaultMaxMessageBytes = 64 * 1024 * 1024;

private:
    std::optional<Item> fail(int code, const QString& why);

    qint64 maxMessageBytes_;
    QByteArray buffer_;
    // The message whose fragments are being joined, while its final one has not come.
    std::optional<Opcode> partOf_;
    QByteArray message_;
    bool closed_ = false;
    int faultCode_ = 0;
    QString fault_;
};

}  // namespace sio

#pragma once

#include "WebSocketReader.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QIODevice;

namespace sio {

// The client's end of one WebSocket connection (ws or wss, no extensions or subprotocols),
// with its own reading of the server's frames so that a frame a server must not send fails
// the connection (the reasons are those of WebSocketReader). Text messages only: the server
// side of this client never sends other data.
class WebSocket : public QObject {
    Q_OBJECT
public:
    explicit WebSocket(QObject* parent = nullptr);
    ~WebSocket() override;

    // Connects and asks for the upgrade; once.
    void open(const QUrl& url);
    // Sends a text message while open; dropped otherwise.
    void sendTextMessage(const QString& text);
    // Ends the connection with a close frame (when open) and reports nothing.
    void close();

    bool isOpen() const { return state_ == State::Open; }
    // How the connection ended: the server's close code, the one this end failed it with, or
    // 1006 when the transport went without a close frame.
    int closeCode() const { return closeCode_; }
    QString errorString() const { return errorString_; }

    // One frame as a client sends it: final, masked with maskKey.
    static QByteArray clientFrame(WebSocketReader::Opcode opcode, QByteArrayView payload,
                                  quint32 maskKey);
    // The Sec-WebSocket-Accept a server must answer to key.
    static QByteArray acceptFor(const QByteArray& key);

signals:
    void textMessageReceived(const QString& text);
    // Once, when the connection ended for any reason but close(): refused, failed upgrade,
    // closed by the server, a fault in its frames, or the transport lost.
    void disconnected();

private:
    enum class State { Idle, Connecting, Upgrading, Open, Closing, Closed };

    void onTransportConnected();
    void onReadable();
    void readUpgrade();
    void readFrames();
    void sendFrame(WebSocketReader::Opcode opcode, QByteArrayView payload);
    // Sends a close frame with code and lets the transport go once it is written.
    void closeWith(int code, const QString& why);
    void onTransportGone();

    State state_ = State::Idle;
    QUrl url_;
    QByteArray key_;
    QByteArray received_;
    WebSocketReader reader_;
    int closeCode_ = 1006;
    QString errorString_;
    QPointer<QIODevice> transport_;
};

}  // namespace sio

#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;

namespace krtest {

// A loopback socket.io server written out by hand: it answers the handshake, accepts the
// WebSocket upgrade and then sends the frames it was given byte for byte, so a test can make
// it break the rules a real server keeps (a masked frame, say). It reads what the client sends
// back.
class RawWebSocketServer : public QObject {
public:
    struct Frame {
        int opcode = 0;
        QByteArray payload;
        bool operator==(const Frame&) const = default;
    };

    explicit RawWebSocketServer(QList<QByteArray> frames);
    ~RawWebSocketServer() override;

    int port() const;
    // The frames the client sent after the upgrade, unmasked, in order.
    const QList<Frame>& received() const { return received_; }
    // Whether the client has closed its end of the upgraded connection.
    bool clientClosed() const { return clientClosed_; }

    // One final frame as a server (or, masked with a fixed key, a faulty one) writes it.
    static QByteArray frame(int opcode, const QByteArray& payload, bool masked = false);
    // The payload of a close frame with code.
    static QByteArray closePayload(int code);

private:
    void onRequest(QTcpSocket* client, const QByteArray& head);
    void readClientFrames();

    QTcpServer* server_;
    QList<QByteArray> frames_;
    QList<QTcpSocket*> clients_;
    QByteArray upgradedBytes_;
    QList<Frame> received_;
    bool clientClosed_ = false;
};

}  // namespace krtest

#pragma once

#include "Error.h"
#include "Http/Transport.h"
#include "Packet.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrlQuery>

class QIODevice;

namespace clk {
class Timer;
}

namespace sio {

class WebSocket;

// A socket.io 0.9 client on the WebSocket transport: handshake over HTTP, then one
// WebSocket carrying "type:id:endpoint:data" packets. It answers heartbeats, gives up when
// the server falls silent for the heartbeat time-out, and hands on "message" packets only.
// Everything runs on the main loop; signals are delivered synchronously. When the application
// object is about to go, the client drops its connection without a report and lets the
// network go; it stays disconnected from then on, and a connect does nothing.
class Client : public QObject {
    Q_OBJECT
public:
    enum class State { Disconnected, Connecting, Connected };

    explicit Client(QObject* parent = nullptr);
    ~Client() override;

    State state() const { return state_; }
    bool isConnected() const { return state_ == State::Connected; }

    // Starts a connection; ignored while connected or while connecting to the same place.
    // While connecting elsewhere, the earlier attempt is dropped without a report and this
    // one takes its place. secure uses https and wss.
    void connectToHost(const QString& host, int port, const QUrlQuery& query = {},
                       bool secure = false);
    // Closes a connected or connecting client and reports disconnected() before it returns;
    // nothing happens when already disconnected.
    void close();
    // Sends one "message" packet: at once when connected, on connection while connecting,
    // and not at all otherwise.
    void send(const QString& data);

    // Give up a connection that is not up after this long (default 10 s).
    void setConnectTimeoutMs(int ms) { connectTimeoutMs_ = ms; }

signals:
    void connected();
    // Once per connection or attempt (an attempt dropped for another host aside); a null
    // error when close() ended it.
    void disconnected(const sio::Error& error);
    void messageReceived(const QString& data);

private:
    void onHandshakeFinished();
    void onFrame(const QString& frame);
    void onPacket(const Packet& packet);
    void onSocketClosed();
    void becomeConnected();
    void sendPacket(const Packet& packet);
    void armHeartbeat();
    void fail(const Error& error);
    void teardown();
    void endWithApplication();

    State state_ = State::Disconnected;
    QString host_;
    int port_ = 0;
    QUrlQuery query_;
    bool secure_ = false;
    int connectTimeoutMs_ = 10000;
    int heartbeatTimeoutMs_ = 0;
    QStringList pending_;

    http::Access access_{this};
    QPointer<QIODevice> handshake_;
    QPointer<WebSocket> socket_;
    clk::Timer* connectTimer_;
    clk::Timer* heartbeatTimer_;
};

}  // namespace sio

#include "Client.h"

#include "Clock/Clock.h"
#include "Clock/Timer.h"
#include "Console/Console.h"
#include "Core/ApplicationEnd.h"
#include "FrameDecoder.h"
#include "Handshake.h"
#include "WebSocket.h"

#include <QIODevice>

namespace sio {

Client::Client(QObject* parent)
    : QObject(parent), connectTimer_(new clk::Timer(this)), heartbeatTimer_(new clk::Timer(this)) {
    connectTimer_->setSingleShot(true);
    heartbeatTimer_->setSingleShot(true);
    connect(connectTimer_, &clk::Timer::timeout, this, [this] {
        fail({QStringLiteral("sio.connect"), 0, QStringLiteral("connect time-out")});
    });
    connect(heartbeatTimer_, &clk::Timer::timeout, this, [this] {
        fail({QStringLiteral("sio.heartbeat"), 0, QStringLiteral("heartbeat time-out")});
    });
    core::atApplicationEnd(this, [this] { endWithApplication(); });
}

// No loop runs from here on to delete what teardown() hands to deleteLater(): the sockets, and
// the manager with its replies, go now.
void Client::endWithApplication() {
    teardown();
    qDeleteAll(findChildren<WebSocket*>(Qt::FindDirectChildrenOnly));
    access_.end();
}

Client::~Client() {
    teardown();
}

void Client::connectToHost(const QString& host, int port, const QUrlQuery& query, bool secure) {
    if (access_.ended() || state_ == State::Connected) {
        return;
    }
    if (state_ == State::Connecting) {
        if (host == host_ && port == port_ && query == query_ && secure == secure_) {
            return;  // already on its way there
        }
        // The caller has moved on to another server. Were the earlier attempt kept, a host
        // that accepts and never answers would hold the client for its whole time-out, and
        // every connect in between would be lost. Messages waiting for the connection wait
        // for the new one.
        const QStringList queued = std::exchange(pending_, {});
        teardown();
        pending_ = queued;
    }
    state_ = State::Connecting;
    host_ = host;
    port_ = port;
    query_ = query;
    secure_ = secure;
    connectTimer_->start(connectTimeoutMs_);

    // TLS is checked with the platform's default verification: a certificate error ends the
    // attempt like any other transport failure, and nothing falls back to plain text.
    handshake_ =
        access_.send("GET", Handshake::handshakeUrl(host, port, query, secure, clk::nowMs()));
    if (!handshake_) {
        return;  // no network library (logged as it failed to open): the time-out reports
    }
    http::transport()->whenFinished(handshake_, this, [this] { onHandshakeFinished(); });
}

void Client::onHandshakeFinished() {
    QIODevice* reply = handshake_;
    handshake_ = nullptr;
    if (!reply) {
        return;
    }
    reply->deleteLater();
    const http::Transport* transport = http::transport();
    const int status = transport->status(reply);
    if (status == 0) {
        fail({QStringLiteral("sio.handshake"), transport->error(reply), reply->errorString()});
        return;
    }
    QString why;
    const auto handshake = Handshake::parse(status, reply->readAll(), &why);
    if (!handshake) {
        fail({QStringLiteral("sio.handshake"), status, why});
        return;
    }
    heartbeatTimeoutMs_ = handshake->heartbeatTimeoutMs;

    socket_ = new WebSocket(this);
    connect(socket_, &WebSocket::textMessageReceived, this, &Client::onFrame);
    connect(socket_, &WebSocket::disconnected, this, &Client::onSocketClosed);
    socket_->open(Handshake::socketUrl(host_, port_, handshake->sid, query_, secure_));
}

void Client::onFrame(const QString& frame) {
    const FrameDecoder::Result decoded = FrameDecoder::decode(frame);
    for (const QString& problem : decoded.problems) {
        console::log(QStringLiteral("sio: ignored input (%1, frame of %2 characters)")
                         .arg(problem)
                         .arg(frame.size()));
    }
    for (const Packet& packet : decoded.packets) {
        // A packet may end the connection; the rest of the frame then has no one to go to.
        if (state_ == State::Disconnected) {
            return;
        }
        onPacket(packet);
    }
}

void Client::onPacket(const Packet& packet) {
    if (state_ == State::Connected) {
        armHeartbeat();  // the server is alive
    }
    if (!packet.endpoint.isEmpty()) {
        return;  // only the default namespace is used
    }
    switch (packet.type) {
        case Packet::Type::Connect:
            if (state_ == State::Connecting) {
                becomeConnected();
            }
            break;
        case Packet::Type::Heartbeat:
            sendPacket(Packet::heartbeat());
            break;
        case Packet::Type::Disconnect:
            fail({QStringLiteral("sio.server"), 0, QStringLiteral("closed by the server")});
            break;
        case Packet::Type::Message:
            if (state_ == State::Connected) {
                emit messageReceived(packet.data);
            }
            break;
        case Packet::Type::Error:
            fail({QStringLiteral("sio.server"), 0,
                  QStringLiteral("server error %1").arg(packet.data.left(16))});
            break;
        default:
            break;  // JSON, event, ack and noop packets carry nothing for us
    }
}

void Client::onSocketClosed() {
    if (state_ == State::Disconnected || !socket_) {
        return;
    }
    fail({QStringLiteral("sio.transport"), socket_->closeCode(), socket_->errorString()});
}

void Client::becomeConnected() {
    state_ = State::Connected;
    connectTimer_->stop();
    armHeartbeat();
    const QStringList queued = std::exchange(pending_, {});
    for (const QString& data : queued) {
        sendPacket(Packet::message(data));
    }
    emit connected();
}

void Client::send(const QString& data) {
    switch (state_) {
        case State::Connected:
            sendPacket(Packet::message(data));
            break;
        case State::Connecting:
            pending_.append(data);
            break;
        case State::Disconnected:
            break;  // lost, as with the network down
    }
}

void Client::sendPacket(const Packet& packet) {
    if (socket_) {
        socket_->sendTextMessage(packet.encode());
    }
}

void Client::armHeartbeat() {
    if (heartbeatTimeoutMs_ > 0) {
        heartbeatTimer_->start(heartbeatTimeoutMs_);
    }
}

void Client::close() {
    if (state_ == State::Disconnected) {
        return;
    }
    if (state_ == State::Connected) {
        sendPacket(Packet::disconnect());
    }
    teardown();
    emit disconnected(Error{});
}

void Client::fail(const Error& error) {
    if (state_ == State::Disconnected) {
        return;
    }
    console::log(QStringLiteral("sio: connection ended: %1 (%2 %3)")
                     .arg(error.message, error.domain)
                     .arg(error.code));
    teardown();
    emit disconnected(error);
}

// Back to disconnected with nothing left that could report again: timers stopped, the
// handshake and the socket cut loose from this client before they are closed.
void Client::teardown() {
    state_ = State::Disconnected;
    connectTimer_->stop();
    heartbeatTimer_->stop();
    pending_.clear();
    heartbeatTimeoutMs_ = 0;
    if (QIODevice* reply = handshake_) {
        handshake_ = nullptr;
        reply->disconnect(this);
        http::transport()->abort(reply);
        reply->deleteLater();
    }
    if (WebSocket* socket = socket_) {
        socket_ = nullptr;
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
    }
}

}  // namespace sio

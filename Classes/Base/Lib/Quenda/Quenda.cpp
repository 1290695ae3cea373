/*
 * Exchanges JSON messages over a socket, matching replies to requests and handing pushes to the
 * callbacks bound to their route. A request stores its callback in replies_ under its id; an
 * incoming message with an "id" takes that callback out and runs it, and one without goes by its
 * "route" to the listeners in routes_. The delegate sees each incoming text before it is
 * dispatched. Callbacks and delegate may destroy the Quenda, so the dispatch loops check that it
 * is still alive before they go on.
 */
#include "Quenda.h"

#include "Console/Console.h"
#include "QuendaProtocol.h"
#include "SocketIO/Client.h"

#include <QJsonDocument>
#include <QPointer>
#include <QUrlQuery>
#include <cmath>

namespace {

// The key a reply's "id" is looked up under: the decimal text of a number, a text as it is.
QString replyKey(const QJsonValue& id) {
    if (id.isString()) {
        return id.toString();
    }
    if (id.isBool()) {
        return id.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (id.isDouble()) {
        const double value = id.toDouble();
        // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing: 7.0 gives
        // "7", the key requestWithRoute() stored for request 7, and 7.5 gives "7.5".
        if (std::trunc(value) == value && std::abs(value) < 9.0e15) {
            return QString::number(static_cast<qint64>(value));
        }
        return QString::number(value);
    }
    // A null, an array or an object matches no request, since requests are stored under the
    // decimal text of their number.
    return QString();
}

// Numbers are written as replyKey() writes them, but a boolean becomes "true" or "false" here, not
// "1" or "0". A null, an array or an object gives an empty value.
QString queryText(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return replyKey(value);
    }
    if (value.isBool()) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return QString();
}

}  // namespace

Quenda::Quenda(QuendaDelegate* delegate, QObject* parent)
    : QObject(parent), delegate_(delegate), socket_(new sio::Client(this)) {
    connect(socket_, &sio::Client::connected, this, &Quenda::onSocketConnected);
    connect(socket_, &sio::Client::disconnected, this, &Quenda::onSocketDisconnected);
    connect(socket_, &sio::Client::messageReceived, this, &Quenda::onSocketMessage);
}

// The signals are cut first, so that the socket's own end cannot call into a half-destroyed
// object. QObject::disconnect is written out because this class's disconnect() hides it.
Quenda::~Quenda() {
    // Closing while being destroyed reports to no one.
    QObject::disconnect(socket_, nullptr, this, nullptr);
    delegate_.reset();
}

void Quenda::connectToHost(const QString& host, int port) {
    connectToHost(host, port, Transport::Plain);
}

void Quenda::connectToHost(const QString& host, int port, Transport transport) {
    socket_->connectToHost(host, port, QUrlQuery(), transport == Transport::Tls);
}

void Quenda::connectToHost(const QString& host, int port, ClientCallback callback) {
    // An empty callback leaves one set earlier in place. The callback is stored before connecting,
    // so it is there whenever onSocketConnected() runs.
    if (callback) {
        connectCallback_ = std::move(callback);
    }
    connectToHost(host, port);
}

// The parameters travel in the connection's query: {"ok": true, "v": 2} becomes ok=true&v=2.
void Quenda::connectToHost(const QString& host, int port, const QJsonObject& params) {
    QUrlQuery query;
    for (auto it = params.begin(); it != params.end(); ++it) {
        query.addQueryItem(it.key(), queryText(it.value()));
    }
    socket_->connectToHost(host, port, query);
}

bool Quenda::connected() const {
    return socket_->isConnected();
}

void Quenda::disconnect() {
    socket_->close();
}

// The callback is stored before the close, which may bring onSocketDisconnected() at once. It runs
// at the next disconnection, whatever caused it.
void Quenda::disconnectWithCallback(ClientCallback callback) {
    if (callback) {
        disconnectCallback_ = std::move(callback);
    }
    disconnect();
}

// Returns the id that forgetReply() takes, or 0 when no reply will come: either no callback was
// given or the message could not be built.
qint64 Quenda::requestWithRoute(const QString& route, const QJsonObject& params,
                                ReplyCallback callback) {
    if (!callback) {
        notifyWithRoute(route, params);
        return 0;
    }
    const qint64 id = ++reqId_;
    const QString key = QString::number(id);
    // Stored before sending, so that a reply finds its callback however soon it comes.
    replies_.insert(key, std::move(callback));
    if (!sendMessageWithReqId(id, route, params)) {
        replies_.remove(key);  // nothing went out, so nothing will answer
        return 0;
    }
    return id;
}

// A reply that still comes later finds no entry and is dropped in processMessage(). An id that is
// no longer waiting is ignored.
void Quenda::forgetReply(qint64 reqId) {
    replies_.remove(QString::number(reqId));
}

void Quenda::notifyWithRoute(const QString& route, const QJsonObject& params) {
    sendMessageWithReqId(0, route, params);
}

// Bindings add up: a second callback for a route joins the first, and they run in the order they
// were bound.
void Quenda::onRoute(const QString& route, RouteCallback callback, QObject* binder) {
    QList<Listener>& listeners = routes_[route];
    // A route bound again all day long would otherwise keep every binding it ever had.
    listeners.removeIf([](const Listener& listener) { return listener.silent(); });
    listeners.append({std::move(callback), binder, binder != nullptr});
}

// Removes the route's callbacks together, whoever bound them.
void Quenda::offRoute(const QString& route) {
    routes_.remove(route);
}

// True means the message was built and handed to the socket, not that it arrived.
bool Quenda::sendMessageWithReqId(qint64 reqId, const QString& route, const QJsonObject& msg) {
    const auto message = QuendaProtocol::messageWithId(reqId, route, msg);
    if (!message) {
        return false;
    }
    socket_->send(*message);
    return true;
}

void Quenda::onSocketMessage(const QString& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &error);
    // Stays undefined for text that is not JSON. The delegate is still told, but the value is then
    // neither array nor object, so nothing is dispatched.
    QJsonValue value(QJsonValue::Undefined);
    if (error.error != QJsonParseError::NoError) {
        // The text may carry a courier's data: only its size goes to the log.
        console::log(QStringLiteral("Quenda: ignored a message that is not JSON (%1 characters)")
                         .arg(data.size()));
    } else if (document.isArray()) {
        value = document.array();
    } else {
        value = document.object();
    }
    QPointer<Quenda> alive(this);
    if (QuendaDelegate* delegate = delegate_.get()) {
        delegate->QuendaDidReceiveMessage(this, value);
    }
    if (!alive) {
        return;
    }
    if (value.isArray()) {
        processMessageBatch(value.toArray());
    } else if (value.isObject()) {
        processMessage(value.toObject());
    }
}

void Quenda::processMessageBatch(const QJsonArray& messages) {
    QPointer<Quenda> alive(this);
    // Messages run in the order of the array, and entries that are not objects are skipped.
    for (const QJsonValue& message : messages) {
        if (!alive) {
            return;
        }
        if (message.isObject()) {
            processMessage(message.toObject());
        }
    }
}

void Quenda::processMessage(const QJsonObject& message) {
    if (message.contains(QStringLiteral("id"))) {
        const auto waiting = replies_.find(replyKey(message.value(QStringLiteral("id"))));
        if (waiting == replies_.end()) {
            return;  // nobody waits for it, and a reply is never taken for a push
        }
        // Taken out before it runs: a handler runs once, whatever it does meanwhile.
        const ReplyCallback callback = std::move(waiting.value());
        replies_.erase(waiting);
        QJsonValue body = message.value(QStringLiteral("body"));
        if (body.isObject()) {
            // Nulls directly in the body become empty strings, so {"name": null} reaches the
            // callback as {"name": ""}. Nulls nested deeper stay as they are.
            QJsonObject copy = body.toObject();
            for (auto it = copy.begin(); it != copy.end(); ++it) {
                if (it.value().isNull()) {
                    it.value() = QString();
                }
            }
            body = copy;
        }
        // The callback is a local by now and no member is touched after it, so it may destroy the
        // Quenda.
        callback(body);
        return;
    }
    const QJsonValue route = message.value(QStringLiteral("route"));
    if (!route.isString()) {
        return;
    }
    const auto bound = routes_.constFind(route.toString());
    if (bound == routes_.constEnd()) {
        return;
    }
    // The list as it stood when the message came: binding or unbinding during the walk
    // changes the next message, not this one.
    const QList<Listener> listeners = bound.value();
    QPointer<Quenda> alive(this);
    for (const Listener& listener : listeners) {
        if (!alive) {
            return;
        }
        // Asked again for each listener, because a callback run earlier in this walk may have
        // silenced a later one. A push is passed on whole, with its route, where a reply's
        // callback gets only the body.
        if (!listener.silent()) {
            listener.callback(message);
        }
    }
}

void Quenda::onSocketConnected() {
    // The member is emptied before the callback runs, so it runs once and may itself set a
    // callback for the next connection. The delegate hears after it.
    if (ClientCallback callback = std::exchange(connectCallback_, nullptr)) {
        callback(this);
    }
    if (QuendaDelegate* delegate = delegate_.get()) {
        delegate->QuendaDidConnect(this);
    }
}

void Quenda::onSocketDisconnected(const sio::Error& error) {
    // Works as in onSocketConnected(). The error goes to the delegate alone; the callback gets
    // only the Quenda.
    if (ClientCallback callback = std::exchange(disconnectCallback_, nullptr)) {
        callback(this);
    }
    if (QuendaDelegate* delegate = delegate_.get()) {
        delegate->QuendaDidDisconnect(this, error);
    }
}

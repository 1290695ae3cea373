#pragma once

#include "Core/WeakDelegate.h"
#include "QuendaDelegate.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace sio {
class Client;
}

// The route-based socket client: requests that expect one reply, notifies that expect none,
// and pushes on routes the client listens to, all as "message" packets of one socket.io
// connection. Waiting reply handlers and route handlers survive reconnection; a reply handler
// goes with its reply, or when its request stops waiting (forgetReply()).
class Quenda : public QObject {
    Q_OBJECT
public:
    // The reply body with its top-level nulls made "", or undefined when the reply had none.
    using ReplyCallback = std::function<void(const QJsonValue& body)>;
    // The whole pushed message, "route" and "body" included.
    using RouteCallback = std::function<void(const QJsonObject& message)>;
    using ClientCallback = std::function<void(Quenda* client)>;

    explicit Quenda(QuendaDelegate* delegate, QObject* parent = nullptr);
    ~Quenda() override;

    // How the socket travels: Tls asks for the handshake over https and the socket over wss,
    // with the certificate checked.
    enum class Transport { Plain, Tls };

    void connectToHost(const QString& host, int port);
    void connectToHost(const QString& host, int port, Transport transport);
    void connectToHost(const QString& host, int port, ClientCallback callback);
    // Connects with params as the handshake's query.
    void connectToHost(const QString& host, int port, const QJsonObject& params);
    bool connected() const;
    // A connected or connecting client reports the disconnection before this returns.
    void disconnect();
    void disconnectWithCallback(ClientCallback callback);

    // With a callback, a request with the next id, which is returned; without one, a notify
    // (0 returned). 0 too when nothing could be sent, and nothing waits then.
    qint64 requestWithRoute(const QString& route, const QJsonObject& params,
                            ReplyCallback callback);
    // The request no longer waits (it timed out, or its caller let it go): its handler goes,
    // and a reply that comes after all is dropped as one nobody waits for.
    void forgetReply(qint64 reqId);
    void notifyWithRoute(const QString& route, const QJsonObject& params);
    // Adds a listener to the route. A listener bound for a binder lasts as long as the binder:
    // once the binder is gone it hears nothing, and the next binding of the route drops it.
    // The route's other listeners keep hearing it.
    void onRoute(const QString& route, RouteCallback callback, QObject* binder = nullptr);
    void offRoute(const QString& route);
    // How many listeners the route has now.
    int listenerCount(const QString& route) const { return int(routes_.value(route).size()); }
    // The routes listened to now, and the requests still waiting for their reply.
    QStringList boundRoutes() const { return routes_.keys(); }
    int waitingReplies() const { return int(replies_.size()); }
    // Frames and sends one message; false when the route cannot be framed.
    bool sendMessageWithReqId(qint64 reqId, const QString& route, const QJsonObject& msg);

    void processMessage(const QJsonObject& message);
    void processMessageBatch(const QJsonArray& messages);

    qint64 reqId() const { return reqId_; }

private:
    void onSocketMessage(const QString& data);
    void onSocketConnected();
    void onSocketDisconnected(const sio::Error& error);

    core::WeakDelegate<QuendaDelegate> delegate_;
    sio::Client* socket_;
    qint64 reqId_ = 0;
    // Replies wait under the decimal text of their request id.
    QHash<QString, ReplyCallback> replies_;
    struct Listener {
        RouteCallback callback;
        QPointer<QObject> binder;
        bool hasBinder = false;
        bool silent() const { return hasBinder && !binder; }
    };
    QHash<QString, QList<Listener>> routes_;
    ClientCallback connectCallback_;
    ClientCallback disconnectCallback_;
};

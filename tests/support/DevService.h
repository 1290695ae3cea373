#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

class QNetworkAccessManager;
class QObject;
class QProcess;

namespace krtest {

// The local stand-in of the service, run as a child process for one test process. Start it
// on a free port; it points the settings (KR_SETTINGS) at itself and exits with this process
// even after a crash (it watches its standard input).
class DevService {
public:
    DevService();
    ~DevService();
    DevService(const DevService&) = delete;
    DevService& operator=(const DevService&) = delete;

    // Starts it on port (0: any free one) and waits for it to be ready; false on failure,
    // with the reason reported as a test failure.
    bool start(int port = 0);
    void stop();
    // Stops it and starts it again on the same port, state cleared.
    bool restart();
    bool isRunning() const;
    // Whether object is one of this harness's own (its process, its control connection, or
    // anything under them): what a count of the app's objects leaves out.
    bool holds(const QObject* object) const;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return port_; }
    QString settingsFile() const { return settingsFile_; }

    // One control call; the reply object, empty on failure (reported as a test failure).
    QJsonObject control(const QByteArray& method, const QString& name,
                        const QJsonObject& body = {});

    // Every message received, in order: {"kind", "id", "route", "body", "error"}; an HTTP
    // action or an upload also has "digest", the SHA-1 of its body's bytes (lower-case hex).
    QJsonArray messages();
    // The socket requests received whose id is above id, in order: {"id", "replied", ...}.
    QJsonArray requestsAfter(qint64 id);
    // Received socket messages on route (notifies included).
    QJsonArray messagesOn(const QString& route);
    // The requests whose answers a "wait" fault keeps back until control("POST", "release"),
    // as messages() records them, in the order they were kept.
    QJsonArray waiting();
    int connectionCount();
    // Closes the connections the control calls leave open for the next ones (Qt keeps them,
    // and the thread they live on, for a while of real time); the next call opens another.
    void closeIdleConnections();
    // Where each request of a client (control calls aside) came from since the last reset, in
    // order: {"port": the client's end of the connection, "path", "upgrade": true for a
    // WebSocket's}.
    QJsonArray peers();
    // Pushes to every connected client: a JSON message (object or batch), a raw text, or a
    // route with a body. A positive delay sends it that much later. packet "json" or "event"
    // sends the message as that socket.io packet instead of a "message" packet.
    int push(const QJsonValue& message, int delayMs = 0,
             const QString& packet = QStringLiteral("message"));
    int pushText(const QString& text);
    int pushRoute(const QString& route, const QJsonObject& body);
    // Pushes an order event built from devservice's order fixture: {"event": "newOrders",
    // "orderIds": [...]}, or "cancelled", "closed" or "appointed" with "orderId" (and "otype").
    // A cancelled or closed order leaves its grabber's orders; an order appointed with a
    // "userId" joins that courier's unless another has it. With "send": false the event
    // happens at the service and nothing goes out on the socket (0).
    int pushEvent(const QJsonObject& event);
    // Scripts the answer to one operation code ("no-reply", "no-body", "non-object-body",
    // "duplicate", "non-json", "batch", "body", "hold": the reply waits for the socket's
    // next request and goes out just before that one's, or "wait": the reply, or an HTTP
    // action's answer, goes out at control("POST", "release")); extra adds "body", "before",
    // "after", "count" (only that many requests of the code) and "unhandled": true (the
    // service answers without doing what the request asks).
    // "wrong-kinds" sends the usual reply with its values turned into other kinds, its
    // "code" and "msg" kept; extra {"kind": K} picks the turn, applied to every value inside
    // the reply at any depth, children first:
    //   "numbers-as-texts"    5 -> "5"
    //   "texts-as-numbers"    "4.85" -> 4.85, any other text -> its length
    //   "null"                each text, number and boolean -> null
    //   "arrays-for-objects"  {...} -> [{...}]
    //   "objects-for-arrays"  [a, b] -> {"0": a, "1": b}
    //   "missing-keys"        a dictionary loses its first, third, ... key
    //   "elements"            a list of dictionaries [d1, d2] -> [null, d1, 5, d2, "x"]
    //                         (null, 5, "x", [], true in turn)
    //   "all"                 the kinds above in that order, one per value, round and round;
    //                         an integer "seed" starts that many kinds later.
    void fault(int code, const QString& mode, const QJsonObject& extra = {});
    // Drops every socket connection; hard cuts TCP without the goodbye packet.
    int drop(bool hard = false);
    void reset();
    // The user key of the courier whose requests it checks from now on: their "sign" must use
    // the key's digest (login routes may use either key). A null text goes back to the
    // default key.
    void setSigningUserKey(const QString& userKey);
    // Until the next reset: a request on the request route signed with the default key while a
    // courier's key is expected is answered {"code": 200} as nobody's, nothing done (true), or
    // refused with "签名错误" (false, as after a reset).
    void setDefaultKeyAsNobodys(bool nobodys);
    // Bare transport (until the next reset): no "sign" check, and every request answered with
    // the plain {"code": 200, "msg": ""}; for tests of the framing below the operations.
    void setBare(bool bare);
    // Sends a remote notification for the device through devservice and, standing in for
    // the phone's system, hands every payload waiting there to the push service; the count
    // handed over.
    int deliverRemoteNotification(const QJsonObject& payload);
    // The codes the next auto-logins answer, one each, before the accounts decide.
    void scriptAutoLogin(const QList<int>& codes);
    // The next `failures` server lookups answer code 500; a port above 0 is the socket port
    // the lookup names from then on.
    void failLookups(int failures, int socketPort = 0);
    // The socket host the lookups name from then on, until the next reset (lookups still due
    // to fail answer again).
    void setLookupHost(const QString& host);
    // Holds devservice's own loop still for realMs of real time once this call has been
    // answered, as a loaded machine would: a lookup, a connection or a request the app makes
    // meanwhile waits for it. For waits that must hold on what the app does, however long the
    // service takes.
    void stall(int realMs);
    // Heartbeat time-out and interval (seconds) offered to the next connections.
    void setHeartbeat(double timeoutSeconds, double intervalSeconds);

private:
    bool writeSettings();

    QProcess* process_ = nullptr;
    QNetworkAccessManager* network_ = nullptr;
    int port_ = 0;
    QString settingsFile_;
    QString stateDir_;
};

}  // namespace krtest

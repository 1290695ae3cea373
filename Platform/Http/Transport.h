#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

class QIODevice;
class QObject;

namespace http {

// What the clients here need of the network library: requests and their replies, and the
// sockets under the socket client. It lives in a library of its own, opened with the first
// request, so a program that has sent nothing yet has loaded none of it (nor the dozen
// libraries it pulls in). Replies and sockets come back as QIODevice, which reads and
// writes them; the rest goes through here.
struct Transport {
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // A network access manager owned by parent; its replies are its children.
    QObject* (*newAccess)(QObject* parent);
    // Sends a request ("GET" or "POST", nullptr for any other verb); the reply is under way when
    // this returns.
    QIODevice* (*send)(QObject* access, const QByteArray& verb, const QUrl& url,
                       const Headers& headers, const QByteArray& body);
    // Runs then, in context, once the reply has finished (cut off by disconnecting context).
    void (*whenFinished)(QIODevice* reply, QObject* context, std::function<void()> then);
    // The reply's HTTP status, 0 when no answer came.
    int (*status)(QIODevice* reply);
    // The reply's network error, 0 for none.
    int (*error)(QIODevice* reply);
    QByteArray (*header)(QIODevice* reply, const QByteArray& name);
    // The announced length of the body, -1 when none was.
    qint64 (*contentLength)(QIODevice* reply);
    // Where the reply's content came from.
    QUrl (*url)(QIODevice* reply);

    // A TCP socket, or a TLS one checked with the platform's default verification (a
    // certificate error ends it like any other failure), owned by parent.
    QIODevice* (*newSocket)(bool tls, QObject* parent);
    // Connects (a TLS socket also completes its handshake) and runs connected, in context; gone
    // runs when the connection ends or fails.
    void (*open)(QIODevice* socket, const QString& host, quint16 port, QObject* context,
                 std::function<void()> connected, std::function<void()> gone);
    // Closes once what was written has gone out.
    void (*close)(QIODevice* socket);
    // Writes what is waiting now.
    void (*flush)(QIODevice* socket);
    // Drops a reply or a socket at once.
    void (*abort)(QIODevice* device);
};

// The network library's part, or nullptr (logged once) when it cannot be opened.
const Transport* transport();

// The network manager each client here keeps: made with the first request, so a client made at
// start loads nothing, and let go at the application's end.
class Access {
public:
    // The manager will be owner's child. Made after the application's end, it never sends.
    explicit Access(QObject* owner);
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

    // Sends a request (as Transport::send); nullptr once ended or without the network library.
    QIODevice* send(const QByteArray& verb, const QUrl& url, const Transport::Headers& headers = {},
                    const QByteArray& body = {});
    bool ended() const { return ended_; }
    // Cuts off the replies still under way (none of their signals reaches anyone), drops the
    // manager with them, and sends nothing from then on.
    void end();

private:
    QObject* owner_;
    QObject* manager_ = nullptr;
    bool ended_;
};

}  // namespace http

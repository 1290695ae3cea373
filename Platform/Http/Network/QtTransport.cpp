#include "Http/Transport.h"

#include <openssl/crypto.h>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

QNetworkReply* asReply(QIODevice* device) {
    return qobject_cast<QNetworkReply*>(device);
}

QObject* newAccess(QObject* parent) {
    return new QNetworkAccessManager(parent);
}

QIODevice* send(QObject* access, const QByteArray& verb, const QUrl& url,
                const http::Transport::Headers& headers, const QByteArray& body) {
    auto* manager = qobject_cast<QNetworkAccessManager*>(access);
    if (!manager) {
        return nullptr;
    }
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    if (verb == "GET") {
        return manager->get(request);
    }
    return verb == "POST" ? manager->post(request, body) : nullptr;
}

void whenFinished(QIODevice* reply, QObject* context, std::function<void()> then) {
    if (QNetworkReply* r = asReply(reply)) {
        QObject::connect(r, &QNetworkReply::finished, context, std::move(then));
    }
}

int status(QIODevice* reply) {
    const QNetworkReply* r = asReply(reply);
    return r ? r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

int error(QIODevice* reply) {
    const QNetworkReply* r = asReply(reply);
    return r ? static_cast<int>(r->error()) : static_cast<int>(QNetworkReply::UnknownNetworkError);
}

QByteArray header(QIODevice* reply, const QByteArray& name) {
    const QNetworkReply* r = asReply(reply);
    return r ? r->rawHeader(name) : QByteArray();
}

qint64 contentLength(QIODevice* reply) {
    const QNetworkReply* r = asReply(reply);
    const QVariant length = r ? r->header(QNetworkRequest::ContentLengthHeader) : QVariant();
    return length.isValid() ? length.toLongLong() : -1;
}

QUrl url(QIODevice* reply) {
    const QNetworkReply* r = asReply(reply);
    return r ? r->url() : QUrl();
}

QIODevice* newSocket(bool tls, QObject* parent) {
    if (tls) {
        return new QSslSocket(parent);
    }
    return new QTcpSocket(parent);
}

void open(QIODevice* socket, const QString& host, quint16 port, QObject* context,
          std::function<void()> connected, std::function<void()> gone) {
    auto* tcp = qobject_cast<QTcpSocket*>(socket);
    if (!tcp) {
        return;
    }
    QObject::connect(tcp, &QTcpSocket::disconnected, context, gone);
    QObject::connect(tcp, &QTcpSocket::errorOccurred, context, gone);
    if (auto* tls = qobject_cast<QSslSocket*>(tcp)) {
        QObject::connect(tls, &QSslSocket::encrypted, context, std::move(connected));
        tls->connectToHostEncrypted(host, port);
    } else {
        QObject::connect(tcp, &QTcpSocket::connected, context, std::move(connected));
        tcp->connectToHost(host, port);
    }
}

void close(QIODevice* socket) {
    if (auto* tcp = qobject_cast<QTcpSocket*>(socket)) {
        tcp->disconnectFromHost();
    }
}

void flush(QIODevice* socket) {
    if (auto* tcp = qobject_cast<QTcpSocket*>(socket)) {
        tcp->flush();
    }
}

void abort(QIODevice* device) {
    if (QNetworkReply* reply = asReply(device)) {
        reply->abort();
    } else if (auto* tcp = qobject_cast<QTcpSocket*>(device)) {
        tcp->abort();
    }
}

const http::Transport kTransport{
    .newAccess = newAccess,
    .send = send,
    .whenFinished = whenFinished,
    .status = status,
    .error = error,
    .header = header,
    .contentLength = contentLength,
    .url = url,
    .newSocket = newSocket,
    .open = open,
    .close = close,
    .flush = flush,
    .abort = abort,
};

}  // namespace

// The library's entry point (Http/Transport.h), looked up by name when it is opened.
extern "C" __attribute__((visibility("default"))) const http::Transport* krNetworkTransport() {
    // Qt's network manager makes its TLS connections on a thread of its own. Ending the manager
    // waits until that thread reports it has finished, but the thread still has its exit
    // handlers to run, and in them OpenSSL frees what it keeps per thread (random generators,
    // the error queue). OpenSSL's own clean-up at process exit must not run beside another
    // thread that uses it: a thread still ending as the program ends loses what it kept, or
    // works on state already freed. So OpenSSL is told, before Qt first sets it up, to leave
    // its state to the end of the process; every thread then frees its own share as it ends.
    static const bool leftToTheEnd = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    (void)leftToTheEnd;
    return &kTransport;
}

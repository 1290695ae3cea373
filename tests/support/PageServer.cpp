/*
 * Answers each request on a loopback port from a table of pages, then closes the connection. A
 * connection gathers bytes in its own buffer until the request head is complete, and the path in
 * its first line picks the page.
 */
#include "PageServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

PageServer::PageServer() : server_(new QTcpServer(this)) {
    // Port 0 lets the system choose a free port, which url() reads back.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = server_->nextPendingConnection()) {
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            auto buffer = std::make_shared<QByteArray>();
            connect(client, &QTcpSocket::readyRead, client, [this, client, buffer] {
                *buffer += client->readAll();
                // TCP may deliver the head in pieces; the blank line marks its end.
                if (!buffer->contains("\r\n\r\n")) {
                    return;
                }
                // "GET /path HTTP/1.1"
                const QList<QByteArray> words = buffer->left(buffer->indexOf("\r\n")).split(' ');
                // A request line without a second word gives an empty path, looked up like any
                // other.
                const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
                buffer->clear();
                const bool found = pages_.contains(path);
                const QByteArray body = found ? pages_.value(path) : QByteArray("none");
                client->write((found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                              QByteArray("\r\nContent-Type: text/html; charset=utf-8"
                                         "\r\nContent-Length: ") +
                              QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                              body);
                // Closes only after the bytes written above have gone out.
                client->disconnectFromHost();
            });
        }
    });
}

QUrl PageServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_->serverPort()).arg(path));
}

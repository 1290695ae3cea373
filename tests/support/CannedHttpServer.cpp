/*
 * Serves canned HTTP over loopback: each connection gathers bytes until the headers end, then gets
 * response_ and is closed, or, when response_ is empty, waits in held_ for answerHeld. Sockets
 * stay children of the server, so the pointers in both lists hold until it is destroyed.
 */
#include "CannedHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

namespace krtest {

CannedHttpServer::CannedHttpServer(QByteArray response)
    : server_(new QTcpServer(this)), response_(std::move(response)) {
    // Port 0 lets the system pick a free port, which port() then reports.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so all are taken.
        while (QTcpSocket* client = server_->nextPendingConnection()) {
            clients_.append(client);
            // Headers can arrive in pieces, so each connection keeps its own buffer, alive as long
            // as the lambda.
            auto buffer = std::make_shared<QByteArray>();
            connect(client, &QTcpSocket::readyRead, client, [this, client, buffer] {
                *buffer += client->readAll();
                if (!buffer->contains("\r\n\r\n")) {
                    return;
                }
                buffer->clear();
                ++requests_;
                if (response_.isEmpty()) {
                    held_.append(client);
                } else {
                    client->write(response_);
                    client->disconnectFromHost();
                }
            });
        }
    });
}

CannedHttpServer::~CannedHttpServer() {
    for (QTcpSocket* client : clients_) {
        client->abort();
    }
}

void CannedHttpServer::answerHeld(const QByteArray& response) {
    // The list is emptied as it is taken, so a second call answers only requests held since.
    for (QTcpSocket* client : std::exchange(held_, {})) {
        client->write(response);
        client->disconnectFromHost();
    }
}

int CannedHttpServer::port() const {
    return server_->serverPort();
}

QByteArray CannedHttpServer::response(int status, const QByteArray& body) {
    return "HTTP/1.1 " + QByteArray::number(status) +
           " X\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace krtest

#include "TlsFront.h"

#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>
#include <memory>

namespace krtest {

namespace {

// The first byte of every TLS record that opens a handshake.
constexpr char kHandshakeRecord = 0x16;

// One connection through the front, shared by the handlers of both of its sockets.
struct Link {
    QPointer<QSslSocket> client;
    QPointer<QTcpSocket> backend;
    bool decided = false;
    bool hello = false;
    bool encrypted = false;
    bool ended = false;
};

}  // namespace

TlsFront::TlsFront(const QSslCertificate& certificate, const QSslKey& key, quint16 backendPort)
    : backendPort_(backendPort) {
    configuration_.setLocalCertificate(certificate);
    configuration_.setPrivateKey(key);
    configuration_.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration_.setProtocol(QSsl::TlsV1_2OrLater);
}

TlsFront::~TlsFront() {
    close();
    // The sockets are children: they go with the front, and say nothing on their way.
    for (QAbstractSocket* socket : findChildren<QAbstractSocket*>()) {
        socket->disconnect();
        socket->abort();
    }
}

bool TlsFront::start() {
    return listen(QHostAddress::LocalHost, 0);
}

void TlsFront::incomingConnection(qintptr descriptor) {
    auto link = std::make_shared<Link>();
    auto* client = new QSslSocket(this);
    link->client = client;
    if (!client->setSocketDescriptor(descriptor)) {
        delete client;
        return;
    }
    client->setSslConfiguration(configuration_);

    // Either side going ends the link: the other side closes once its pending bytes are out.
    // Each socket goes when it has closed; the rest go with the front.
    const auto end = [this, link] {
        if (link->ended) {
            return;
        }
        link->ended = true;
        if (link->hello && !link->encrypted) {
            ++refused_;
        }
        if (link->client) {
            link->client->disconnectFromHost();
        }
        if (link->backend) {
            link->backend->disconnectFromHost();
        }
    };
    connect(client, &QSslSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QSslSocket::disconnected, this, end);
    connect(client, &QSslSocket::errorOccurred, this, end);

    connect(client, &QSslSocket::readyRead, this, [this, link, end] {
        QSslSocket* client = link->client;
        if (!client) {
            return;
        }
        if (!link->decided) {
            // The bytes stay where they are for the handshake to read.
            char first = 0;
            if (client->peek(&first, 1) != 1) {
                return;
            }
            link->decided = true;
            if (first != kHandshakeRecord) {
                ++plain_;
                end();
                return;
            }
            link->hello = true;
            ++hellos_;
            client->startServerEncryption();
            return;
        }
        if (link->backend) {
            link->backend->write(client->readAll());
        }
    });

    connect(client, &QSslSocket::encrypted, this, [this, link, end] {
        link->encrypted = true;
        ++handshakes_;
        auto* backend = new QTcpSocket(this);
        link->backend = backend;
        connect(backend, &QTcpSocket::connected, this, [this, link] {
            backendPorts_.append(link->backend->localPort());
            // What came in while the connection to the server opened.
            if (link->client) {
                link->backend->write(link->client->readAll());
            }
        });
        connect(backend, &QTcpSocket::readyRead, this, [link] {
            if (link->client) {
                link->client->write(link->backend->readAll());
            }
        });
        connect(backend, &QTcpSocket::disconnected, backend, &QObject::deleteLater);
        connect(backend, &QTcpSocket::disconnected, this, end);
        connect(backend, &QTcpSocket::errorOccurred, this, end);
        backend->connectToHost(QHostAddress::LocalHost, backendPort_);
    });
}

}  // namespace krtest

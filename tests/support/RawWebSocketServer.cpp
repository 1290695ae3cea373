/*
 * Plays a socket.io server over plain TCP. A request for another path than the WebSocket one gets
 * the transport offer and is closed; the WebSocket request gets the 101 answer, with the prepared
 * frames right behind it. From then on the client's bytes gather in upgradedBytes_, and
 * readClientFrames() cuts them into received_. That buffer, the list and the closed flag belong to
 * the server, not to a connection, so they describe one upgraded client at a time.
 */
#include "RawWebSocketServer.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace krtest {

RawWebSocketServer::RawWebSocketServer(QList<QByteArray> frames)
    : server_(new QTcpServer(this)), frames_(std::move(frames)) {
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = server_->nextPendingConnection()) {
            clients_.append(client);
            auto head = std::make_shared<QByteArray>();
            auto upgraded = std::make_shared<bool>(false);
            connect(client, &QTcpSocket::readyRead, client, [this, client, head, upgraded] {
                if (*upgraded) {
                    upgradedBytes_ += client->readAll();
                    readClientFrames();
                    return;
                }
                *head += client->readAll();
                const qsizetype end = head->indexOf("\r\n\r\n");
                if (end < 0) {
                    return;
                }
                *upgraded = head->startsWith("GET /socket.io/1/websocket/");
                // The client's first frames may arrive in the same read as the head; what follows
                // the blank line (4 bytes) is kept for onRequest() to parse.
                upgradedBytes_ += head->mid(end + 4);
                onRequest(client, head->left(end));
            });
            connect(client, &QTcpSocket::disconnected, client, [this, upgraded] {
                if (*upgraded) {
                    clientClosed_ = true;
                }
            });
        }
    });
}

RawWebSocketServer::~RawWebSocketServer() {
    // The sockets are children of server_ and would outlast this object's members. Aborting them
    // now lets their disconnected handlers set clientClosed_ while it still exists.
    for (QTcpSocket* client : clients_) {
        client->abort();
    }
}

int RawWebSocketServer::port() const {
    return server_->serverPort();
}

void RawWebSocketServer::onRequest(QTcpSocket* client, const QByteArray& head) {
    if (!head.startsWith("GET /socket.io/1/websocket/")) {
        const QByteArray offer = "s1:60:60:websocket";
        client->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(offer.size()) +
                      "\r\nConnection: close\r\n\r\n" + offer);
        client->disconnectFromHost();
        return;
    }
    QByteArray key;
    // Header names are compared in lower case, as HTTP ignores their case; trimmed() also drops
    // the carriage return left by splitting at the line feed.
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("sec-websocket-key:")) {
            key = line.mid(line.indexOf(':') + 1).trimmed();
        }
    }
    // The WebSocket protocol's proof of the upgrade: SHA-1 over the client's key and this fixed
    // GUID, in Base64. A client refuses the connection when it differs.
    const QByteArray accept = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                       QCryptographicHash::Sha1)
                                  .toBase64();
    client->write(
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
        "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
        accept + "\r\n\r\n");
    for (const QByteArray& frame : frames_) {
        client->write(frame);
    }
    readClientFrames();
}

// Client frames are final and masked; anything else is recorded as opcode -1 and ends reading.
void RawWebSocketServer::readClientFrames() {
    // Parses whole frames only: an incomplete one stays in the buffer, and the next read starts
    // again from its first byte.
    while (upgradedBytes_.size() >= 2) {
        const auto* b = reinterpret_cast<const quint8*>(upgradedBytes_.constData());
        if ((b[0] & 0x80) == 0 || (b[1] & 0x80) == 0) {
            received_.append({-1, upgradedBytes_});
            upgradedBytes_.clear();
            return;
        }
        qsizetype at = 2;
        // Lengths up to 125 stand in the second byte itself; 126 announces two more bytes and 127
        // eight, high byte first. So 126, 0x01, 0x2C gives 0x01 << 8 | 0x2C = 300.
        quint64 length = b[1] & 0x7f;
        if (length >= 126) {
            const int extra = length == 126 ? 2 : 8;
            if (upgradedBytes_.size() < at + extra) {
                return;
            }
            length = 0;
            for (int i = 0; i < extra; ++i) {
                length = length << 8 | b[at + i];
            }
            at += extra;
        }
        if (upgradedBytes_.size() < at + 4 + static_cast<qsizetype>(length)) {
            return;
        }
        const QByteArray mask = upgradedBytes_.mid(at, 4);
        QByteArray payload = upgradedBytes_.mid(at + 4, static_cast<qsizetype>(length));
        for (qsizetype i = 0; i < payload.size(); ++i) {
            payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
        }
        // b points into upgradedBytes_, so the opcode is read before the frame is removed.
        received_.append({b[0] & 0x0f, payload});
        upgradedBytes_.remove(0, at + 4 + static_cast<qsizetype>(length));
    }
}

// Takes payloads up to 65535 bytes, as the eight-byte length is not written. The text "hi" with
// opcode 1 becomes 0x81 0x02 'h' 'i'; a payload of 300 bytes has 126, 0x01, 0x2C for its length.
QByteArray RawWebSocketServer::frame(int opcode, const QByteArray& payload, bool masked) {
    QByteArray out;
    out.append(static_cast<char>(0x80 | opcode));
    const char maskBit = masked ? '\x80' : '\0';
    if (payload.size() < 126) {
        out.append(static_cast<char>(maskBit | payload.size()));
    } else {
        out.append(static_cast<char>(maskBit | 126));
        out.append(static_cast<char>(payload.size() >> 8));
        out.append(static_cast<char>(payload.size() & 0xff));
    }
    if (!masked) {
        return out + payload;
    }
    const QByteArray mask("\x12\x34\x56\x78", 4);
    out += mask;
    for (qsizetype i = 0; i < payload.size(); ++i) {
        out.append(static_cast<char>(payload[i] ^ mask[i % 4]));
    }
    return out;
}

// The code goes high byte first: 1002 becomes 0x03 0xEA.
QByteArray RawWebSocketServer::closePayload(int code) {
    return QByteArray(1, static_cast<char>(code >> 8)) + static_cast<char>(code & 0xff);
}

}  // namespace krtest

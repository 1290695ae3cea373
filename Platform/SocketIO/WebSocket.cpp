/*
 * Carries one client connection from opening the transport, through the HTTP upgrade, to framed
 * text messages. Callbacks drive it: the connected one sends the GET request, and readyRead feeds
 * onReadable, which passes bytes to readUpgrade until the answer is complete and to reader_ from
 * then on. state_ decides what each callback may still do, so a late one falls through. Endings
 * from outside or from a fault lead to onTransportGone, which emits disconnected, while close()
 * sets Closed first and so stays silent.
 */
#include "WebSocket.h"

#include "Http/Transport.h"
#include "UpgradeAnswer.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QRandomGenerator>

namespace sio {

namespace {

using Opcode = WebSocketReader::Opcode;

// The code goes high byte first: 1000 is 0x03e8 and becomes the bytes 03 e8.
QByteArray closePayload(int code) {
    QByteArray payload;
    payload.append(static_cast<char>((code >> 8) & 0xff));
    payload.append(static_cast<char>(code & 0xff));
    return payload;
}

// Takes the low bytes of value, highest first: 300 in 2 bytes gives 01 2c.
void appendBigEndian(QByteArray& out, quint64 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

WebSocket::WebSocket(QObject* parent) : QObject(parent) {}

WebSocket::~WebSocket() {
    if (transport_) {
        // Keeps signals of the transport from reaching this object while it is being torn down.
        transport_->disconnect(this);
    }
}

void WebSocket::open(const QUrl& url) {
    // No path leads back to Idle, so one object serves one connection; a new attempt needs a new
    // object.
    if (state_ != State::Idle) {
        return;
    }
    state_ = State::Connecting;
    url_ = url;
    const bool secure = url.scheme() == QLatin1String("wss");
    const quint16 port = static_cast<quint16>(url.port(secure ? 443 : 80));
    const http::Transport* transport = http::transport();
    if (!transport) {
        // No network library (logged as it failed to open): gone before it began.
        errorString_ = QStringLiteral("the network library is missing");
        // Queued, so that disconnected is emitted after open has returned. A close() in between
        // sets Closed, and the queued call then does nothing.
        QMetaObject::invokeMethod(this, &WebSocket::onTransportGone, Qt::QueuedConnection);
        return;
    }
    transport_ = transport->newSocket(secure, this);
    connect(transport_, &QIODevice::readyRead, this, &WebSocket::onReadable);
    transport->open(
        transport_, url.host(), port, this, [this] { onTransportConnected(); },
        [this] { onTransportGone(); });
}

void WebSocket::onTransportConnected() {
    if (state_ != State::Connecting) {
        return;
    }
    state_ = State::Upgrading;
    // The protocol wants a 16-byte nonce in Base64, which makes 24 characters. Four 32-bit words
    // fill all 16 bytes, so none stays uninitialised.
    QByteArray nonce(16, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(nonce.data()), 4);
    key_ = nonce.toBase64();
    QByteArray target = url_.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty()) {
        target = "/";
    }
    if (url_.hasQuery()) {
        target += '?' + url_.query(QUrl::FullyEncoded).toUtf8();
    }
    transport_->write(
        "GET " + target + " HTTP/1.1\r\nHost: " + url_.authority(QUrl::FullyEncoded).toUtf8() +
        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key_ +
        "\r\nSec-WebSocket-Version: 13\r\n\r\n");
}

void WebSocket::onReadable() {
    if (!transport_) {
        return;
    }
    const QByteArray bytes = transport_->readAll();
    if (state_ == State::Upgrading) {
        // The answer may arrive in pieces, so the bytes pile up and are read from their start each
        // time until the outcome is known.
        received_ += bytes;
        readUpgrade();
    } else if (state_ == State::Open) {
        reader_.append(bytes);
        readFrames();
    }
    // Anything else comes after this end stopped listening.
}

void WebSocket::readUpgrade() {
    const UpgradeAnswer answer = UpgradeAnswer::read(received_, acceptFor(key_));
    switch (answer.outcome) {
        case UpgradeAnswer::Outcome::NeedsMore:
            return;
        case UpgradeAnswer::Outcome::Refused:
            received_.clear();
            closeCode_ = 1002;
            // Set before onTransportGone, which fills in the transport's own error text only when
            // none is there yet.
            errorString_ = answer.reason;
            onTransportGone();
            return;
        case UpgradeAnswer::Outcome::Complete:
            break;
    }
    received_.clear();
    state_ = State::Open;
    // Frames may have come in the same read, right behind the HTTP answer. They are read now, as
    // readyRead need not fire again for bytes already taken.
    reader_.append(answer.rest);
    readFrames();
}

void WebSocket::readFrames() {
    // A slot on textMessageReceived may delete this object or call close(). The loop tests alive
    // before it touches state_, and either case ends it.
    const QPointer<WebSocket> alive(this);
    while (alive && state_ == State::Open) {
        const std::optional<WebSocketReader::Item> item = reader_.next();
        if (!item) {
            // An empty item means either that more bytes are needed or that the reader gave up;
            // only the fault code tells them apart.
            if (reader_.faultCode() != 0) {
                closeWith(reader_.faultCode(), reader_.fault());
            }
            return;
        }
        switch (item->opcode) {
            case Opcode::Text:
                emit textMessageReceived(QString::fromUtf8(item->payload));
                break;
            case Opcode::Ping:
                sendFrame(Opcode::Pong, item->payload);
                break;
            case Opcode::Close: {
                const QByteArray& p = item->payload;
                // The bytes 03 e8 give 1000; the casts to quint8 keep a byte over 0x7f from
                // turning negative. 1005 stands for "no code received" and must not be sent in a
                // frame, hence the empty answer below.
                const int code = p.size() >= 2
                                     ? (static_cast<quint8>(p[0]) << 8) | static_cast<quint8>(p[1])
                                     : 1005;
                // The answer echoes the code it got, or carries none when none came.
                closeCode_ = code;
                errorString_ = QStringLiteral("closed by the server");
                sendFrame(Opcode::Close, p.size() >= 2 ? closePayload(code) : QByteArray());
                // Leaving Open stops further reading and sending of messages; disconnected waits
                // for onTransportGone.
                state_ = State::Closing;
                http::transport()->close(transport_);
                return;
            }
            default:
                break;  // binary messages and pongs carry nothing for this client
        }
    }
}

void WebSocket::sendTextMessage(const QString& text) {
    if (state_ == State::Open) {
        sendFrame(Opcode::Text, text.toUtf8());
    }
}

void WebSocket::sendFrame(Opcode opcode, QByteArrayView payload) {
    if (transport_) {
        // The protocol asks for an unpredictable mask, so each frame gets a fresh random one.
        transport_->write(clientFrame(opcode, payload, QRandomGenerator::global()->generate()));
    }
}

void WebSocket::closeWith(int code, const QString& why) {
    closeCode_ = code;
    errorString_ = why;
    sendFrame(Opcode::Close, closePayload(code));
    state_ = State::Closing;
    // The report comes when the transport is gone, after the close frame went out.
    http::transport()->close(transport_);
}

void WebSocket::close() {
    // Closed is set before anything else, so an onTransportGone set off by the steps below returns
    // early. sendFrame looks at the transport and not at the state, so the close frame can still
    // go out.
    const State was = std::exchange(state_, State::Closed);
    if (!transport_ || was == State::Closed) {
        return;
    }
    transport_->disconnect(this);
    // Before Open the server does not speak frames yet, and in Closing a close frame has already
    // been sent.
    if (was == State::Open) {
        sendFrame(Opcode::Close, closePayload(1000));
        // Written now: the owner may delete this end, and the transport with it, right away.
        http::transport()->flush(transport_);
    }
    http::transport()->close(transport_);
}

void WebSocket::onTransportGone() {
    if (state_ == State::Closed || state_ == State::Idle) {
        return;
    }
    // Set before the transport is aborted, so a second report of its end is ignored and
    // disconnected is emitted once.
    state_ = State::Closed;
    if (errorString_.isEmpty()) {
        errorString_ = transport_ ? transport_->errorString() : QString();
    }
    if (transport_) {
        transport_->disconnect(this);
        http::transport()->abort(transport_);
    }
    // Comes last, as a slot may delete this object. closeCode_ is still 1006 here if no close
    // frame or fault has set it.
    emit disconnected();
}

// Lays out header, mask and masked payload. "Hi" as Text with maskKey 0x01020304 gives 81 82, then
// 01 02 03 04, then 49 6b (0x48 ^ 0x01, 0x69 ^ 0x02).
QByteArray WebSocket::clientFrame(Opcode opcode, QByteArrayView payload, quint32 maskKey) {
    QByteArray frame;
    frame.append(static_cast<char>(0x80 | static_cast<quint8>(opcode)));
    const auto size = static_cast<quint64>(payload.size());
    // The shortest length form is used: 125 fits in the second byte, 300 is sent as 126 and the
    // bytes 01 2c, 70000 as 127 and eight bytes. The 0x80 beside it marks the frame as masked.
    if (size < 126) {
        frame.append(static_cast<char>(0x80 | size));
    } else if (size <= 0xffff) {
        frame.append(static_cast<char>(0x80 | 126));
        appendBigEndian(frame, size, 2);
    } else {
        frame.append(static_cast<char>(0x80 | 127));
        appendBigEndian(frame, size, 8);
    }
    QByteArray mask;
    appendBigEndian(mask, maskKey, 4);
    frame.append(mask);
    for (qsizetype i = 0; i < payload.size(); ++i) {
        frame.append(static_cast<char>(payload[i] ^ mask[i % 4]));
    }
    return frame;
}

// Hashes the Base64 text of the key, not the bytes it stands for, joined with the fixed GUID of
// the WebSocket protocol. The 20-byte digest makes 28 Base64 characters.
QByteArray WebSocket::acceptFor(const QByteArray& key) {
    return QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                    QCryptographicHash::Sha1)
        .toBase64();
}

}  // namespace sio

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

namespace sio {

// The server's answer to a WebSocket upgrade request, read from the bytes received so far:
// all of them are passed each time, as they grow. An answer is taken only with status 101,
// "Upgrade: websocket", "upgrade" among the Connection tokens, the Sec-WebSocket-Accept due for
// the key that was sent, and no extension or subprotocol (none is asked for).
struct UpgradeAnswer {
    enum class Outcome { NeedsMore, Complete, Refused };

    // Headers larger than this (blank line included) are no upgrade answer of a server we talk
    // to.
    static constexpr qsizetype kMaxHeaderBytes = 16 * 1024;

    // expectedAccept: the Sec-WebSocket-Accept the answer must carry.
    static UpgradeAnswer read(QByteArrayView received, QByteArrayView expectedAccept,
                              qsizetype maxHeaderBytes = kMaxHeaderBytes);

    // The last value of the header with this (lower-case) name; empty when there is none.
    QByteArray header(QByteArrayView name) const;

    Outcome outcome = Outcome::NeedsMore;
    // Why a refused answer was refused.
    QString reason;
    // The status line's code as it came ("101"); empty while the header is incomplete or when
    // it was too long.
    QByteArray status;
    // Names in lower case, values trimmed, in the order they came.
    QList<std::pair<QByteArray, QByteArray>> headers;
    bool acceptMatches = false;
    // What came after the header of a complete answer: the first of the server's frames.
    QByteArray rest;

    bool operator==(const UpgradeAnswer&) const = default;
};

}  // namespace sio

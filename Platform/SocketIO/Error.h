#pragma once

#include <QString>

namespace sio {

// Why a connection ended or failed: a domain naming the stage ("sio.handshake",
// "sio.transport", "sio.heartbeat", "sio.connect", "sio.server"), a code (an HTTP status or a
// WebSocket close code where there is one) and a short English text. Null when the
// connection was closed on purpose.
struct Error {
    QString domain;
    int code = 0;
    QString message;

    bool isNull() const { return domain.isEmpty(); }
};

}  // namespace sio

#pragma once

#include <QString>

namespace core {

// Why a transport call or connection failed: the transport's domain name (the stage that
// failed, e.g. "sio.handshake" or "http.timeout"), a code within it (an HTTP status, a
// network or WebSocket close code, or 0) and a short English text. Null when nothing failed.
struct TransportError {
    QString domain;
    int code = 0;
    QString message;

    bool isNull() const { return domain.isEmpty(); }
};

}  // namespace core

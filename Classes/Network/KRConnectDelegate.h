#pragma once

#include <QtGlobal>

class KRConnect;

// Hears a connection attempt: the outcome of the attempt (connecting status 0 ready, 1 no
// network, 2 server lookup failed, 3 connect time-out) and later changes of the socket
// (1 connected, 0 disconnected). A delegate must be a QObject; it is held weakly.
class KRConnectDelegate {
public:
    virtual ~KRConnectDelegate() = default;
    virtual void connectConnnetingStatus(KRConnect* connect, qint64 status) {
        Q_UNUSED(connect);
        Q_UNUSED(status);
    }
    virtual void connectConnnetStatus(KRConnect* connect, qint64 status) {
        Q_UNUSED(connect);
        Q_UNUSED(status);
    }
};

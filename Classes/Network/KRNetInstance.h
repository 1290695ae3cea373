#pragma once

#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Lib/Quenda/QuendaDelegate.h"
#include "Http/Client.h"

#include <QObject>

// The one holder of the socket client and the HTTP client for the whole process. It turns
// the socket's connect and disconnect events into socketStatus (1 connected, 0 not), and
// reports every assignment, also one that does not change the value.
class KRNetInstance : public QObject, public QuendaDelegate {
    Q_OBJECT
public:
    // Created on first use, never destroyed. Its clients let the network go when the
    // application object does, and do nothing from then on.
    static KRNetInstance* netInstance();

    Quenda* quenda() const { return quenda_; }
    http::Client* requestManager() const { return requestManager_; }

    qint64 socketStatus() const { return socketStatus_; }
    void setSocketStatus(qint64 status);

    void QuendaDidConnect(Quenda* client) override;
    void QuendaDidDisconnect(Quenda* client, const sio::Error& error) override;

signals:
    // Delivered synchronously to every observer before setSocketStatus returns.
    void socketStatusChanged(qint64 status);

private:
    KRNetInstance();
    void initQuenda();
    void initRequestManager();

    Quenda* quenda_ = nullptr;
    http::Client* requestManager_ = nullptr;
    qint64 socketStatus_ = 0;
};

#pragma once

#include "SocketIO/Error.h"

#include <QJsonValue>

class Quenda;

// The owner of the route client hears of the connection and of every incoming message.
// All optional; a delegate must be a QObject.
class QuendaDelegate {
public:
    virtual ~QuendaDelegate() = default;

    virtual void QuendaDidConnect(Quenda* client) { Q_UNUSED(client); }
    virtual void QuendaDidDisconnect(Quenda* client, const sio::Error& error) {
        Q_UNUSED(client);
        Q_UNUSED(error);
    }
    // Every incoming message before it is dispatched: its JSON value, or undefined when it
    // is not JSON.
    virtual void QuendaDidReceiveMessage(Quenda* client, const QJsonValue& message) {
        Q_UNUSED(client);
        Q_UNUSED(message);
    }
};

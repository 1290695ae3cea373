#pragma once

#include <QJsonObject>

// A listener of the push wrapper: it receives every remote-notification payload.
class VoPushProtocol {
public:
    virtual ~VoPushProtocol() = default;
    virtual void didReceiveRemoteNotification(const QJsonObject& payload) = 0;
};

#include "Reachability.h"

#include "Notifications/NotificationCenter.h"
#include "RouteWatch.h"

#include <QCoreApplication>
#include <optional>

namespace reach {

namespace {

struct Monitor {
    Status current = Unknown;
    bool monitoring = false;
    bool scripted = false;
    std::optional<Status> platformScript;
    Handler handler;
    std::unique_ptr<RouteWatch> routes;
};

Monitor& monitor() {
    static Monitor instance;
    return instance;
}

void report(Status status) {
    Monitor& m = monitor();
    if (status == m.current) {
        return;
    }
    m.current = status;
    // A copy: the handler may install another while it runs.
    if (const Handler handler = m.handler) {
        handler(status);
    }
    notes::NotificationCenter::defaultCenter().post(kStatusChangedNotification, QVariant(),
                                                    {{QStringLiteral("status"), int(status)}});
}

void fromPlatformReport() {
    const Monitor& m = monitor();
    if (m.scripted) {
        return;
    }
    if (m.platformScript) {
        report(*m.platformScript);
    } else if (m.routes) {
        if (const auto route = RouteWatch::defaultRoute()) {
            report(!*route ? NotReachable : (*route)->cellular ? ViaWWAN : ViaWiFi);
        }
    }
}

}  // namespace

Status status() {
    return monitor().current;
}

void startMonitoring() {
    Monitor& m = monitor();
    if (m.monitoring) {
        return;
    }
    m.monitoring = true;
    if (!m.platformScript) {
        // Read straight from the kernel's routing table: Qt's own network information
        // would load every backend it has, one of them with a second event framework.
        m.routes = RouteWatch::open(fromPlatformReport);
        if (!m.routes) {
            return;  // no backend here: the status stays Unknown
        }
    }
    // The platform answers a new monitor on a later turn of the loop, never inside the call
    // that starts it: its first caller, the start entity, is still being made then.
    QMetaObject::invokeMethod(QCoreApplication::instance(), fromPlatformReport,
                              Qt::QueuedConnection);
}

bool isMonitoring() {
    return monitor().monitoring;
}

void setStatusChangeBlock(Handler handler) {
    monitor().handler = std::move(handler);
}

void setPlatformStatus(Status status) {
    Monitor& m = monitor();
    m.platformScript = status;
    if (m.monitoring) {
        fromPlatformReport();
    }
}

void setStatus(Status status) {
    monitor().scripted = true;
    report(status);
}

}  // namespace reach

#include "Reachability.h"

#include "Notifications/NotificationCenter.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <optional>

namespace reach {

namespace {

struct Monitor {
    Status current = Unknown;
    bool monitoring = false;
    bool scripted = false;
    std::optional<Status> platformScript;
    Handler handler;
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

Status fromPlatform(const QNetworkInformation& info) {
    switch (info.reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
            return NotReachable;
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
        case QNetworkInformation::Reachability::Online:
            return info.transportMedium() == QNetworkInformation::TransportMedium::Cellular
                       ? ViaWWAN
                       : ViaWiFi;
        case QNetworkInformation::Reachability::Unknown:
            break;
    }
    return Unknown;
}

void fromPlatformReport() {
    const Monitor& m = monitor();
    if (m.scripted) {
        return;
    }
    if (m.platformScript) {
        report(*m.platformScript);
    } else if (const QNetworkInformation* info = QNetworkInformation::instance()) {
        report(fromPlatform(*info));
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
        if (!QNetworkInformation::loadBackendByFeatures(
                QNetworkInformation::Feature::Reachability)) {
            return;  // no backend here: the status stays Unknown
        }
        QNetworkInformation* info = QNetworkInformation::instance();
        QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, fromPlatformReport);
        QObject::connect(info, &QNetworkInformation::transportMediumChanged, info,
                         fromPlatformReport);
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

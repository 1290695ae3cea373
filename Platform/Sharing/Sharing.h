#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <functional>

// The sharing SDK as the app sets it up: an app key and the platforms it shares to. At
// registration the SDK asks the app, per platform, to connect that platform's own SDK
// (import) and for the platform's settings (configure).
namespace share {

struct Registration {
    QString appKey;
    QList<int> platforms;
    QList<int> imported;                // platforms whose SDK the app connected
    QMap<int, QVariantMap> configured;  // settings per platform
};

using ImportHandler = std::function<bool(int platform)>;  // true: connected
using ConfigureHandler = std::function<QVariantMap(int platform)>;

void registerApp(const QString& appKey, const QList<int>& platforms, ImportHandler onImport,
                 ConfigureHandler onConfigure);
const Registration& registration();

}  // namespace share

#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace notes {

// One posted notification: its name, the object it concerns (any value; a QObject is
// passed as a QObject*), and free-form details.
struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

}  // namespace notes

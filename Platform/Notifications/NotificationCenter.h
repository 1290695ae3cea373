#pragma once

#include "Notification.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace notes {

// The process-wide notification centre. Posting is synchronous: every matching observer
// runs before post() returns, in the order they started observing. Observers are weak: an
// observation lives as long as its context object, so a destroyed observer is never called.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Calls handler for every notification named name (every name when empty). With a
    // sender, only notifications whose object is that QObject reach the handler.
    void observe(const QString& name, QObject* context, Handler handler,
                 const QObject* sender = nullptr);
    // Stops every observation of the context, or only those of one name.
    void remove(const QObject* context);
    void remove(const QObject* context, const QString& name);

    void post(const QString& name, const QVariant& object = QVariant(),
              const QVariantMap& userInfo = QVariantMap());
    void post(const Notification& notification);

    int observerCount(const QString& name) const;
    // Live observations by name, those of every name under the empty one: what a long run
    // compares to see that observers do not pile up.
    QMap<QString, int> observerCounts() const;

private:
    struct Observer {
        quint64 id;
        QString name;
        QPointer<QObject> context;
        const QObject* sender;
        Handler handler;
    };
    void prune();

    std::vector<Observer> observers_;
    quint64 nextId_ = 1;
};

}  // namespace notes

/*
 * Delivers named notifications synchronously to handlers kept in one vector, in order of
 * registration. Entries are tied to a context object through a QPointer, and those whose context
 * is gone are swept out when observing, removing or posting. Delivery goes by id rather than by
 * position, which lets handlers change the vector in the middle of a post.
 */
#include "NotificationCenter.h"

#include <algorithm>

namespace notes {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::observe(const QString& name, QObject* context, Handler handler,
                                 const QObject* sender) {
    // An observation without a context or with an empty handler is dropped silently.
    if (!context || !handler) {
        return;
    }
    prune();
    // Ids count up and are not reused, so an id held by a running post cannot come to mean a later
    // observation.
    observers_.push_back({nextId_++, name, context, sender, std::move(handler)});
}

void NotificationCenter::remove(const QObject* context) {
    std::erase_if(observers_, [context](const Observer& o) {
        return o.context.isNull() || o.context.data() == context;
    });
}

void NotificationCenter::remove(const QObject* context, const QString& name) {
    std::erase_if(observers_, [context, &name](const Observer& o) {
        return o.context.isNull() || (o.context.data() == context && o.name == name);
    });
}

void NotificationCenter::post(const QString& name, const QVariant& object,
                              const QVariantMap& userInfo) {
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification) {
    prune();
    // Handlers may observe, remove or post while we run: walk a snapshot of ids and look
    // each one up again, so a removed observer is skipped and a new one waits for the next post.
    std::vector<quint64> ids;
    for (const Observer& o : observers_) {
        // Only the name is matched here; context and sender are checked just before the call, when
        // earlier handlers may have changed things.
        if (o.name.isEmpty() || o.name == notification.name) {
            ids.push_back(o.id);
        }
    }
    // Null when the notification carries no QObject, in which case observers bound to a sender are
    // skipped.
    const QObject* object = notification.object.value<QObject*>();
    for (quint64 id : ids) {
        // If ids 1 and 2 match and handler 1 removes observer 2, this search for 2 reaches the end
        // and the call is skipped. An iterator kept across handlers could dangle after such a
        // change.
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end() || it->context.isNull()) {
            continue;
        }
        if (it->sender && it->sender != object) {
            continue;
        }
        Handler handler = it->handler;  // a copy: the handler may remove its own observation
        handler(notification);
    }
}

int NotificationCenter::observerCount(const QString& name) const {
    // Observers of all names are stored under the empty name, so they are not part of the count
    // for a specific one.
    return static_cast<int>(std::count_if(
        observers_.begin(), observers_.end(),
        [&name](const Observer& o) { return !o.context.isNull() && o.name == name; }));
}

QMap<QString, int> NotificationCenter::observerCounts() const {
    QMap<QString, int> counts;
    for (const Observer& o : observers_) {
        if (!o.context.isNull()) {
            ++counts[o.name];
        }
    }
    return counts;
}

void NotificationCenter::prune() {
    std::erase_if(observers_, [](const Observer& o) { return o.context.isNull(); });
}

}  // namespace notes

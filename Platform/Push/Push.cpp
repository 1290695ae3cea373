/*
 * Keeps the state of the push service in memory for the whole process: registration, handled
 * payloads, tags and alias. Payloads pass straight through as a signal, while a tags-and-alias
 * request is answered through the clock with a result code chosen when the request is made.
 */
#include "Push.h"

#include "Clock/Clock.h"

#include <QPointer>

namespace push {

Service& Service::shared() {
    // Allocated once and not deleted, so no destructor runs during static teardown at exit.
    static Service* instance = new Service;
    return *instance;
}

void Service::registerForRemoteNotificationTypes(int types, const QStringList& categories) {
    registration_.types = types;
    registration_.categories = categories;
}

void Service::setup(const QJsonObject& launchOptions, const QString& appKey, const QString& channel,
                    bool production) {
    registration_.setUp = true;
    registration_.launchOptions = launchOptions;
    registration_.appKey = appKey;
    registration_.channel = channel;
    registration_.production = production;
}

void Service::deliver(const QJsonObject& payload) {
    emit remoteNotification(payload);
}

void Service::handleRemoteNotification(const QJsonObject& payload) {
    handled_.append(payload);
}

void Service::setTagsAndAlias(const QSet<QString>& tags, const QString& alias, QObject* target,
                              TagsAliasCallback callback) {
    // The code is fixed at the call, so codes go to requests in call order. With {7, 0} scripted,
    // the first request gets 7, the second 0 and later ones 0.
    const int code = scriptedCodes_.isEmpty() ? 0 : scriptedCodes_.takeFirst();
    // The service answers later, never inside the call, as the real one does over the network.
    const bool hasTarget = target != nullptr;
    clk::after(0, this,
               [this, code, tags, alias, hasTarget, target = QPointer<QObject>(target),
                callback = std::move(callback)] {
                   // Filing does not depend on the target: the tags are stored even if it is gone
                   // and the callback is dropped.
                   if (code == 0) {
                       tags_ = tags;
                       alias_ = alias;
                   }
                   // A null QPointer alone could mean either no target or a destroyed one;
                   // hasTarget tells them apart, so a request made without a target still gets its
                   // answer.
                   if (callback && (!hasTarget || target)) {
                       callback(code, tags, alias);
                   }
               });
}

void Service::reset() {
    registration_ = Registration();
    deviceToken_.clear();
    handled_.clear();
    badge_ = 0;
    scriptedCodes_.clear();
    tags_.clear();
    alias_.clear();
}

}  // namespace push

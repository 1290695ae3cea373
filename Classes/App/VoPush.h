#pragma once

#include "App/VoPushProtocol.h"
#include "Core/WeakDelegate.h"

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

// The one wrapper around the push service: registration at launch, the listeners that get
// every remote-notification payload once the badge is adjusted, and the courier's push tags
// and alias. Listeners are weak: one that is destroyed drops out and is never called.
class VoPush : public QObject, public VoPushProtocol {
    Q_OBJECT
public:
    // (success, tags, alias) of a tags-and-alias request.
    using TagsAliasBlock =
        std::function<void(bool success, const QSet<QString>& tags, const QString& alias)>;

    static VoPush& sharedVoPush();

    // Registers for badge, sound and alert notifications and sets the push service up with
    // the launch options, the app key from the settings file, channel "AppStore" and the
    // production environment.
    static void registerPush(const QJsonObject& launchOptions);

    // Appends a listener unless it is already listed.
    static void addPushListener(VoPushProtocol* listener);
    static void removePushListener(VoPushProtocol* listener);

    // Asks the push service to file this device under tags and alias; block gets the outcome.
    // Only the latest block is kept: an answer to an earlier request reaches the latest one.
    static void setTags(const QSet<QString>& tags, const QString& alias, TagsAliasBlock block);
    // The handler that only writes the outcome to the console log.
    static void logTagsAliasResult(bool success, const QSet<QString>& tags, const QString& alias);

    // A payload from the push service: the badge first, then every listener in order.
    void didReceiveRemoteNotification(const QJsonObject& payload) override;

    // Clears the local notifications and leaves the app's badge and the push service's badge
    // at one less than badge, never below 0.
    void handleBadge(qint64 badge);

    // The push service's answer to a tags-and-alias request; resultCode 0 is success.
    void tagsAliasCallback(int resultCode, const QSet<QString>& tags, const QString& alias);

private:
    VoPush() = default;
    // Drops the listeners that were destroyed.
    void prune();

    std::vector<core::WeakDelegate<VoPushProtocol>> listenerM;
    TagsAliasBlock ResBlock;
};

/*
 * Sits between the push service, the app's badge and the listeners. The static calls for listeners
 * and tags act on one shared object, which holds the weak listener list and the latest tags block.
 * A payload changes the badge first and then goes to a snapshot of the list; the answer to a tags
 * request comes back through tagsAliasCallback to the stored block.
 */
#include "App/VoPush.h"

#include "Application/Application.h"
#include "Base/Utils/KRValue.h"
#include "Console/Console.h"
#include "Push/Push.h"
#include "Settings/Settings.h"

#include <algorithm>
#include <limits>

VoPush& VoPush::sharedVoPush() {
    // One wrapper for the whole process, kept past the event loop like the service it wraps.
    static VoPush* instance = new VoPush;
    return *instance;
}

void VoPush::registerPush(const QJsonObject& launchOptions) {
    push::Service& service = push::Service::shared();
    service.registerForRemoteNotificationTypes(push::Badge | push::Sound | push::Alert);
    service.setup(launchOptions, settings::text("sdk.pushAppKey"), "AppStore", true);
}

void VoPush::prune() {
    // A weak entry tests false once its listener is gone; the live ones keep their order, which is
    // the order of delivery.
    listenerM.erase(
        std::remove_if(listenerM.begin(), listenerM.end(), [](const auto& l) { return !l; }),
        listenerM.end());
}

void VoPush::addPushListener(VoPushProtocol* listener) {
    if (!listener) {
        return;
    }
    VoPush& self = sharedVoPush();
    self.prune();
    const bool listed = std::any_of(self.listenerM.begin(), self.listenerM.end(),
                                    [listener](const auto& l) { return l.get() == listener; });
    if (!listed) {
        self.listenerM.emplace_back(listener);
    }
}

void VoPush::removePushListener(VoPushProtocol* listener) {
    VoPush& self = sharedVoPush();
    // Entries of destroyed listeners go in the same pass, so a null argument only prunes.
    self.listenerM.erase(
        std::remove_if(self.listenerM.begin(), self.listenerM.end(),
                       [listener](const auto& l) { return !l || l.get() == listener; }),
        self.listenerM.end());
}

void VoPush::didReceiveRemoteNotification(const QJsonObject& payload) {
    handleBadge(KRValue::integerValue(payload.value("aps").toObject().value("badge")));
    prune();
    // A listener may add another while being told; the newcomer waits for the next payload.
    const auto listeners = listenerM;
    // The copied entries are still weak: a listener destroyed earlier in this loop tests false and
    // is skipped.
    for (const auto& listener : listeners) {
        if (listener) {
            listener->didReceiveRemoteNotification(payload);
        }
    }
}

void VoPush::handleBadge(qint64 badge) {
    app::Application& application = app::Application::shared();
    application.cancelAllLocalNotifications();
    application.setBadgeNumber(0);
    // A payload without a badge counts as 0; the icon never shows a negative count.
    const qint64 left =
        std::clamp<qint64>(badge > 0 ? badge - 1 : 0, 0, std::numeric_limits<int>::max());
    // The upper clamp makes the value fit an int. A badge of 5 leaves 4; 1, 0 or a negative one
    // leaves 0.
    application.setBadgeNumber(static_cast<int>(left));
    push::Service::shared().setBadge(left);
}

void VoPush::setTags(const QSet<QString>& tags, const QString& alias, TagsAliasBlock block) {
    VoPush& self = sharedVoPush();
    // The callback can hold self by reference because the shared object is never deleted, however
    // late the answer comes.
    push::Service::shared().setTagsAndAlias(
        tags, alias, &self, [&self](int code, const QSet<QString>& t, const QString& a) {
            self.tagsAliasCallback(code, t, a);
        });
    self.ResBlock = std::move(block);
}

void VoPush::tagsAliasCallback(int resultCode, const QSet<QString>& tags, const QString& alias) {
    if (ResBlock) {
        // A copy: the block may set new tags, replacing itself while it runs.
        const TagsAliasBlock block = ResBlock;
        block(resultCode == 0, tags, alias);
    }
}

void VoPush::logTagsAliasResult(bool success, const QSet<QString>& tags, const QString& alias) {
    if (success) {
        // A QSet has no fixed order; sorting gives the same tags the same log line.
        QStringList sorted(tags.values());
        sorted.sort();
        console::log(QStringLiteral("设置成功：%1,%2").arg(sorted.join(','), alias));
    } else {
        console::log(QStringLiteral("设置失败"));
    }
}

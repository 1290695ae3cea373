/*
 * Tests how notifications are matched by name and sender, in what order handlers run, and what
 * happens when observers die or change during a post. Handlers append to a list of strings, so one
 * comparison checks both who was called and in which order.
 */
#include "Notifications/NotificationCenter.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(NotificationCenterTest, DeliversByNameAndSenderAndForgetsObserversThatDied) {
    notes::NotificationCenter center;
    QStringList seen;
    QObject sender;
    auto observer = std::make_unique<QObject>();
    QObject keeper;
    center.observe("a", observer.get(), [&](const notes::Notification& n) {
        seen << "observer:" + n.name + ":" + n.userInfo.value("k").toString();
    });
    center.observe(
        "a", &keeper, [&](const notes::Notification&) { seen << "from sender"; }, &sender);
    // An empty name matches every notification.
    center.observe("", &keeper, [&](const notes::Notification& n) { seen << "any:" + n.name; });

    // Without a sender the sender-bound handler is skipped; the next post carries the sender and
    // reaches all three in the order they registered.
    center.post("a", QVariant(), {{"k", "1"}});
    center.post("a", QVariant::fromValue<QObject*>(&sender));
    center.post("b");
    EXPECT_EQ(seen, (QStringList{"observer:a:1", "any:a", "observer:a:", "from sender", "any:a",
                                 "any:b"}));

    seen.clear();
    observer.reset();
    // The dead observer counts no more even before anything prunes it.
    EXPECT_EQ(center.observerCounts(), (QMap<QString, int>{{"", 1}, {"a", 1}}));
    // The empty name removes only the registration made under it; keeper's sender-bound one for
    // "a" stays but does not match a post without a sender.
    center.remove(&keeper, "");
    center.post("a");
    EXPECT_EQ(seen, QStringList{});
    EXPECT_EQ(center.observerCount("a"), 1);  // the sender-bound one of keeper
}

TEST(NotificationCenterTest, HandlersMayRemoveAndAddObserversWhilePosting) {
    notes::NotificationCenter center;
    QObject first, second;
    QStringList seen;
    center.observe("n", &first, [&](const notes::Notification&) {
        seen << "first";
        // Second has not had its turn yet, so its removal counts within this same post. The
        // handler added next must wait for a later post.
        center.remove(&second);
        center.observe("n", &first, [&](const notes::Notification&) { seen << "late"; });
    });
    center.observe("n", &second, [&](const notes::Notification&) { seen << "second"; });
    center.post("n");
    EXPECT_EQ(seen, QStringList{"first"});
}

}  // namespace

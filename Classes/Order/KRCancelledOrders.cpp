/*
 * Holds two static lists, the ids cancelled and the screens that follow an order. A cancellation
 * notes the id, has the order's screens leave together and then posts the id, which observe()
 * unwraps for its handlers. Following an order only adds to the list: a screen that starts after
 * the cancellation is not made to leave by the earlier one.
 */
#include "KRCancelledOrders.h"

#include "Base/CustomStringUtils.h"
#include "Base/ViewControllerUtils.h"
#include "Notifications/NotificationCenter.h"
#include "Order/KRSessionOrders.h"
#include "UI/Controllers/ViewController.h"

#include <QList>
#include <QPointer>

namespace krcancelledorders {

const QString kCancelledNotification = QStringLiteral("KRCancelledOrder");

// A screen opened for an order, and the order.
struct Follower {
    QPointer<ui::ViewController> screen;
    QString orderId;
};

// The orders cancelled, in the session that heard their pushes.
KRSessionOrders& cancelledOrders() {
    static KRSessionOrders cancelled;
    return cancelled;
}

QList<Follower>& followers() {
    static QList<Follower> list;
    // Destroyed screens have turned null in their QPointer; dropping them on each access keeps the
    // list from growing and null screens out of the leaving list.
    list.removeIf([](const Follower& f) { return f.screen.isNull(); });
    return list;
}

}  // namespace krcancelledorders

void KRCancelledOrders::cancelled(const QString& orderId) {
    if (CustomStringUtils::isBlankString(orderId)) {
        return;
    }
    // Noted before the screens leave and the observers hear, so isCancelled() already knows the
    // order in whatever code those two steps run.
    krcancelledorders::cancelledOrders().insert(orderId);
    // Gathered first, so that the followers are not being walked while screens leave.
    QList<ui::ViewController*> leaving;
    for (const krcancelledorders::Follower& f : krcancelledorders::followers()) {
        if (f.orderId == orderId) {
            leaving.append(f.screen.data());
        }
    }
    ViewControllerUtils::leaveTogether(leaving);
    notes::NotificationCenter::defaultCenter().post(krcancelledorders::kCancelledNotification,
                                                    orderId);
}

bool KRCancelledOrders::isCancelled(const QString& orderId) {
    return krcancelledorders::cancelledOrders().contains(orderId);
}

void KRCancelledOrders::observe(QObject* context,
                                const std::function<void(const QString&)>& handler) {
    notes::NotificationCenter::defaultCenter().observe(
        krcancelledorders::kCancelledNotification, context,
        [handler](const notes::Notification& note) { handler(note.object.toString()); });
}

void KRCancelledOrders::leaveWith(ui::ViewController* screen, const QString& orderId) {
    if (screen && !CustomStringUtils::isBlankString(orderId)) {
        krcancelledorders::followers().append({screen, orderId});
    }
}

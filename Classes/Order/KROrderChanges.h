#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

namespace ui {
class ViewController;
}

// What the service says has become of the courier's orders, whichever road the word took: a
// push on the socket, to home or to the app delegate, or a remote notification, routed at once
// or at the next login. Every road calls in here, and every screen that lists or shows an
// order hears it from here.
//
// An order its sender cancelled or closed awaits nothing more from the courier (it has ended,
// for this session): the lists of the courier's orders drop it, and the screens opened for it
// (its detail, and the walking route, the pick-up form and its scanner opened from there) leave
// together, the courier coming back to the screen the detail was opened from. A pick-up
// confirmed for it would only be refused. An order appointed to the courier is theirs to pick
// up: a list of their orders in view asks for them again.
class KROrderChanges {
public:
    enum class Change { Cancelled, Closed, Appointed };

    // The sender cancelled the order push names by "orderId" (a blank id names none): the
    // screens that follow it leave, then "Complete_Cancel_Order" carries push to whoever lists
    // the courier's orders.
    static void cancelled(const QJsonObject& push);
    // The sender closed orderId: as a cancellation, without the cancellation's notice.
    static void closed(const QString& orderId);
    // A sender appointed orderId to the courier.
    static void appointed(const QString& orderId);
    // The order was cancelled or closed in this session.
    static bool hasEnded(const QString& orderId);
    // handler hears each change from now on, for as long as context lives; a cancellation as
    // "Complete_Cancel_Order" names it.
    static void observe(QObject* context,
                        const std::function<void(const QString& orderId, Change change)>& handler);
    // screen leaves its stack when orderId ends, with every other screen that follows the
    // order: those on top go in one slide, those under another screen quietly.
    static void leaveWith(ui::ViewController* screen, const QString& orderId);
};

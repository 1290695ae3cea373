#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace ui {
class ViewController;
}

// The courier's orders their senders cancelled in this session, as the cancellation pushes
// name them, whichever owner of the route heard the push. A cancelled order awaits nothing
// from the courier: the lists of the courier's orders drop it, and the screens opened for it
// (its detail, and the walking route, the pick-up form and its scanner opened from there)
// leave together, the courier coming back to the screen the detail was opened from, with the
// order's card telling why. A pick-up confirmed for it would only be refused.
class KRCancelledOrders {
public:
    // The push named orderId cancelled (a blank id names none): the screens that follow it
    // leave, then the observers hear it.
    static void cancelled(const QString& orderId);
    static bool isCancelled(const QString& orderId);
    // handler hears each cancellation from now on, for as long as context lives.
    static void observe(QObject* context, const std::function<void(const QString&)>& handler);
    // screen leaves its stack when orderId is cancelled, with every other screen that follows
    // the order: those on top go in one slide, those under another screen quietly.
    static void leaveWith(ui::ViewController* screen, const QString& orderId);
};

#include "KRWorkCycle.h"

#include "Base/AppNotifications.h"
#include "Base/Utils/KRValue.h"
#include "Defaults/Defaults.h"

#include <QPointer>
#include <optional>
#include <utility>

namespace {

// Of this process alone: an answer still out does not outlive it.
bool g_startOut = false;
bool g_stopOut = false;
bool g_homeBindsOrderRoutes = false;
// What the tap that owes the start found, while nothing of that start has gone on the socket.
std::optional<qint64> g_beforeUnsentStart;

struct NewOrderRoute {
    QPointer<QObject> owner;
    std::function<void(bool)> switchRoute;
};

NewOrderRoute& newOrderRoute() {
    static NewOrderRoute route;
    return route;
}

constexpr qint64 kOffWork = 0;
constexpr qint64 kAtWork = 1;
constexpr qint64 kStopOwed = 2;
constexpr qint64 kStartOwed = 3;

qint64 storedWork() {
    const QJsonValue value = defaults::value(kStartWorkEnableKey);
    return value.isUndefined() ? kOffWork : KRValue::integerValue(value);
}

// Stores the state, and the new-order route follows it: bound at work, unbound otherwise.
void storeWork(qint64 state) {
    if (state != kStartOwed) {
        g_beforeUnsentStart.reset();  // the start owed, if any, is settled
    }
    defaults::setValue(kStartWorkEnableKey, state);
    const NewOrderRoute& route = newOrderRoute();
    if (route.owner && route.switchRoute) {
        route.switchRoute(state == kAtWork);
    }
}

}  // namespace

bool KRWorkCycle::atWork() {
    return storedWork() == kAtWork;
}

void KRWorkCycle::setAtWork(bool atWork) {
    storeWork(atWork ? kAtWork : kOffWork);
}

bool KRWorkCycle::stopOwed() {
    return storedWork() == kStopOwed;
}

void KRWorkCycle::oweStop() {
    storeWork(kStopOwed);
}

bool KRWorkCycle::startOwed() {
    return storedWork() == kStartOwed;
}

void KRWorkCycle::oweStart() {
    const qint64 found = storedWork();
    if (found == kStartOwed) {
        return;  // an earlier start is owed, and it may have gone
    }
    g_beforeUnsentStart = found;
    storeWork(kStartOwed);
}

void KRWorkCycle::startMayHaveGone() {
    g_beforeUnsentStart.reset();
}

void KRWorkCycle::startNeverSent() {
    const std::optional<qint64> found = std::exchange(g_beforeUnsentStart, std::nullopt);
    if (found && storedWork() == kStartOwed) {
        storeWork(*found);
    }
}

bool KRWorkCycle::startOut() {
    return g_startOut;
}

void KRWorkCycle::setStartOut(bool out) {
    g_startOut = out;
}

bool KRWorkCycle::stopOut() {
    return g_stopOut;
}

void KRWorkCycle::setStopOut(bool out) {
    g_stopOut = out;
}

void KRWorkCycle::sessionEnded() {
    g_startOut = false;
    g_stopOut = false;
    // Home comes down to its root under the login screen: whoever signs in next is shown off
    // work. The service may still hold the courier at work (it took a start, and nothing has
    // told it otherwise), so their next login tells it; another courier's clears it.
    const qint64 state = storedWork();
    if (state == kAtWork || state == kStartOwed || state == kStopOwed) {
        storeWork(kStopOwed);
    }
}

void KRWorkCycle::forget() {
    g_startOut = false;
    g_stopOut = false;
    g_beforeUnsentStart.reset();
    defaults::remove(kStartWorkEnableKey);
}

void KRWorkCycle::setNewOrderRoute(QObject* owner, std::function<void(bool on)> switchRoute) {
    newOrderRoute() = {owner, std::move(switchRoute)};
}

bool KRWorkCycle::homeBindsOrderRoutes() {
    return g_homeBindsOrderRoutes;
}

void KRWorkCycle::setHomeBindsOrderRoutes(bool binds) {
    g_homeBindsOrderRoutes = binds;
}

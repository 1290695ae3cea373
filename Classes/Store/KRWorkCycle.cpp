#include "KRWorkCycle.h"

#include "Base/AppNotifications.h"
#include "Base/Utils/KRValue.h"
#include "Defaults/Defaults.h"

namespace {

// Of this process alone: an answer still out does not outlive it.
bool g_startOut = false;
bool g_stopOut = false;
bool g_homeBindsOrderRoutes = false;

constexpr qint64 kStopOwed = 2;

qint64 storedWork() {
    const QJsonValue value = defaults::value(kStartWorkEnableKey);
    return value.isUndefined() ? 0 : KRValue::integerValue(value);
}

}  // namespace

bool KRWorkCycle::atWork() {
    return storedWork() == 1;
}

void KRWorkCycle::setAtWork(bool atWork) {
    defaults::setValue(kStartWorkEnableKey, atWork ? 1 : 0);
}

bool KRWorkCycle::stopOwed() {
    return storedWork() == kStopOwed;
}

void KRWorkCycle::oweStop() {
    defaults::setValue(kStartWorkEnableKey, kStopOwed);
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
    // Home comes down to its root under the login screen: the courier who signs in next is
    // shown off work, and so they are held, so that no later login starts work behind them.
    if (atWork()) {
        defaults::remove(kStartWorkEnableKey);
    }
}

bool KRWorkCycle::homeBindsOrderRoutes() {
    return g_homeBindsOrderRoutes;
}

void KRWorkCycle::setHomeBindsOrderRoutes(bool binds) {
    g_homeBindsOrderRoutes = binds;
}

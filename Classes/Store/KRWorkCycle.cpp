#include "KRWorkCycle.h"

#include "Base/AppNotifications.h"
#include "Base/Utils/KRValue.h"
#include "Defaults/Defaults.h"

namespace {

// Of this process alone: an answer still out does not outlive it.
bool g_startOut = false;
bool g_stopOut = false;
bool g_homeBindsOrderRoutes = false;

}  // namespace

bool KRWorkCycle::atWork() {
    const QJsonValue value = defaults::value(kStartWorkEnableKey);
    return !value.isUndefined() && KRValue::integerValue(value) == 1;
}

void KRWorkCycle::setAtWork(bool atWork) {
    defaults::setValue(kStartWorkEnableKey, atWork ? 1 : 0);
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
}

bool KRWorkCycle::homeBindsOrderRoutes() {
    return g_homeBindsOrderRoutes;
}

void KRWorkCycle::setHomeBindsOrderRoutes(bool binds) {
    g_homeBindsOrderRoutes = binds;
}

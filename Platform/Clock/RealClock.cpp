#include "RealClock.h"

#include "Timer.h"

#include <QDateTime>

namespace clk {

RealClock& RealClock::instance() {
    static RealClock clock;
    return clock;
}

qint64 RealClock::nowMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

void RealClock::arm(Timer* timer, int intervalMs) {
    timer->startReal(intervalMs);
}

void RealClock::disarm(Timer* timer) {
    timer->stopReal();
}

}  // namespace clk

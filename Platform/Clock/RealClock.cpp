/*
 * Reads wall time from the system clock and elapsed time from the steady clock, and hands arming
 * and disarming back to the Timer, which runs its own Qt timer.
 */
#include "RealClock.h"

#include "Timer.h"

#include <QDateTime>
#include <chrono>

namespace clk {

RealClock& RealClock::instance() {
    static RealClock clock;
    return clock;
}

qint64 RealClock::nowMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 RealClock::monotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RealClock::arm(Timer* timer, int intervalMs) {
    timer->startReal(intervalMs);
}

void RealClock::disarm(Timer* timer) {
    timer->stopReal();
}

}  // namespace clk

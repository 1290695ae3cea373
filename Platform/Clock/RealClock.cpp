#include "RealClock.h"

#include "Timer.h"

#include <QDateTime>
#include <QTimer>

namespace clk {

RealClock& RealClock::instance() {
    static RealClock clock;
    return clock;
}

qint64 RealClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

void RealClock::arm(Timer* timer, int intervalMs) {
    QTimer* real = timer->realTimer();
    real->setSingleShot(timer->isSingleShot());
    real->start(intervalMs);
}

void RealClock::disarm(Timer* timer) {
    if (timer->real_) {
        timer->real_->stop();
    }
}

}  // namespace clk

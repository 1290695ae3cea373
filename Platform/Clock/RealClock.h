#pragma once

#include "Clock.h"

namespace clk {

// The system's clock, its steady clock and Qt timers on the main loop (which run on the
// steady one).
class RealClock : public Clock {
public:
    static RealClock& instance();
    qint64 nowMs() const override;
    qint64 monotonicMs() const override;

protected:
    void arm(Timer* timer, int intervalMs) override;
    void disarm(Timer* timer) override;
};

}  // namespace clk

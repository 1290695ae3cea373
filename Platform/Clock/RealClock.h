#pragma once

#include "Clock.h"

namespace clk {

// Wall time and Qt timers on the main loop.
class RealClock : public Clock {
public:
    static RealClock& instance();
    qint64 nowMs() const override;

protected:
    void arm(Timer* timer, int intervalMs) override;
    void disarm(Timer* timer) override;
};

}  // namespace clk

#pragma once

#include <QtGlobal>
#include <ostream>
#include <vector>

namespace krtest {

// The phone's clock set while something measures elapsed time, by the courier or by a network
// time correction: a row moves the wall clock alone by stepMs (ManualClock::setNowMs) in the
// middle of a slide, a countdown or a sound, and expects what it expects with the clock left
// alone.
struct ClockSetting {
    const char* name;
    qint64 stepMs;

    // Left alone, an hour and 1.7 s back, and as much forward.
    static const std::vector<ClockSetting>& all();
};

void PrintTo(const ClockSetting& setting, std::ostream* out);

}  // namespace krtest

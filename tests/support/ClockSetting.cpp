#include "ClockSetting.h"

namespace krtest {

const std::vector<ClockSetting>& ClockSetting::all() {
    // An hour and a bit: no whole number of the periods the app keeps (a ring's four seconds,
    // a second of a countdown, a picture's frames), so a period read off the wall clock shows
    // the step in both directions instead of landing back on the same phase.
    constexpr qint64 kStepMs = 3600 * 1000 + 1700;
    static const std::vector<ClockSetting> settings = {
        {"LeftAlone", 0}, {"AnHourAndABitBack", -kStepMs}, {"AnHourAndABitForward", kStepMs}};
    return settings;
}

void PrintTo(const ClockSetting& setting, std::ostream* out) {
    *out << setting.name;
}

}  // namespace krtest

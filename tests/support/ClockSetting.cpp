#include "ClockSetting.h"

namespace krtest {

const std::vector<ClockSetting>& ClockSetting::all() {
    constexpr qint64 kHourMs = 3600 * 1000;
    static const std::vector<ClockSetting> settings = {
        {"LeftAlone", 0}, {"AnHourBack", -kHourMs}, {"AnHourForward", kHourMs}};
    return settings;
}

void PrintTo(const ClockSetting& setting, std::ostream* out) {
    *out << setting.name;
}

}  // namespace krtest

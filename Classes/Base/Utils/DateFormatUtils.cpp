/*
 * Builds six formatters together on the first call of sharedInstance and hands out that one
 * constant object afterwards. The device zone is read during that construction and kept by each
 * formatter that uses it.
 */
#include "DateFormatUtils.h"

// The Z in the first pattern is quoted, so it is plain text; the UTC meaning comes from the zone
// argument.
DateFormatUtils::DateFormatUtils()
    : first_(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'.'SSS'Z'"), QTimeZone::utc()),
      second_(QStringLiteral("yyyy-MM-dd HH:mm:ss"), DateFormatter::deviceTimeZone()),
      third_(QStringLiteral("yyyy-MM-dd"), DateFormatter::deviceTimeZone()),
      fourth_(QStringLiteral("MM-dd HH:mm"), DateFormatter::deviceTimeZone()),
      fifth_(QStringLiteral("yy/MM/dd"), DateFormatter::deviceTimeZone()),
      sixth_(QStringLiteral("HH:mm"), DateFormatter::deviceTimeZone()) {}

const DateFormatUtils& DateFormatUtils::sharedInstance() {
    // A function-local static: made once, safely, on first use.
    static const DateFormatUtils instance;
    return instance;
}

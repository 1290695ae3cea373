#pragma once

#include "DateFormatter.h"

// The shared date formatters, made once on first use and never changed afterwards, so
// callers may use them directly.
class DateFormatUtils {
public:
    static const DateFormatUtils& sharedInstance();

    // "yyyy-MM-dd'T'HH:mm:ss'.'SSS'Z'" in UTC.
    const DateFormatter& firstDateFormatter() const { return first_; }
    // "yyyy-MM-dd HH:mm:ss", device zone.
    const DateFormatter& secondDateFormatter() const { return second_; }
    // "yyyy-MM-dd", device zone.
    const DateFormatter& thirdDateFormatter() const { return third_; }
    // "MM-dd HH:mm", device zone.
    const DateFormatter& fourthDateFormatter() const { return fourth_; }
    // "yy/MM/dd", device zone.
    const DateFormatter& fifthDateFormatter() const { return fifth_; }
    // "HH:mm", device zone.
    const DateFormatter& sixthDateFormatter() const { return sixth_; }

private:
    DateFormatUtils();

    DateFormatter first_;
    DateFormatter second_;
    DateFormatter third_;
    DateFormatter fourth_;
    DateFormatter fifth_;
    DateFormatter sixth_;
};

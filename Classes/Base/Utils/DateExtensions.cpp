/*
 * Calendar arithmetic and relative-time texts for moments. Any QDateTime may come in, whatever its
 * zone: the methods that need calendar fields first convert it to the device zone, and the text
 * and parse methods build a formatter for that zone on each call. The week methods rest on
 * dayOfWeek and addDay, and work on the moment itself.
 */
#include "DateExtensions.h"

#include "DateFormatter.h"

#include "Clock/Clock.h"

#include <cmath>

namespace {

QDateTime inDeviceZone(const QDateTime& date) {
    return date.toTimeZone(DateFormatter::deviceTimeZone());
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QDateTime DateExtensions::dateFromString(const QString& text, const QString& pattern) {
    return DateFormatter(pattern, DateFormatter::deviceTimeZone()).dateFromString(text);
}

QString DateExtensions::stringWithFormat(const QDateTime& date, const QString& pattern) {
    return DateFormatter(pattern, DateFormatter::deviceTimeZone()).stringFromDate(date);
}

QString DateExtensions::stringFromDate(const QDateTime& date, const QString& pattern) {
    return stringWithFormat(date, pattern);
}

int DateExtensions::dayOfWeek(const QDateTime& date) {
    // Month offsets for a weekday sum taken modulo 7. January and February count as part of the
    // year before, so that a leap day falls at the end of the counted year. 2016-05-02 gives 2016
    // + 504 - 20 + 5 + 0 + 2 = 2507, and 2507 % 7 is 1, a Monday.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const QDate d = inDeviceZone(date).date();
    int y = d.year();
    if (d.month() < 3) {
        y -= 1;
    }
    const int w = (y + y / 4 - y / 100 + y / 400 + t[d.month() - 1] + d.day()) % 7;
    // The sum gives 0 for Sunday, which the week methods need as 7, the last day.
    return w == 0 ? 7 : w;
}

int DateExtensions::monthOfDay(const QDateTime& date) {
    const QDate d = inDeviceZone(date).date();
    switch (d.month()) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return QDate::isLeapYear(d.year()) ? 29 : 28;
        default:
            return 31;
    }
}

QDateTime DateExtensions::beginningOfWeek(const QDateTime& date) {
    // Monday moves by 0 days, Wednesday (3) by -2 and Sunday (7) by -6.
    return addDay(date, 1 - dayOfWeek(date));
}

QDateTime DateExtensions::endOfWeek(const QDateTime& date) {
    const int day = dayOfWeek(date);
    return day == 7 ? date : addDay(date, 7 - day);
}

QDateTime DateExtensions::addDay(const QDateTime& date, qint64 n) {
    return date.addSecs(n * 86400);
}

QString DateExtensions::dateToTW(const QDateTime& date, const QString& pattern) {
    const QString text = stringWithFormat(date, pattern);
    // Cuts the first four characters whatever they are, so the pattern must begin with a
    // four-digit year.
    return QString::number(inDeviceZone(date).date().year() - 1911) + text.mid(4);
}

QString DateExtensions::stringWithNowDate(const QDateTime& date, const QDateTime& now) {
    const qint64 nowMs = now.isValid() ? now.toMSecsSinceEpoch() : clk::nowMs();
    const double nowSeconds = std::trunc(nowMs / 1000.0);
    // Whole seconds, cut towards zero: 89.5 becomes 89 and reads as 1 minute. A future date gives
    // zero or less, which the minimum of 1 below catches.
    const auto d = static_cast<qint64>(std::trunc(nowSeconds - date.toMSecsSinceEpoch() / 1000.0));
    if (d <= 3599) {
        return QStringLiteral("%1 分钟").arg(qMax<qint64>(1, d / 60));
    }
    if (d < 86400) {
        return QStringLiteral("%1 小时前").arg(d / 3600);
    }
    if (d < 2592000) {
        return QStringLiteral("%1 天前").arg(d / 86400);
    }
    const QDate day = inDeviceZone(date).date();
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QString DateExtensions::stringWithFormDate(const QDateTime& date) {
    const QDateTime local = inDeviceZone(date);
    return QStringLiteral("%1日 %2:%3")
        .arg(local.date().day())
        .arg(twoDigits(local.time().hour()), twoDigits(local.time().minute()));
}

QString DateExtensions::stringWithComponentDate(const QDateTime& date) {
    const QDateTime local = inDeviceZone(date);
    return twoDigits(local.time().hour()) + QLatin1Char(':') + twoDigits(local.time().minute());
}

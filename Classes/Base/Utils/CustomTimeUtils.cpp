#include "CustomTimeUtils.h"

#include "DateFormatUtils.h"
#include "KRValue.h"

#include "Clock/Clock.h"

#include <cmath>

namespace {

// Whole milliseconds of a number; beyond any date (or not a number) reads as 0, as an
// unreadable moment does, instead of overflowing.
qint64 wholeMs(double ms) {
    constexpr double kLimit = 8.64e15;  // 100 million days either side of 1970
    return std::isfinite(ms) && std::fabs(ms) <= kLimit ? static_cast<qint64>(ms) : 0;
}

QDateTime momentOfMs(double ms) {
    return QDateTime::fromMSecsSinceEpoch(wholeMs(ms), QTimeZone::utc());
}

QDate today() {
    return QDateTime::fromMSecsSinceEpoch(clk::nowMs(), DateFormatter::deviceTimeZone()).date();
}

// The calendar day of a "yyyy-MM-dd HH:mm:ss" text in the device zone; invalid when
// unreadable.
QDate dayOfSecondText(const QString& text) {
    const DateFormatter& second = DateFormatUtils::sharedInstance().secondDateFormatter();
    const QDateTime moment = second.dateFromString(text);
    return moment.isValid() ? moment.toTimeZone(second.timeZone()).date() : QDate();
}

// Milliseconds since 1970 of a text read by a formatter; 0 when unreadable.
qint64 msOf(const DateFormatter& formatter, const QString& text) {
    const QDateTime moment = formatter.dateFromString(text);
    return moment.isValid() ? moment.toMSecsSinceEpoch() : 0;
}

// Seconds from the moment of a first-formatter text to now.
double secondsAgo(const QString& text) {
    return (clk::nowMs() - msOf(DateFormatUtils::sharedInstance().firstDateFormatter(), text)) /
           1000.0;
}

// A count of units written as the relative texts always have been: rounded to six
// decimals by "%f", then cut to its whole part.
QString wholeCount(double n) {
    return QString::asprintf("%f", n).chopped(7);
}

}  // namespace

QString CustomTimeUtils::parseTimeInterToTime(const QJsonValue& ms) {
    const qint64 seconds = wholeMs(KRValue::doubleValue(ms)) / 1000;
    return DateFormatUtils::sharedInstance().fourthDateFormatter().stringFromDate(
        momentOfMs(seconds * 1000.0));
}

QString CustomTimeUtils::getRecordTimeWithTimeInter(const QJsonValue& ms) {
    const DateFormatUtils& formats = DateFormatUtils::sharedInstance();
    const QDateTime moment = momentOfMs(KRValue::doubleValue(ms));
    // The day tests read the written text back, so they see whole seconds.
    const QString text = formats.secondDateFormatter().stringFromDate(moment);
    if (judgeTimeIsLastDay(text)) {
        return QStringLiteral("昨天");
    }
    if (judgeTimeIsToDay(text)) {
        return formats.sixthDateFormatter().stringFromDate(moment);
    }
    return formats.fifthDateFormatter().stringFromDate(moment);
}

bool CustomTimeUtils::judgeTimeIsToDay(const QString& text) {
    return dayOfSecondText(text) == today();
}

bool CustomTimeUtils::judgeTimeIsLastDay(const QString& text) {
    return dayOfSecondText(text) == today().addDays(-1);
}

QString CustomTimeUtils::nowDateString() {
    return DateFormatUtils::sharedInstance().secondDateFormatter().stringFromDate(
        momentOfMs(clk::nowMs()));
}

QString CustomTimeUtils::intervalSinceNow(const QString& text) {
    struct Row {
        double below;
        double unit;
        const char16_t* suffix;
    };
    static const Row rows[] = {
        {3600, 60, u"分钟前"},
        {86400, 3600, u"小时前"},
        {2592000, 86400, u"天前"},
        {31536000, 2592000, u"月前"},
    };
    const double s = secondsAgo(text);
    if (s < 60) {
        return QStringLiteral("刚刚");
    }
    for (const Row& row : rows) {
        if (s < row.below) {
            return wholeCount(s / row.unit) + QString::fromUtf16(row.suffix);
        }
    }
    return wholeCount(s / 31536000) + QStringLiteral("年前");
}

QString CustomTimeUtils::changeSecondsToDate(double seconds) {
    const QString text = DateFormatUtils::sharedInstance().firstDateFormatter().stringFromDate(
        momentOfMs(seconds * 1000.0));
    return intervalSinceNow(text);
}

bool CustomTimeUtils::judgeWithinOneHour(const QString& text) {
    return secondsAgo(text) < 3600;
}

bool CustomTimeUtils::judgeTimeSinceNow(const QString& text) {
    return secondsAgo(text) / 86400 <= 2;
}

int CustomTimeUtils::compareOneDay(const QString& one, const QString& another) {
    const DateFormatter& second = DateFormatUtils::sharedInstance().secondDateFormatter();
    const qint64 a = msOf(second, one);
    const qint64 b = msOf(second, another);
    return a > b ? 1 : (a < b ? -1 : 0);
}

/*
 * Checks how moments are turned into display texts and day or age tests, with the clock set by
 * hand so that "now" is the same on each run. Each clock-dependent test opens a clock scope before
 * it calls the code, since the results are relative to that moment. Calendar-day cases build their
 * moments in the local zone, while the relative texts start from a fixed UTC moment. Unreadable
 * input is covered as well: it falls back to the 1970 epoch or to a plain false, and in
 * comparisons it sorts before a real date.
 */
#include "Base/Utils/CustomTimeUtils.h"

#include "Clock/ManualClock.h"

#include <gtest/gtest.h>

namespace {

// Reads the fields as local wall-clock time, so the day boundaries in the cases fall at local
// midnight in whatever zone the tests run.
qint64 localMs(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)).toMSecsSinceEpoch();
}

// 2016-05-02T10:00:00.000Z
constexpr qint64 kUtcNow = 1462183200000;

}  // namespace

TEST(CustomTimeUtils, RecordTimeIsYesterdayTimeOfDayOrDate) {
    struct Case {
        const char* name;
        qint64 now;
        QJsonValue ms;
        QString text;
    } cases[] = {
        {"23:59 of the day before", localMs(2026, 3, 2, 9, 30), localMs(2026, 3, 1, 23, 59),
         "昨天"},
        {"start of the day before", localMs(2026, 3, 2, 9, 30), localMs(2026, 3, 1, 0, 0), "昨天"},
        {"last day of the month before, on the first", localMs(2026, 3, 1, 10, 0),
         localMs(2026, 2, 28, 12, 0), "昨天"},
        {"last day of the year before", localMs(2026, 1, 1, 0, 1), localMs(2025, 12, 31, 23, 0),
         "昨天"},
        {"today five past midnight", localMs(2026, 3, 2, 9, 30), localMs(2026, 3, 2, 0, 5),
         "00:05"},
        {"later today", localMs(2026, 3, 2, 9, 30), localMs(2026, 3, 2, 23, 59, 59, 999), "23:59"},
        {"three days ago", localMs(2026, 3, 2, 9, 30), localMs(2026, 2, 27, 9, 30), "26/02/27"},
        {"tomorrow", localMs(2026, 3, 2, 9, 30), localMs(2026, 3, 3, 8, 0), "26/03/03"},
        {"numeric text", localMs(2026, 3, 2, 9, 30), QString::number(localMs(2026, 3, 2, 8, 15)),
         "08:15"},
        {"text with a leading number", localMs(2026, 3, 2, 9, 30),
         QString::number(localMs(2026, 3, 2, 8, 15)) + "ms", "08:15"},
    };
    for (const Case& c : cases) {
        // Each case has its own now, and the scope has to exist before the call. "Yesterday" goes
        // by calendar day and not by 24 hours: at 09:30 on 2 March, 00:00 on 1 March is 33.5 hours
        // back and still counts.
        clk::ManualClockScope scope(c.now);
        EXPECT_EQ(CustomTimeUtils::getRecordTimeWithTimeInter(c.ms), c.text) << c.name;
    }

    clk::ManualClockScope scope(localMs(2026, 3, 2, 9, 30));
    // Unreadable values are read as 0 ms. The expected text is computed because the epoch's local
    // date depends on the zone: 70/01/01 in UTC, but 69/12/31 west of it.
    const QString epoch = QDateTime::fromMSecsSinceEpoch(0).toString(QStringLiteral("yy/MM/dd"));
    // The three kinds of unreadable value are text without a leading number, null, and a number
    // too large for a double.
    for (const QJsonValue& unreadable :
         {QJsonValue(QStringLiteral("abc")), QJsonValue(), QJsonValue(QStringLiteral("1e400"))}) {
        EXPECT_EQ(CustomTimeUtils::getRecordTimeWithTimeInter(unreadable), epoch);
    }
}

TEST(CustomTimeUtils, DayTestsAndNowText) {
    // The first of March makes the day before fall in another month; 2026 is no leap year, so that
    // day is 28 February.
    clk::ManualClockScope scope(localMs(2026, 3, 1, 10, 0));
    EXPECT_EQ(CustomTimeUtils::nowDateString(), QStringLiteral("2026-03-01 10:00:00"));
    struct Case {
        QString text;
        bool today;
        bool lastDay;
    } cases[] = {
        {"2026-03-01 00:00:00", true, false},  {"2026-03-01 23:59:59", true, false},
        {"2026-02-28 23:59:59", false, true},  {"2026-02-28 00:00:00", false, true},
        {"2026-02-27 23:59:59", false, false}, {"2025-03-01 10:00:00", false, false},
        {"not a date", false, false},
    };
    for (const Case& c : cases) {
        // Both tests run on each text, so a day can't pass as today and yesterday at once. The
        // same month and day of 2025 fails both, which shows that the year is compared, and text
        // that is no date also gives false.
        EXPECT_EQ(CustomTimeUtils::judgeTimeIsToDay(c.text), c.today) << c.text.toStdString();
        EXPECT_EQ(CustomTimeUtils::judgeTimeIsLastDay(c.text), c.lastDay) << c.text.toStdString();
    }
}

TEST(CustomTimeUtils, MessageTimeUsesWholeSeconds) {
    clk::ManualClockScope scope;
    EXPECT_EQ(CustomTimeUtils::parseTimeInterToTime(1999),
              CustomTimeUtils::parseTimeInterToTime(1000));
    EXPECT_NE(CustomTimeUtils::parseTimeInterToTime(1999),
              CustomTimeUtils::parseTimeInterToTime(60000));
    // Milliseconds are dropped and not rounded: 09:05:59.999 rounded to the nearest second would
    // show 09:06.
    EXPECT_EQ(CustomTimeUtils::parseTimeInterToTime(localMs(2016, 5, 2, 9, 5, 59, 999)),
              QStringLiteral("05-02 09:05"));
    // The same moment may arrive as decimal text instead of a number.
    EXPECT_EQ(
        CustomTimeUtils::parseTimeInterToTime(QString::number(localMs(2016, 12, 31, 23, 59, 0, 1))),
        QStringLiteral("12-31 23:59"));
}

TEST(CustomTimeUtils, RelativeTextsSinceAUtcMoment) {
    clk::ManualClockScope scope(kUtcNow);
    struct Case {
        const char* text;
        QString relative;
        bool withinOneHour;
        bool withinTwoDays;
    } cases[] = {
        {"2016-05-02T09:59:01.000Z", "刚刚", true, true},      // 59 s
        {"2016-05-02T09:58:59.000Z", "1分钟前", true, true},   // 61 s
        {"2016-05-02T09:58:00.001Z", "1分钟前", true, true},   // 119.999 s
        {"2016-05-02T09:00:01.000Z", "59分钟前", true, true},  // 3599 s
        {"2016-05-02T09:00:00.000Z", "1小时前", false, true},  // 3600 s
        {"2016-05-02T10:00:30.000Z", "刚刚", true, true},      // future
        {"2016-04-30T10:00:00.000Z", "2天前", false, true},    // exactly two days
        {"2016-04-30T09:59:59.000Z", "2天前", false, false},   // a second more
        {"2016-03-18T10:00:00.000Z", "1月前", false, false},   // 45 days
        {"2015-03-29T10:00:00.000Z", "1年前", false, false},   // 400 days
        {"garbage", "46年前", false, false},                   // read as 1970
    };
    // Units are cut down, not rounded: 119.999 s is still one minute and 3599 s is 59 minutes. The
    // one-hour limit excludes 3600 s, whereas the two-day limit includes exactly 172,800 s. A
    // moment in the future counts as just now and passes both limits.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CustomTimeUtils::intervalSinceNow(text), c.relative) << c.text;
        EXPECT_EQ(CustomTimeUtils::judgeWithinOneHour(text), c.withinOneHour) << c.text;
        EXPECT_EQ(CustomTimeUtils::judgeTimeSinceNow(text), c.withinTwoDays) << c.text;
    }
    // This one takes seconds since the epoch, not milliseconds, hence the division by 1000. 7200 s
    // back is two hours.
    EXPECT_EQ(CustomTimeUtils::changeSecondsToDate(kUtcNow / 1000 - 7200),
              QStringLiteral("2小时前"));
    EXPECT_EQ(CustomTimeUtils::changeSecondsToDate(kUtcNow / 1000 + 5), QStringLiteral("刚刚"));
}

TEST(CustomTimeUtils, CompareTwoDays) {
    struct Case {
        const char* one;
        const char* another;
        int order;
    } cases[] = {
        {"2016-05-02 10:00:01", "2016-05-02 10:00:00", 1},
        {"2016-05-02 10:00:00", "2016-05-03 00:00:00", -1},
        {"2016-05-02 10:00:00", "2016-05-02 10:00:00", 0},
        {"not a date", "2016-05-02 10:00:00", -1},
        {"not a date", "nor this", 0},
    };
    // Only the sign of the order is given. Unreadable text sorts before the 2016 date, and two
    // unreadable texts are equal.
    for (const Case& c : cases) {
        EXPECT_EQ(CustomTimeUtils::compareOneDay(c.one, c.another), c.order)
            << c.one << " vs " << c.another;
    }
}

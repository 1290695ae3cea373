/*
 * Checks date formatting, parsing, calendar arithmetic and relative texts, both through the static
 * helpers and through the shared formatters. Dates are built in the local zone, and where a result
 * depends on the zone or the locale the expected text is computed with Qt instead of written out.
 * Most relative texts are measured against a reference passed in; the form without one takes now
 * from the clock, so a clock scope is opened before that call.
 */
#include "Base/Utils/DateExtensions.h"
#include "Base/Utils/DateFormatUtils.h"

#include "Clock/ManualClock.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace {

// The default time of 10:30 lets cases that only care about the date leave the time out.
QDateTime local(int y, int mo, int d, int h = 10, int mi = 30, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

}  // namespace

TEST(DateExtensions, PatternsWriteAndReadInTheDeviceZone) {
    struct Case {
        const char* pattern;
        QDateTime date;
        QString text;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", local(2016, 5, 2, 9, 5, 7), "2016-05-02 09:05:07"},
        {"yy/MM/dd", local(2016, 5, 2), "16/05/02"},
        {"M-d H:m", local(2016, 5, 2, 9, 5), "5-2 9:5"},
        // The request time text: 12-hour clock without a marker, milliseconds.
        {"hhmmssSSS", local(2016, 5, 2, 15, 15, 42, 123), "031542123"},
        {"hhmmssSSS", local(2016, 5, 2, 0, 1, 2, 3), "120102003"},
        {"yyyy'年'MM'月'dd'日'", local(2016, 5, 2), "2016年05月02日"},
        {"HH 'o''clock'", local(2016, 5, 2, 9, 0), "09 o'clock"},
    };
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        // Both writers must agree on each pattern. In the 12-hour patterns midnight is written as
        // 12, so 00:01:02.003 becomes 12 01 02 003. Quoted parts are copied as they are, and a
        // doubled quote inside them gives one quote.
        EXPECT_EQ(DateExtensions::stringWithFormat(c.date, pattern), c.text) << c.pattern;
        EXPECT_EQ(DateExtensions::stringFromDate(c.date, pattern), c.text) << c.pattern;
    }
    EXPECT_EQ(DateExtensions::dateFromString(QStringLiteral("2016-05-02 09:05:07"),
                                             QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              local(2016, 5, 2, 9, 5, 7));
    // The day-half marker comes from the current locale, so the expected text asks QLocale for it.
    EXPECT_EQ(DateExtensions::stringWithFormat(local(2016, 5, 2, 13, 5), QStringLiteral("h:mm a")),
              QStringLiteral("1:05 ") + QLocale().pmText());
    // Separators must match the pattern; a mismatch gives an invalid date and not a partial
    // reading.
    EXPECT_FALSE(
        DateExtensions::dateFromString(QStringLiteral("2016/05/02"), QStringLiteral("yyyy-MM-dd"))
            .isValid());
    // An invalid date is written as empty text.
    EXPECT_EQ(DateExtensions::stringWithFormat(QDateTime(), QStringLiteral("yyyy")),
              QStringLiteral(""));
}

TEST(DateExtensions, SharedFormattersAndTheirZones) {
    const DateFormatUtils& f = DateFormatUtils::sharedInstance();
    // Compares addresses: repeated calls must return the same object.
    EXPECT_EQ(&f, &DateFormatUtils::sharedInstance());
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1462183200123, QTimeZone::utc());
    // The first formatter works in UTC and keeps the milliseconds, so writing and reading give
    // back the same moment. The others below write local time.
    EXPECT_EQ(f.firstDateFormatter().stringFromDate(moment),
              QStringLiteral("2016-05-02T10:00:00.123Z"));
    EXPECT_EQ(f.firstDateFormatter().dateFromString(QStringLiteral("2016-05-02T10:00:00.123Z")),
              moment);
    // The expected texts are made from the local wall clock by Qt itself, so the cases hold in any
    // zone.
    const QDateTime wall = moment.toLocalTime();
    struct Case {
        const DateFormatter& formatter;
        QString qtFormat;  // the same text from the local wall clock
    } cases[] = {
        {f.secondDateFormatter(), "yyyy-MM-dd HH:mm:ss"},
        {f.thirdDateFormatter(), "yyyy-MM-dd"},
        {f.fourthDateFormatter(), "MM-dd HH:mm"},
        {f.fifthDateFormatter(), "yy/MM/dd"},
        {f.sixthDateFormatter(), "HH:mm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.formatter.stringFromDate(moment), wall.toString(c.qtFormat))
            << c.formatter.pattern().toStdString();
    }
}

TEST(DateExtensions, WeekAndMonthArithmetic) {
    // Day of the week against the calendar's own answer across leap years and centuries.
    for (QDate d(1899, 12, 1); d < QDate(2001, 3, 31); d = d.addDays(7 * 31 + 3)) {
        // Each step is 220 days, which moves the weekday on by three. As 3 and 7 share no factor,
        // seven steps in a row visit all seven weekdays. The range takes in 1900, which is no leap
        // year, and 2000, which is one. Monday is 1 and Sunday 7, as in QDate.
        EXPECT_EQ(DateExtensions::dayOfWeek(QDateTime(d, QTime(12, 0))), d.dayOfWeek())
            << d.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(DateExtensions::dayOfWeek(local(2016, 5, 2)), 1);
    EXPECT_EQ(DateExtensions::dayOfWeek(local(2016, 5, 8)), 7);

    struct Month {
        int year;
        int month;
        int days;
    } months[] = {{1900, 2, 28}, {2000, 2, 29},  {2016, 2, 29}, {2015, 2, 28},
                  {2016, 4, 30}, {2016, 11, 30}, {2016, 1, 31}, {2016, 12, 31}};
    for (const Month& m : months) {
        // Gives the number of days in the month of the date. February 1900 has 28 because
        // centuries are leap years only when divisible by 400; February 2000 has 29.
        EXPECT_EQ(DateExtensions::monthOfDay(local(m.year, m.month, 15)), m.days)
            << m.year << "-" << m.month;
    }

    struct Week {
        QDateTime date;
        QDateTime monday;
        QDateTime sunday;
    } weeks[] = {
        {local(2016, 5, 4, 10, 30), local(2016, 5, 2, 10, 30), local(2016, 5, 8, 10, 30)},
        {local(2016, 5, 2, 0, 0), local(2016, 5, 2, 0, 0), local(2016, 5, 8, 0, 0)},
        {local(2016, 5, 8, 23, 59), local(2016, 5, 2, 23, 59), local(2016, 5, 8, 23, 59)},
        {local(2016, 3, 1, 8, 0), local(2016, 2, 29, 8, 0), local(2016, 3, 6, 8, 0)},
    };
    for (const Week& w : weeks) {
        // Weeks run from Monday to Sunday and the time of day is kept. Sunday 8 May therefore
        // belongs to the week of 2 May, and Tuesday 1 March 2016 goes back to 29 February.
        EXPECT_EQ(DateExtensions::beginningOfWeek(w.date), w.monday);
        EXPECT_EQ(DateExtensions::endOfWeek(w.date), w.sunday);
    }
    EXPECT_EQ(DateExtensions::addDay(local(2016, 5, 2), -3), local(2016, 4, 29));
    // The year is counted from 1911: 2016 - 1911 = 105.
    EXPECT_EQ(DateExtensions::dateToTW(local(2016, 5, 2), QStringLiteral("yyyy-MM-dd")),
              QStringLiteral("105-05-02"));
}

TEST(DateExtensions, RelativeTextAgainstAReference) {
    const QDateTime now = local(2016, 5, 2, 12, 0);
    struct Case {
        const char* name;
        qint64 secondsBefore;
        QString text;
    } cases[] = {
        {"30 s is at least a minute", 30, "1 分钟"},
        {"a future date too", -600, "1 分钟"},
        {"3599 s", 3599, "59 分钟"},
        {"3600 s", 3600, "1 小时前"},
        {"7200 s", 7200, "2 小时前"},
        {"86400 s", 86400, "1 天前"},
        {"just under 30 days", 2591999, "29 天前"},
        {"exactly 30 days gives the date", 2592000, "2016-4-2"},
    };
    for (const Case& c : cases) {
        // Positive seconds lie in the past, so -600 puts the date ten minutes after the reference.
        // Units are cut down: 2,591,999 s is one second short of 30 days and still gives 29. From
        // 2,592,000 s on the text is the date itself, without leading zeros.
        const QDateTime date = now.addSecs(-c.secondsBefore);
        EXPECT_EQ(DateExtensions::stringWithNowDate(date, now), c.text) << c.name;
    }
    // The reference is cut to whole seconds first, then the difference.
    EXPECT_EQ(DateExtensions::stringWithNowDate(now.addSecs(-3600), now.addMSecs(900)),
              QStringLiteral("1 小时前"));
    // 3599.5 s must not be rounded up to 3600, which would read as one hour.
    EXPECT_EQ(DateExtensions::stringWithNowDate(now.addMSecs(-3599500), now),
              QStringLiteral("59 分钟"));

    // Without a reference argument the text is measured from the clock, which has to be set first.
    clk::ManualClockScope scope(now.toMSecsSinceEpoch());
    EXPECT_EQ(DateExtensions::stringWithNowDate(now.addSecs(-7200)), QStringLiteral("2 小时前"));

    // The day has no leading zero, while the hour and minute have two digits.
    EXPECT_EQ(DateExtensions::stringWithFormDate(local(2016, 5, 2, 9, 5)),
              QStringLiteral("2日 09:05"));
    EXPECT_EQ(DateExtensions::stringWithFormDate(local(2016, 5, 21, 19, 45)),
              QStringLiteral("21日 19:45"));
    EXPECT_EQ(DateExtensions::stringWithComponentDate(local(2016, 5, 2, 0, 7)),
              QStringLiteral("00:07"));
}

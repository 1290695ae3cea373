#pragma once

#include <QDateTime>
#include <QString>

// Operations the app reads as if they belonged to every date. Calendar fields (year,
// month, day, hour, minute, day of the week) are those of the device zone.
class DateExtensions {
public:
    // The moment a text gives with a pattern; invalid when it does not read. Read in the
    // device zone, as stringWithFormat writes, so wall-clock digits survive a round trip.
    static QDateTime dateFromString(const QString& text, const QString& pattern);
    // The date written with a pattern in the device zone.
    static QString stringWithFormat(const QDateTime& date, const QString& pattern);
    static QString stringFromDate(const QDateTime& date, const QString& pattern);

    // 1 for Monday to 7 for Sunday.
    static int dayOfWeek(const QDateTime& date);
    // The number of days of the date's month.
    static int monthOfDay(const QDateTime& date);
    // The same time of day on the Monday / the Sunday of the date's week.
    static QDateTime beginningOfWeek(const QDateTime& date);
    static QDateTime endOfWeek(const QDateTime& date);
    // The date plus n times 86400 seconds.
    static QDateTime addDay(const QDateTime& date, qint64 n);
    // stringWithFormat with the leading four-digit year replaced by the year counted from
    // 1911 ("2016-05-02" -> "105-05-02" for a pattern beginning with "yyyy").
    static QString dateToTW(const QDateTime& date, const QString& pattern);

    // How long before now (the clock's, when now is invalid) the date lies: "N 分钟" (at
    // least 1, the future included), "N 小时前", "N 天前", and from 30 days on the date
    // as "year-month-day" without leading zeros.
    static QString stringWithNowDate(const QDateTime& date, const QDateTime& now = QDateTime());
    // "2日 09:05": day of the month without, hour and minute with a leading zero.
    static QString stringWithFormDate(const QDateTime& date);
    // "09:05".
    static QString stringWithComponentDate(const QDateTime& date);
};

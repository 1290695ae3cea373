#pragma once

#include <QJsonValue>
#include <QString>

// Texts of moments for lists and records. A moment "ms" is milliseconds since 1970 as a
// number or a numeric text (a value that does not begin with a number reads as 0). "Now"
// is the clock layer's.
class CustomTimeUtils {
public:
    // "MM-dd HH:mm" in the device zone, of whole seconds (1999 ms reads as 1 s).
    static QString parseTimeInterToTime(const QJsonValue& ms);
    // "昨天" for the day before today, "HH:mm" for today, "yy/MM/dd" for any other day.
    static QString getRecordTimeWithTimeInter(const QJsonValue& ms);
    // For a "yyyy-MM-dd HH:mm:ss" text: the moment falls on today / on the day before.
    static bool judgeTimeIsToDay(const QString& text);
    static bool judgeTimeIsLastDay(const QString& text);
    // Now as "yyyy-MM-dd HH:mm:ss".
    static QString nowDateString();

    // For a "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'" text (UTC): how long ago, as "刚刚", "N分钟前",
    // "N小时前", "N天前", "N月前" or "N年前". A future moment is "刚刚"; an unreadable text
    // counts as 1970-01-01 00:00 UTC.
    static QString intervalSinceNow(const QString& text);
    // The same text for a moment in seconds since 1970.
    static QString changeSecondsToDate(double seconds);
    // Less than an hour ago (or in the future).
    static bool judgeWithinOneHour(const QString& text);
    // At most two days ago (or in the future).
    static bool judgeTimeSinceNow(const QString& text);

    // Of two "yyyy-MM-dd HH:mm:ss" texts: 1 when the first is later, -1 when earlier, 0 when
    // equal. An unreadable text counts as 1970-01-01 00:00 UTC.
    static int compareOneDay(const QString& one, const QString& another);
};

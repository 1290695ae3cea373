#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// Reads stored and received values the way the service means them: a number and its decimal
// text are interchangeable.
class KRValue {
public:
    // A number truncated toward zero; a text by its leading integer ("12", " 12abc" -> 12,
    // "1.9" -> 1, "abc" -> 0); true as 1; anything else 0. Past the 64-bit range it is the
    // nearest end of the range, for numbers and texts alike; NaN is 0.
    static qint64 integerValue(const QJsonValue& value);
    // The same of a number already read: truncated toward zero, held within the 64-bit range,
    // NaN as 0.
    static qint64 integerOfDouble(double number);
    // integerValue held within the range of an int, for the places that keep one.
    static int intValue(const QJsonValue& value);
    // A number as it is; a text by its leading decimal number ("4.85", "2.5kg" -> 2.5,
    // "abc" -> 0); true as 1; anything else 0.
    static double doubleValue(const QJsonValue& value);
    // A number when not 0; a text starting (after blanks) with Y, y, T, t or, past a sign and
    // zeros, a digit 1-9; true itself; anything else false.
    static bool boolValue(const QJsonValue& value);
    // A text as it is, a number as the service prints it, no value (a null text) for
    // anything else.
    static QString textValue(const QJsonValue& value);
    // The dictionaries of a received list, in order. An element of any other kind (null, a
    // number, a text, a list, true) is no record: it is left out rather than read as an
    // empty one. Anything but a list has none.
    static QList<QJsonObject> dictionariesOf(const QJsonValue& list);
};

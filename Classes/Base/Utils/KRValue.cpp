#include "KRValue.h"

#include "Network/KRNumberText.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace krvalue {

// Blanks as C's isspace counts them in the "C" locale: space, \t, \n, \v, \f, \r.
bool isBlank(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Index of the first character past the blanks at the start.
qsizetype pastBlanks(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    return i;
}

qsizetype pastDigits(QStringView text, qsizetype i) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

// The leading decimal number of a text, after blanks: a sign, digits and, with a fraction,
// "digits[.digits]" or ".digits" with an optional exponent. Empty when the text starts with
// none.
QStringView leadingNumber(QStringView text, bool fraction) {
    const qsizetype start = pastBlanks(text);
    qsizetype i = start;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    const qsizetype mantissa = i;
    i = pastDigits(text, i);
    const bool whole = i > mantissa;
    if (fraction && i < text.size() && text[i] == u'.') {
        const qsizetype end = pastDigits(text, i + 1);
        if (whole || end > i + 1) {
            i = end;
        }
    }
    if (i == mantissa) {
        return {};
    }
    if (fraction && i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype e = i + 1;
        if (e < text.size() && (text[e] == u'+' || text[e] == u'-')) {
            ++e;
        }
        const qsizetype end = pastDigits(text, e);
        if (end > e) {
            i = end;
        }
    }
    return text.sliced(start, i - start);
}

}  // namespace krvalue

qint64 KRValue::integerValue(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool() ? 1 : 0;
        case QJsonValue::Double: {
            const double d = value.toDouble();
            // Whole numbers held exactly (past the 53 bits of a double too) come as they are.
            // NaN is kept from Qt's conversion, which casts it.
            if (!std::isnan(d)) {
                const qint64 whole = value.toInteger(std::numeric_limits<qint64>::min());
                if (whole != std::numeric_limits<qint64>::min()) {
                    return whole;
                }
            }
            return integerOfDouble(d);
        }
        case QJsonValue::String: {
            const QString text = value.toString();
            const QStringView digits = krvalue::leadingNumber(text, false);
            bool ok = false;
            const qint64 n = digits.toLongLong(&ok);
            if (ok || digits.isEmpty()) {
                return n;
            }
            // Digits past the range: the end of the range on their side.
            return digits.startsWith(u'-') ? std::numeric_limits<qint64>::min()
                                           : std::numeric_limits<qint64>::max();
        }
        default:
            return 0;
    }
}

qint64 KRValue::integerOfDouble(double number) {
    // 2^63: the first double past the top of the range; its negative is the bottom exactly.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(number)) {
        return 0;
    }
    if (number >= kTwoTo63) {
        return std::numeric_limits<qint64>::max();
    }
    if (number <= -kTwoTo63) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(number);
}

int KRValue::intValue(const QJsonValue& value) {
    return int(std::clamp<qint64>(integerValue(value), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

double KRValue::doubleValue(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool() ? 1 : 0;
        case QJsonValue::Double:
            return value.toDouble();
        case QJsonValue::String: {
            const QString text = value.toString();
            return krvalue::leadingNumber(text, true).toDouble();
        }
        default:
            return 0;
    }
}

bool KRValue::boolValue(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool();
        case QJsonValue::Double:
            return value.toDouble() != 0;
        case QJsonValue::String: {
            const QString text = value.toString();
            qsizetype i = krvalue::pastBlanks(text);
            if (i < text.size() && QStringView(u"YyTt").contains(text[i])) {
                return true;
            }
            if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
                ++i;
            }
            while (i < text.size() && text[i] == u'0') {
                ++i;
            }
            return i < text.size() && text[i] >= u'1' && text[i] <= u'9';
        }
        default:
            return false;
    }
}

QString KRValue::textValue(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return KRNumberText::fromDouble(value.toDouble());
    }
    return QString();
}

QList<QJsonObject> KRValue::dictionariesOf(const QJsonValue& list) {
    QList<QJsonObject> dictionaries;
    if (!list.isArray()) {
        return dictionaries;
    }
    const QJsonArray elements = list.toArray();
    dictionaries.reserve(elements.size());
    for (const QJsonValue& element : elements) {
        if (element.isObject()) {
            dictionaries.append(element.toObject());
        }
    }
    return dictionaries;
}

#include "KRValue.h"

#include "Network/KRNumberText.h"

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
            const qint64 whole = value.toInteger(std::numeric_limits<qint64>::min());
            if (whole != std::numeric_limits<qint64>::min()) {
                return whole;
            }
            const double d = value.toDouble();
            if (d >= 9.2e18) {
                return std::numeric_limits<qint64>::max();
            }
            return d <= -9.2e18 ? std::numeric_limits<qint64>::min() : static_cast<qint64>(d);
        }
        case QJsonValue::String: {
            bool ok = false;
            const QString text = value.toString();
            const qint64 n = krvalue::leadingNumber(text, false).toLongLong(&ok);
            return ok ? n : 0;
        }
        default:
            return 0;
    }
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

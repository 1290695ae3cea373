/*
 * Writes a QJsonObject as JSON text without spaces, appending straight to a QString.
 * writeJsonValue picks the form by type and recurses into arrays and objects, sending strings and
 * keys to writeJsonText and numbers to writeJsonNumber. Both public functions start there, one
 * with a fresh string and the other with the caller's. Members come out in QJsonObject's own
 * order, sorted by key.
 */
#include "CompactJson.h"

#include <QCborValue>
#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace core {

namespace {

void writeJsonValue(QString& out, const QJsonValue& value);

void writeJsonText(QString& out, QStringView text) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    out += u'"';
    // Start of the run not yet written. Plain characters are copied in runs, cut where an escape
    // is needed: for ab, a newline and cd, the run ab goes out, then the escape, and cd follows
    // after the loop.
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\') {
            continue;
        }
        out += text.sliced(plainFrom, i - plainFrom);
        plainFrom = i + 1;
        out += u'\\';
        switch (c) {
            case u'"':
            case u'\\':
                out += QChar(c);
                break;
            case u'\b':
                out += u'b';
                break;
            case u'\f':
                out += u'f';
                break;
            case u'\n':
                out += u'n';
                break;
            case u'\r':
                out += u'r';
                break;
            case u'\t':
                out += u't';
                break;
            default:
                // The characters left here are control characters below 0x20, so two hex digits
                // are enough: 0x1f gives 1 and f.
                out += u"u00";
                out += QChar(kHex[c >> 4]);
                out += QChar(kHex[c & 0xf]);
                break;
        }
    }
    out += text.sliced(plainFrom);
    out += u'"';
}

void writeJsonNumber(QString& out, const QJsonValue& value) {
    // A whole number is held as an integer (exact beyond the 53 bits of a double too), and
    // written with all its digits; anything else as its shortest round-trip form.
    if (QCborValue::fromJsonValue(value).isInteger()) {
        // A 64-bit integer takes at most 20 characters, sign included.
        char whole[24];
        const char* end = std::to_chars(whole, whole + sizeof whole, value.toInteger()).ptr;
        out += QLatin1StringView(whole, end - whole);
        return;
    }
    const double d = value.toDouble();
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(d)) {
        out += u"null";
        return;
    }
    // Qt writes the shortest round-trip digits in plain or exponent form, whichever is
    // shorter (plain on a tie). The same from to_chars's digits, without Qt's detour through
    // a locale.
    char sci[40];
    const char* end = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific).ptr;
    const char* e = std::find(static_cast<const char*>(sci), end, 'e');
    const bool negative = sci[0] == '-';
    // The shortest round-trip form of a double has at most 17 digits.
    char digits[24];
    int count = 0;
    for (const char* p = sci + (negative ? 1 : 0); p < e; ++p) {
        if (*p != '.') {
            digits[count++] = *p;
        }
    }
    int exponent = 0;
    // from_chars refuses a plus sign, so it is skipped; a minus is left for it to read.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    const int absExponent = exponent < 0 ? -exponent : exponent;
    const int point = exponent + 1;  // digits before the decimal point
    // Both lengths leave out the minus sign, which the two forms share. For 0.001 they are 5 and
    // 5, and the tie stays plain; for 0.0001 they are 5 and 6, so 1e-04 is written.
    const int sciLength = count + (count > 1 ? 1 : 0) + 2 + (absExponent >= 100 ? 3 : 2);
    const int plainLength = point <= 0 ? 2 - point + count : point >= count ? point : count + 1;
    if (sciLength < plainLength) {
        out += QLatin1StringView(sci, end - sci);
        return;
    }
    if (negative) {
        out += u'-';
    }
    // 0.05 has the digit 5 and point -1, giving one zero after the dot and then 5. 12.5 has the
    // digits 125 and point 2, so the dot goes after 12.
    if (point <= 0) {
        out += u"0.";
        out += QString(-point, u'0');
        out += QLatin1StringView(digits, count);
    } else if (point >= count) {
        out += QLatin1StringView(digits, count);
        out += QString(point - count, u'0');
    } else {
        out += QLatin1StringView(digits, point);
        out += u'.';
        out += QLatin1StringView(digits + point, count - point);
    }
}

void writeJsonValue(QString& out, const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            out += value.toBool() ? u"true" : u"false";
            return;
        case QJsonValue::Double:
            writeJsonNumber(out, value);
            return;
        case QJsonValue::String:
            writeJsonText(out, value.toString());
            return;
        case QJsonValue::Array: {
            out += u'[';
            bool first = true;
            const QJsonArray array = value.toArray();
            for (const QJsonValue& element : array) {
                if (!std::exchange(first, false)) {
                    out += u',';
                }
                writeJsonValue(out, element);
            }
            out += u']';
            return;
        }
        case QJsonValue::Object: {
            out += u'{';
            bool first = true;
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (!std::exchange(first, false)) {
                    out += u',';
                }
                writeJsonText(out, it.key());
                out += u':';
                writeJsonValue(out, it.value());
            }
            out += u'}';
            return;
        }
        default:
            // Null and undefined values both end here.
            out += u"null";
            return;
    }
}

}  // namespace

QString compactJson(const QJsonObject& object) {
    QString out;
    out.reserve(256);
    writeJsonValue(out, object);
    return out;
}

void appendCompactJson(QString& out, const QJsonObject& object) {
    writeJsonValue(out, object);
}

}  // namespace core

/*
 * Converts single JSON values into the field types that a reply model can have.
 * KRModelMapper::fill() picks the assign() overload by member type; the numeric overloads go
 * through number() or integer(), which give no value when conversion is impossible, and the target
 * is then not touched.
 */
#include "KRModelMapper.h"

#include "Base/Utils/KRValue.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Booleans count as 1 and 0, and texts are trimmed before parsing, so " 3.5 " gives 3.5. Null,
// missing, array and object values give nothing.
std::optional<double> number(const QJsonValue& value) {
    if (value.isDouble()) {
        return value.toDouble();
    }
    if (value.isBool()) {
        return value.toBool() ? 1.0 : 0.0;
    }
    if (value.isString()) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok) {
            return d;
        }
    }
    return std::nullopt;
}

std::optional<qint64> integer(const QJsonValue& value) {
    // Whole-number texts are parsed directly, because a double is exact only up to 2^53:
    // "9007199254740993" would lose its last digit. A text such as "12.5" fails here and goes on
    // through number().
    if (value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok) {
            return n;
        }
    }
    if (value.isDouble()) {
        return KRValue::integerValue(value);
    }
    const std::optional<double> d = number(value);
    if (!d) {
        return std::nullopt;
    }
    return KRValue::integerOfDouble(*d);
}

}  // namespace

void KRModelMapper::assign(QString& target, const QJsonValue& value) {
    const QString text = KRValue::textValue(value);
    // A null string means there is no text to take; an empty but non-null one does replace the
    // target.
    if (!text.isNull()) {
        target = text;
    }
}

void KRModelMapper::assign(float& target, const QJsonValue& value) {
    if (const std::optional<double> d = number(value)) {
        target = static_cast<float>(*d);
    }
}

void KRModelMapper::assign(double& target, const QJsonValue& value) {
    if (const std::optional<double> d = number(value)) {
        target = *d;
    }
}

void KRModelMapper::assign(qint32& target, const QJsonValue& value) {
    if (const std::optional<qint64> n = integer(value)) {
        const qint64 low = std::numeric_limits<qint32>::min();
        const qint64 high = std::numeric_limits<qint32>::max();
        // Values too large for the field stop at its limits, so 3000000000 becomes 2147483647 and
        // does not wrap to a negative number.
        target = static_cast<qint32>(std::clamp(*n, low, high));
    }
}

void KRModelMapper::assign(qint64& target, const QJsonValue& value) {
    if (const std::optional<qint64> n = integer(value)) {
        target = *n;
    }
}

void KRModelMapper::assign(QStringList& target, const QJsonValue& value) {
    if (!value.isArray()) {
        return;
    }
    // An array replaces the whole list, so an empty array empties it. Items without text are
    // skipped, and later ones move up.
    target.clear();
    for (const QJsonValue& item : value.toArray()) {
        const QString text = KRValue::textValue(item);
        if (!text.isNull()) {
            target.append(text);
        }
    }
}

void KRModelMapper::assign(QJsonArray& target, const QJsonValue& value) {
    if (value.isArray()) {
        target = value.toArray();
    }
}

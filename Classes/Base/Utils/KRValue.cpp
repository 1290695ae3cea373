#include "KRValue.h"

#include "Network/KRNumberText.h"

#include <QRegularExpression>
#include <limits>

namespace {

// The leading decimal number of a text, after blanks; empty when it starts with none.
QString leadingNumber(const QString& text, bool fraction) {
    static const QRegularExpression integer(QStringLiteral(R"(^\s*([+-]?\d+))"));
    static const QRegularExpression decimal(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = (fraction ? decimal : integer).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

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
            const qint64 n = leadingNumber(value.toString(), false).toLongLong(&ok);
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
        case QJsonValue::String:
            return leadingNumber(value.toString(), true).toDouble();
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
            static const QRegularExpression truth(QStringLiteral(R"(^\s*(?:[YyTt]|[+-]?0*[1-9]))"));
            return truth.match(value.toString()).hasMatch();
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

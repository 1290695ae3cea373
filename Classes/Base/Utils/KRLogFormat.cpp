#include "KRLogFormat.h"

#include <QStringList>
#include <cmath>

const QString KRLogFormat::kMask = QStringLiteral("******");

namespace {

const QLatin1String kSecretKeys[] = {
    // Passwords, whole or as their digests, and the key that signs for the courier.
    QLatin1String("pwd"),
    QLatin1String("password"),
    QLatin1String("oPwd"),
    QLatin1String("userKey"),
    // One-time codes sent to a phone, and the proofs the service gives for them.
    QLatin1String("captcha"),
    QLatin1String("authCode"),
    QLatin1String("oCaptcha"),
    QLatin1String("capSign"),
    QLatin1String("oCapSign"),
    // The identity number of the certification, a bank card's number and its id.
    QLatin1String("cardId"),
    QLatin1String("cardNum"),
};

const QLatin1String kSigningKeyPart("userKey=");

// Shared frame of both forms: open, one "\n\t<item>," per entry, last "," dropped, close.
QString framed(QChar open, const QStringList& items, QChar close) {
    QString text(open);
    for (const QString& item : items) {
        text += QLatin1String("\n\t") + item + QLatin1Char(',');
    }
    if (text.endsWith(QLatin1Char(','))) {
        text.chop(1);
    }
    return text + QLatin1Char('\n') + close;
}

}  // namespace

bool KRLogFormat::isSecretKey(QStringView key) {
    for (const QLatin1String secret : kSecretKeys) {
        if (key.compare(secret, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString KRLogFormat::descriptionWithLocale(const QJsonObject& dictionary) {
    QStringList items;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const QString value = isSecretKey(it.key()) ? kMask : descriptionWithLocale(it.value());
        items << it.key() + QLatin1String(" = ") + value;
    }
    return framed(QLatin1Char('{'), items, QLatin1Char('}'));
}

QString KRLogFormat::descriptionWithLocale(const QJsonArray& array) {
    QStringList items;
    for (const QJsonValue& value : array) {
        items << descriptionWithLocale(value);
    }
    return framed(QLatin1Char('['), items, QLatin1Char(']'));
}

QString KRLogFormat::descriptionWithLocale(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Object:
            return descriptionWithLocale(value.toObject());
        case QJsonValue::Array:
            return descriptionWithLocale(value.toArray());
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QJsonValue::Double: {
            // Whole numbers (ids, moments in milliseconds) print in full, not in exponent form.
            const double number = value.toDouble();
            if (std::trunc(number) == number && std::fabs(number) < 9007199254740992.0) {
                return QString::number(static_cast<qint64>(number));
            }
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        case QJsonValue::Null:
            return QStringLiteral("<null>");
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("(null)");
}

QString KRLogFormat::maskedSignText(const QString& signText) {
    // The signing key is the tail; it may hold any printable character, "&" included, so
    // everything after its part goes.
    qsizetype keyAt = signText.lastIndexOf(kSigningKeyPart, -1, Qt::CaseInsensitive);
    while (keyAt > 0 && signText.at(keyAt - 1) != QLatin1Char('&')) {
        keyAt = signText.lastIndexOf(kSigningKeyPart, keyAt - 1, Qt::CaseInsensitive);
    }
    const QString head = keyAt >= 0 ? signText.left(keyAt) : signText;

    QStringList parts = head.split(QLatin1Char('&'));
    for (QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && isSecretKey(QStringView(part).left(eq))) {
            part = part.left(eq + 1) + kMask;
        }
    }
    QString masked = parts.join(QLatin1Char('&'));
    if (keyAt >= 0) {
        masked += signText.mid(keyAt, kSigningKeyPart.size()) + kMask;
    }
    return masked;
}

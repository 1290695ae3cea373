#include "KRSignature.h"

#include "Base/Utils/KRLogFormat.h"
#include "Clock/Clock.h"
#include "Console/Console.h"
#include "KREncryption.h"
#include "KRNumberText.h"

#include <QJsonArray>
#include <algorithm>

KRSignature::Text KRSignature::signingText(const QJsonObject& body, const QString& signKey) {
    QStringList keys = body.keys();
    // Plain UTF-16 code unit order, as the service sorts: upper case before lower case.
    std::sort(keys.begin(), keys.end(),
              [](const QString& a, const QString& b) { return a.compare(b) < 0; });

    Text text;
    for (const QString& key : keys) {
        const QJsonValue value = body.value(key);
        const QString valueText = valueStringWithObj(value);
        const QString shown = KRLogFormat::isSecretKey(key) ? KRLogFormat::kMask : valueText;
        if (value.isArray()) {
            text.plain += valueText + u'&';
            text.masked += shown + u'&';
        } else {
            text.plain += key + u'=' + valueText + u'&';
            text.masked += key + u'=' + shown + u'&';
        }
    }
    text.plain += QStringLiteral("userKey=") + signKey;
    text.masked += QStringLiteral("userKey=") + KRLogFormat::kMask;
    text.plain = text.plain.toLower();
    text.masked = text.masked.toLower();
    return text;
}

QString KRSignature::signWithRequsetDic(const QJsonObject& body, const QString& signKey) {
    const Text text = signingText(body, signKey);
    console::log(QStringLiteral("签名前字符串:") + text.masked);
    const QString sign = KREncryption::stringWithMD5EncryptionString(text.plain);
    console::log(QStringLiteral("签名:") + sign);
    return sign;
}

QString KRSignature::valueStringWithObj(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double:
            // Integers too: the service holds every number as a double.
            return KRNumberText::fromDouble(value.toDouble());
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QJsonValue::Array: {
            QString out;
            for (const QJsonValue& element : value.toArray()) {
                out += valueStringWithObj(element);
            }
            return out;
        }
        default:
            return QString();
    }
}

QString KRSignature::currentTimeInterval() {
    return timeText(clk::now().time());
}

QString KRSignature::timeText(const QTime& time) {
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1%2%3%4")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.msec(), 3, 10, QLatin1Char('0'));
}

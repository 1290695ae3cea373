#include "KRSignature.h"

#include "Base/Utils/KRLogFormat.h"
#include "Clock/Clock.h"
#include "Console/Console.h"
#include "KREncryption.h"
#include "KRNumberText.h"

#include <QJsonArray>

namespace krsignature {

// Appends a value's signing text: a text as it is, a number as the service writes it, a bool
// as 1 or 0, an array as its elements' texts run together, nothing for anything else. It
// appends so that signing builds one text, not one per element.
void appendSigningValue(QString& out, const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            out += value.toString();
            return;
        case QJsonValue::Double:
            // Integers too: the service holds every number as a double.
            out += KRNumberText::fromDouble(value.toDouble());
            return;
        case QJsonValue::Bool:
            out += value.toBool() ? u'1' : u'0';
            return;
        case QJsonValue::Array: {
            const QJsonArray array = value.toArray();
            for (const QJsonValue& element : array) {
                appendSigningValue(out, element);
            }
            return;
        }
        default:
            return;
    }
}

// The text that is digested. Keys go in plain UTF-16 code unit order, as the service sorts
// (upper case before lower case), which is the order a JSON object keeps them in.
QString plainSigningText(const QJsonObject& body, const QString& signKey) {
    QString text;
    text.reserve(256);
    for (auto it = body.begin(); it != body.end(); ++it) {
        const QJsonValue value = it.value();
        if (!value.isArray()) {
            text += it.key();
            text += u'=';
        }
        appendSigningValue(text, value);
        text += u'&';
    }
    text += QStringLiteral("userKey=");
    text += signKey;
    return std::move(text).toLower();
}

}  // namespace krsignature

KRSignature::Text KRSignature::signingText(const QJsonObject& body, const QString& signKey) {
    // The form for the log, built apart: every request is signed, but the log may be off.
    QString masked;
    for (auto it = body.begin(); it != body.end(); ++it) {
        const QJsonValue value = it.value();
        const QString shown =
            KRLogFormat::isSecretKey(it.key()) ? KRLogFormat::kMask : valueStringWithObj(value);
        masked += value.isArray() ? shown + u'&' : it.key() + u'=' + shown + u'&';
    }
    masked += QStringLiteral("userKey=") + KRLogFormat::kMask;
    return {krsignature::plainSigningText(body, signKey), masked.toLower()};
}

QString KRSignature::signWithRequsetDic(const QJsonObject& body, const QString& signKey) {
    const bool logging = console::isOn();
    if (logging) {
        console::log(QStringLiteral("签名前字符串:") + signingText(body, signKey).masked);
    }
    const QString sign =
        KREncryption::stringWithMD5EncryptionString(krsignature::plainSigningText(body, signKey));
    if (logging) {
        console::log(QStringLiteral("签名:") + sign);
    }
    return sign;
}

QString KRSignature::valueStringWithObj(const QJsonValue& value) {
    QString out;
    krsignature::appendSigningValue(out, value);
    return out;
}

QString KRSignature::currentTimeInterval() {
    return timeText(clk::timeOfDay());
}

QString KRSignature::timeText(const QTime& time) {
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const int fields[] = {hour, time.minute(), time.second()};
    QString text(9, Qt::Uninitialized);
    QChar* out = text.data();
    for (const int field : fields) {
        *out++ = QChar(u'0' + field / 10);
        *out++ = QChar(u'0' + field % 10);
    }
    const int ms = time.msec();
    *out++ = QChar(u'0' + ms / 100);
    *out++ = QChar(u'0' + ms / 10 % 10);
    *out = QChar(u'0' + ms % 10);
    return text;
}

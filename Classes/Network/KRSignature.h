#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QTime>

// The "sign" and "time" of a request body. The service recomputes the digest from the body it
// receives, so the text must come out exactly as the service builds it: keys ascending by
// character code, each "key=value&" (an array's value text alone, no key), then
// "userKey=" and the signing key, all lower-cased, MD5 of the UTF-8 bytes.
class KRSignature {
public:
    // The text that is digested, and the same text fit for the log: the signing key and the
    // values of secret keys replaced by a mask.
    struct Text {
        QString plain;
        QString masked;
    };
    static Text signingText(const QJsonObject& body, const QString& signKey);

    // The "sign" of a body: 32 lower-case hexadecimal digits. Logs the masked text and the
    // digest.
    static QString signWithRequsetDic(const QJsonObject& body, const QString& signKey);

    // A value as it enters the text: a text unchanged, a number as the service prints it,
    // true/false as 1/0, an array as its elements' texts run together; anything else empty.
    static QString valueStringWithObj(const QJsonValue& value);

    // The "time" text: time of day on the 12-hour clock, "hhmmssSSS" (01-12, no AM/PM), so
    // both midnight and noon give hour 12.
    static QString currentTimeInterval();
    static QString timeText(const QTime& time);
};

#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// Operations the app reads as if they belonged to every text (and to raw data).
class StringExtensions {
public:
    // MD5 of the text's UTF-8 bytes (up to the first zero byte) as 32 lower-case hexadecimal
    // digits. The empty text gives the digest of no bytes; the other MD5 helpers refuse it.
    static QString MD5(const QString& text);

    // Length in UTF-16 units, with every character from U+4E00 to U+9FA5 counted twice:
    // the length rule of the bank-card and customer forms.
    static int countChineseStringLength(const QString& text);
    // The longest start of text whose length by that rule is at most limit; no character is
    // split.
    static QString leftWithinChineseLength(const QString& text, int limit);

    // The JSON object or array the text holds; undefined when it does not parse.
    static QJsonValue objectFromJSONString(const QString& text);
    static QJsonValue objectFromJSONData(const QByteArray& data);

    // Empty, or the digits 0 to 9 only.
    static bool isNumberValid(const QString& text);
    // A mainland mobile number: 1, then 3, 4, 5, 7 or 8, then nine digits.
    static bool isPhoneValid(const QString& text);
};

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>

// The readable forms in which log lines print dictionaries, arrays and signing texts.
// This is where the logging rule of the whole client lives: a secret never reaches a log
// line. The values of the passwords ("pwd", "password", "oPwd"), the user key ("userKey"),
// the one-time codes and their proofs ("captcha", "authCode", "oCaptcha", "capSign",
// "oCapSign"), and the identity and card numbers ("cardId", "cardNum"), at any depth, keys
// compared without regard to case, and the signing key are written as kMask. Log any
// dictionary, array or signing text through these.
class KRLogFormat {
public:
    static const QString kMask;

    // True for the keys whose values are secret (any case: signing texts are lower-cased).
    static bool isSecretKey(QStringView key);

    // "{", then per entry a line break, a tab, key, " = ", value and ",", the last ","
    // dropped, then a line break and "}". Texts appear as they are, unquoted; numbers in
    // their shortest form, booleans as 1 or 0, null as "<null>". Nested dictionaries and
    // arrays take the same form, with no deeper indentation.
    static QString descriptionWithLocale(const QJsonObject& dictionary);
    // "[", then per element a line break, a tab, the element and ",", the last "," dropped,
    // then a line break and "]".
    static QString descriptionWithLocale(const QJsonArray& array);
    static QString descriptionWithLocale(const QJsonValue& value);

    // A signing text "k=v&k=v&...&userKey=<key>" (any case) fit for the log: everything after
    // the last "userKey=" (the signing key) and the value of every secret key is masked.
    // A value is taken to run to the next "&", so a secret value holding "&" is masked only
    // up to it; the values the client signs (digests, digits, service tokens) hold none.
    static QString maskedSignText(const QString& signText);
};

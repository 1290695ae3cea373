/*
 * Stateless helpers that digest, measure, cut, parse and check texts, leaving the hashing and
 * parsing to Qt, the cutting to TextCut and the matching to RegexPattern.
 */
#include "StringExtensions.h"

#include "RegexPattern.h"
#include "UI/Text/TextCut.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString StringExtensions::MD5(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // The text helpers' digest has always been taken over a C string, so a zero byte ends the
    // input. Request signatures digest every byte instead (KREncryption).
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

int StringExtensions::countChineseStringLength(const QString& text) {
    int wide = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5) {
            ++wide;
        }
    }
    // size() already counts each wide character once, so adding wide counts it a second time: one
    // Latin letter and two Chinese characters give 3 + 2 = 5.
    return static_cast<int>(text.size()) + wide;
}

QString StringExtensions::leftWithinChineseLength(const QString& text, int limit) {
    return ui::TextCut::left(text, limit, [](QStringView character) {
        return qsizetype(countChineseStringLength(character.toString()));
    });
}

QJsonValue StringExtensions::objectFromJSONString(const QString& text) {
    return objectFromJSONData(text.toUtf8());
}

QJsonValue StringExtensions::objectFromJSONData(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        // Empty input is a parse error too, so it comes back undefined and not as an empty object.
        return QJsonValue(QJsonValue::Undefined);
    }
    if (doc.isArray()) {
        return doc.array();
    }
    return doc.object();
}

bool StringExtensions::isNumberValid(const QString& text) {
    // The whole-text match is stricter than "$" alone, which would also accept a final line break:
    // "12" passes, "12" followed by a line feed does not.
    return RegexPattern::matchesWholeText(text, QStringLiteral("^[0-9]*$"));
}

bool StringExtensions::isPhoneValid(const QString& text) {
    return RegexPattern::matchesWholeText(text, QStringLiteral("^1(3|4|5|7|8)\\d{9}$"));
}

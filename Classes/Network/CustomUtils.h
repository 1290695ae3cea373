#pragma once

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class CustomUtils {
public:
    // A new random UUID, upper-case, in groups 8-4-4-4-12 (36 characters).
    static QString uuidString();

    // The compact JSON text of an object or array. Texts inside keep their blanks (a name
    // "a b" stays "a b"). Any other value cannot be written: the reason goes to the
    // console log and the result is the empty text.
    static QString parseDataToJson(const QJsonValue& value);

    // An image of one by one pixel filled with the colour.
    static QImage createImageWithColor(const QColor& color);

    // The request's signing, for a caller holding a CustomUtils: the same "sign" under the
    // same key of the moment, the same two log lines, the same value texts and "time".
    QString signWithRequsetDic(const QJsonObject& body) const;
    QString valueStringWithObj(const QJsonValue& value) const;
    QString getUserKey() const;
    QString currentTimeInterval() const;
};

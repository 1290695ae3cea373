#pragma once

#include <QColor>
#include <QImage>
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
};

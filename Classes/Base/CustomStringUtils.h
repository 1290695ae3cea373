#pragma once

#include <QJsonValue>
#include <QString>

class CustomStringUtils {
public:
    // Blank: a missing value, null, anything that is not a text (a number included), a text
    // empty after trimming white space and line breaks, or the text "(null)".
    static bool isBlankString(const QJsonValue& value);
    static bool isBlankString(const QString& text);
};

#include "CustomStringUtils.h"

bool CustomStringUtils::isBlankString(const QJsonValue& value) {
    return !value.isString() || isBlankString(value.toString());
}

bool CustomStringUtils::isBlankString(const QString& text) {
    // "(null)" is what a missing value printed into a text looks like; it is checked
    // untrimmed, as the service and older screens wrote it.
    return text.trimmed().isEmpty() || text == QLatin1String("(null)");
}

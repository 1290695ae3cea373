/*
 * Checks which JSON values count as blank: the number, bool, object, array, null and undefined
 * cases do, and so do texts that are empty, all whitespace or exactly "(null)".
 */
#include "Base/CustomStringUtils.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

TEST(CustomStringUtils, BlankTest) {
    struct Case {
        const char* name;
        QJsonValue value;
        // Type decides before content: 42 is blank, yet the text "0" is not. " (null)" is not
        // trimmed before comparison.
        bool blank;
    } cases[] = {
        {"missing", QJsonValue(QJsonValue::Undefined), true},
        {"null", QJsonValue(QJsonValue::Null), true},
        {"number", QJsonValue(42), true},
        {"bool", QJsonValue(true), true},
        {"object", QJsonObject{{"a", "b"}}, true},
        {"array", QJsonArray{"a"}, true},
        {"empty", QString(), true},
        {"blanks and line breaks", QStringLiteral(" \t\r\n "), true},
        {"(null)", QStringLiteral("(null)"), true},
        {"padded (null) is a text", QStringLiteral(" (null)"), false},
        {"text", QStringLiteral("a"), false},
        {"chinese", QStringLiteral("快递"), false},
        {"number text", QStringLiteral("0"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CustomStringUtils::isBlankString(c.value), c.blank) << c.name;
    }
}

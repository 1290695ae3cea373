#include "Base/Utils/KRValue.h"

#include <gtest/gtest.h>

// Texts stored or received where a number or a flag is meant are read by their start, as the
// service's own clients read them.
TEST(KRValue, TextsReadByTheirLeadingNumber) {
    struct Case {
        const char* text;
        qint64 integer;
        double decimal;
    } cases[] = {
        {"12", 12, 12},
        {" \t\n12abc", 12, 12},
        {"-7", -7, -7},
        {"+3.5", 3, 3.5},
        {"1.9", 1, 1.9},
        {"2.5kg", 2, 2.5},
        {"4.", 4, 4},
        {".25", 0, 0.25},
        {"-.5e2x", 0, -50},
        {"3e", 3, 3},
        {"6E-1", 6, 0.6},
        {"1.5e+", 1, 1.5},
        {".", 0, 0},
        {"+", 0, 0},
        {"- 3", 0, 0},
        {"abc", 0, 0},
        {"", 0, 0},
        {"\u00a012", 0, 0},                   // only the ASCII blanks are skipped
        {"\uff11\uff12", 0, 0},               // full-width digits are not digits here
        {"99999999999999999999", 0, 1e20},    // past the integer range: no integer
    };
    for (const Case& c : cases) {
        const QJsonValue text(QString::fromUtf8(c.text));
        EXPECT_EQ(KRValue::integerValue(text), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(KRValue::doubleValue(text), c.decimal) << c.text;
    }
}

TEST(KRValue, TextsReadAsFlags) {
    struct Case {
        const char* text;
        bool value;
    } cases[] = {
        {"YES", true}, {"y", true},   {" true", true}, {"T", true},  {"1", true},
        {"-0009", true}, {"+2", true}, {"NO", false},  {"0", false}, {"000", false},
        {"-", false},  {"", false},   {"  n", false},  {"0.5", false}, {"x1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KRValue::boolValue(QJsonValue(QString::fromUtf8(c.text))), c.value) << c.text;
    }
}

TEST(KRValue, NumbersAndOtherValues) {
    EXPECT_EQ(KRValue::integerValue(QJsonValue(-2.9)), -2);
    EXPECT_EQ(KRValue::integerValue(QJsonValue(1e300)), std::numeric_limits<qint64>::max());
    EXPECT_EQ(KRValue::integerValue(QJsonValue(true)), 1);
    EXPECT_DOUBLE_EQ(KRValue::doubleValue(QJsonValue(false)), 0);
    EXPECT_TRUE(KRValue::boolValue(QJsonValue(0.1)));
    EXPECT_FALSE(KRValue::boolValue(QJsonValue()));
    EXPECT_EQ(KRValue::textValue(QJsonValue(true)), QString());
}

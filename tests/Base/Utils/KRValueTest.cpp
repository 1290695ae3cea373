#include "Base/Utils/KRValue.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <limits>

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
        {"\u00a012", 0, 0},      // only the ASCII blanks are skipped
        {"\uff11\uff12", 0, 0},  // full-width digits are not digits here
        {"99999999999999999999", 9223372036854775807, 1e20},  // past the range: its top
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
        {"YES", true},   {"y", true},  {" true", true}, {"T", true},    {"1", true},
        {"-0009", true}, {"+2", true}, {"NO", false},   {"0", false},   {"000", false},
        {"-", false},    {"", false},  {"  n", false},  {"0.5", false}, {"x1", false},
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

// Whatever a reply holds where an integer is meant, the reading is a value of the range: no
// conversion of NaN or of a number past 64 bits. Numbers and texts past the range read as its
// nearer end, NaN as 0; the int reader holds the same within the int range.
TEST(KRValue, IntegersStayWithinTheirRange) {
    constexpr qint64 kTop = 9223372036854775807;
    constexpr qint64 kBottom = -9223372036854775807 - 1;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        QJsonValue value;
        qint64 integer;
        int narrow;
    } cases[] = {
        {"0", 0, 0, 0},
        {"\"12\"", "12", 12, 12},
        {"\"12.7\"", "12.7", 12, 12},
        {"\"1772499900000.0\"", "1772499900000.0", 1772499900000, 2147483647},
        {"1e19", 1e19, kTop, 2147483647},
        {"1e308", 1e308, kTop, 2147483647},
        {"inf", inf, kTop, 2147483647},
        {"NaN", nan, 0, 0},
        {"\"NaN\"", "NaN", 0, 0},
        {"\"99999999999999999999999\"", "99999999999999999999999", kTop, 2147483647},
        {"\"abc\"", "abc", 0, 0},
        {"-1e19", -1e19, kBottom, -2147483647 - 1},
        {"-inf", -inf, kBottom, -2147483647 - 1},
        {"\"-99999999999999999999999\"", "-99999999999999999999999", kBottom, -2147483647 - 1},
        {"-2^63 exactly", -9223372036854775808.0, kBottom, -2147483647 - 1},
        {"2^53 + 1, held whole", QJsonValue(qint64(9007199254740993)), 9007199254740993,
         2147483647},
        {"-2.9", -2.9, -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KRValue::integerValue(c.value), c.integer);
        EXPECT_EQ(KRValue::intValue(c.value), c.narrow);
    }
}

// A number already read (a float field of a reply, a quotient of one) truncated the same way.
TEST(KRValue, DoublesTruncateWithinTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double number;
        qint64 integer;
    } cases[] = {
        {0, 0},
        {2.9, 2},
        {-2.9, -2},
        {9223372036854774784.0, 9223372036854774784},  // the last double below 2^63
        {9223372036854775808.0, 9223372036854775807},  // 2^63
        {1e19, 9223372036854775807},
        {1e308, 9223372036854775807},
        {inf, 9223372036854775807},
        {-9223372036854775808.0, -9223372036854775807 - 1},
        {-1e19, -9223372036854775807 - 1},
        {-inf, -9223372036854775807 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KRValue::integerOfDouble(c.number), c.integer) << c.number;
    }
}

// A received list is read for its dictionaries only: anything else in it is no record, and
// anything but a list holds none.
TEST(KRValue, DictionariesOfAListAreItsDictionariesInOrder) {
    const QJsonObject first{{"orderId", "A"}};
    const QJsonObject second{{"orderId", "B"}, {"tip", 5}};
    struct Case {
        const char* name;
        QJsonValue list;
        QList<QJsonObject> dictionaries;
    } cases[] = {
        {"others among them",
         QJsonArray{QJsonValue::Null, first, 5, "x", QJsonArray{}, true, second, false},
         {first, second}},
        {"an empty dictionary is one", QJsonArray{QJsonObject{}, 0}, {QJsonObject{}}},
        {"a list inside is none", QJsonArray{QJsonValue(QJsonArray{first})}, {}},
        {"none in the list", QJsonArray{QJsonValue::Null, 1, ""}, {}},
        {"an empty list", QJsonArray{}, {}},
        {"a dictionary", first, {}},
        {"a text", "[{\"orderId\":\"A\"}]", {}},
        {"null", QJsonValue::Null, {}},
        {"nothing", QJsonValue::Undefined, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KRValue::dictionariesOf(c.list), c.dictionaries) << c.name;
    }
}

/*
 * Checks core::compactJson against QJsonDocument's compact output, first on a table of chosen
 * objects and then on 5000 finite doubles made from random bits. No expected text is written down:
 * both writers get the same object and their results are compared, so the tests follow whatever
 * the Qt in use prints.
 */
#include "Core/CompactJson.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace compactjsontest {

// Qt's own writer is the oracle: the text must come out the same, character for character.
TEST(CompactJson, WritesWhatQtsWriterWrites) {
    const struct Case {
        const char* name;
        QJsonObject object;
    } cases[] = {
        {"empty", {}},
        {"typical request",
         {{"code", 3102},
          {"ver", "1.0.0"},
          {"page", 1},
          {"time", "031542123"},
          {"lon", 121.47370147705078},
          {"lat", 31.230415344238281},
          {"sign", "0f4d1c6e8a2b9d7c3e5f1a0b2c4d6e8f"}}},
        {"keys out of order, upper case first", {{"b", 1}, {"B", 2}, {"a", 3}}},
        {"integers at the edges",
         {{"beyond a double", qint64(9007199254740993LL)},
          {"smallest", std::numeric_limits<qint64>::min()},
          {"largest", std::numeric_limits<qint64>::max()},
          {"negative", -42},
          {"whole double", 3.0},
          {"negative zero", -0.0}}},
        {"other numbers",
         {{"big", 1e16},
          {"big with digits", 1234567890123456789.0},
          {"huge", 1e300},
          {"tiny", 1e-7},
          {"smallest plain", 1e-4},
          {"first with exponent", 1e-5},
          {"negative fraction", -0.001},
          {"half", 0.5},
          {"third", 1.0 / 3},
          {"below 2^53", 9007199254740991.5 / 2},
          {"infinite", std::numeric_limits<double>::infinity()}}},
        {"texts needing escapes",
         {{"quote\"key", "say \"hi\""},
          {"slashes", "a\\b/c"},
          {"controls", QString::fromUtf16(u"\b\f\n\r\t\u0001\u001f\u007f")},
          {"zero", QString(QChar(0)) + "x"},
          {"chinese", "寄件人 上海"},
          {"beyond the basic plane", QString::fromUtf16(u"\U0001F4E6")}}},
        {"nesting",
         {{"list", QJsonArray{1, "a", QJsonArray{}, QJsonObject{{"k", QJsonValue::Null}}}},
          {"object", QJsonObject{{"inner", QJsonObject{{"x", false}, {"y", true}}}}},
          {"null", QJsonValue::Null}}},
    };
    for (const Case& c : cases) {
        // toJson returns UTF-8 bytes; decoding them lets the comparison run on text.
        const QString qt =
            QString::fromUtf8(QJsonDocument(c.object).toJson(QJsonDocument::Compact));
        // A mismatch does not end the loop, so one run reports every row that differs.
        EXPECT_EQ(core::compactJson(c.object), qt) << c.name;
    }
}

// Numbers of every size, from random bits with a fixed seed, against the same oracle.
TEST(CompactJson, WritesEveryNumberAsQtDoes) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 bits(20261214);
    int compared = 0;
    while (compared < 5000) {
        const quint64 raw = bits();
        double d = 0;
        // Copies the bits unchanged instead of converting the integer's value: 0x3FF0000000000000
        // becomes 1.0. Exponents thus spread over the whole range of a double.
        std::memcpy(&d, &raw, sizeof d);
        // Infinities and NaNs are passed over without being counted, so 5000 finite numbers are
        // really compared.
        if (!std::isfinite(d)) {
            continue;
        }
        const QJsonObject object{{"n", d}};
        // Stops at the first mismatch and prints the raw bits, from which the exact double can be
        // rebuilt.
        ASSERT_EQ(core::compactJson(object),
                  QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)))
            << raw;
        ++compared;
    }
}

}  // namespace compactjsontest

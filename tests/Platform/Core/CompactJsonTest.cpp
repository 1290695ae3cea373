#include "Core/CompactJson.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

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
          {"huge", 1e300},
          {"tiny", 1e-7},
          {"third", 1.0 / 3},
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
        const QString qt =
            QString::fromUtf8(QJsonDocument(c.object).toJson(QJsonDocument::Compact));
        EXPECT_EQ(core::compactJson(c.object), qt) << c.name;
    }
}

}  // namespace compactjsontest

#include "Network/CustomUtils.h"

#include "Console/Console.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

TEST(CustomUtils, UuidIsNewUpperCaseGroupedText) {
    const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 3; ++i) {
        const QString uuid = CustomUtils::uuidString();
        EXPECT_TRUE(form.match(uuid).hasMatch()) << uuid.toStdString();
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 3);
}

TEST(CustomUtils, JsonTextIsCompactAndKeepsBlanksInsideTexts) {
    struct Case {
        const char* name;
        QJsonValue value;
        QString json;
    } cases[] = {
        {"blank inside a value stays", QJsonObject{{"k", "a b"}}, R"({"k":"a b"})"},
        {"line break inside a value stays escaped", QJsonObject{{"k", "a\nb"}}, R"({"k":"a\nb"})"},
        {"array of records",
         QJsonArray{QJsonObject{{"odd", "YT 1001"}, {"type", 2}}, QJsonObject{}},
         R"([{"odd":"YT 1001","type":2},{}])"},
        {"chinese", QJsonObject{{"name", "张 三"}}, R"({"name":"张 三"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CustomUtils::parseDataToJson(c.value), c.json) << c.name;
    }
}

TEST(CustomUtils, ValueThatIsNotObjectOrArrayGivesEmptyTextAndALogLine) {
    const QJsonValue values[] = {QJsonValue("text"), QJsonValue(3), QJsonValue(),
                                 QJsonValue(QJsonValue::Undefined)};
    for (const QJsonValue& value : values) {
        console::Capture capture;
        EXPECT_EQ(CustomUtils::parseDataToJson(value), QStringLiteral(""));
        EXPECT_EQ(capture.lines().size(), 1);
    }
}

TEST(CustomUtils, ImageOfColourIsOnePixelOfIt) {
    const QColor colours[] = {QColor(255, 0, 0), QColor(16, 32, 48, 128)};
    for (const QColor& colour : colours) {
        const QImage image = CustomUtils::createImageWithColor(colour);
        EXPECT_EQ(image.size(), QSize(1, 1));
        EXPECT_EQ(image.pixelColor(0, 0), colour);
    }
}

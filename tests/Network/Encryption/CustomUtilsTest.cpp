/*
 * Compares the helpers of CustomUtils with fixed expectations: UUID and JSON texts, a one-pixel
 * image, request signatures and a time text. The signing test also runs KRRequest on the same body
 * and holds results and log lines against each other, first with nobody logged in and then with a
 * stored courier. It works on a temporary data root, which has to be set before a record is stored
 * and is put back at the end.
 */
#include "Network/CustomUtils.h"

#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "Files/Files.h"
#include "Network/KRRequest.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

TEST(CustomUtils, UuidIsNewUpperCaseGroupedText) {
    const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    // A set drops duplicates, so three entries at the end mean three different UUIDs.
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
    // A null and an undefined value are refused just like a text or a number: only an object or an
    // array is turned into JSON.
    const QJsonValue values[] = {QJsonValue("text"), QJsonValue(3), QJsonValue(),
                                 QJsonValue(QJsonValue::Undefined)};
    for (const QJsonValue& value : values) {
        // Made anew for each value, so the one line counted belongs to this call.
        console::Capture capture;
        EXPECT_EQ(CustomUtils::parseDataToJson(value), QStringLiteral(""));
        EXPECT_EQ(capture.lines().size(), 1);
    }
}

TEST(CustomUtils, ImageOfColourIsOnePixelOfIt) {
    // The second colour is half transparent: an image format without an alpha channel would give
    // it back opaque.
    const QColor colours[] = {QColor(255, 0, 0), QColor(16, 32, 48, 128)};
    for (const QColor& colour : colours) {
        const QImage image = CustomUtils::createImageWithColor(colour);
        EXPECT_EQ(image.size(), QSize(1, 1));
        EXPECT_EQ(image.pixelColor(0, 0), colour);
    }
}

// The copy of the request's signing: digests worked out apart from the client, under the
// default key and under the digest of a logged-in courier's key, which must agree with what
// the request itself signs and logs.
TEST(CustomUtils, SigningCopySignsAndLogsAsTheRequestDoes) {
    files::setDataRoot(krtest::tempDir());
    // The keys are signed in sorted order, whatever their order here. The list goes in as its
    // joined items without its name, which puts "ab" between code and page.
    const QJsonObject body{
        {"code", 3102}, {"ver", "1.0.0"}, {"page", 1}, {"list", QJsonArray{"a", "b"}}};
    struct Case {
        const char* name;
        const char* userKey;  // null: nobody logged in
        const char* sign;
    } cases[] = {
        // "code=3102&ab&page=1&ver=1.0.0&userkey=" and the default key, lower-cased
        {"default key", nullptr, "0bb2bdd67abf0c76f4fec8e0c65f561a"},
        // ... and the MD5 of "uk-1"
        {"logged-in courier", "uk-1", "b25b4f7a166281ec14e98ad29205153f"},
    };
    const CustomUtils utils;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRLocalUserInfoUtils::removeLocalUserInfo();
        if (c.userKey) {
            KRLocalUserInfoUtils::setLocalUserInfo(
                QJsonObject{{"userId", 1001}, {"phone", "13800000000"}, {"userKey", c.userKey}});
            // Storing the record is not enough: the courier's key takes the place of the default
            // one once this flag says that the courier is logged in.
            KRLocalUserInfoUtils::updateUserAutoLogin(true);
        }
        EXPECT_EQ(utils.getUserKey(), KRRequest::getUserKey());
        console::Capture copy;
        EXPECT_EQ(utils.signWithRequsetDic(body), QString::fromLatin1(c.sign));
        // The newer capture takes the lines logged from here on, so the older one stays at the two
        // lines of the copy.
        console::Capture request;
        EXPECT_EQ(KRRequest::signWithRequsetDic(body), QString::fromLatin1(c.sign));
        EXPECT_EQ(copy.lines().size(), 2);
        EXPECT_EQ(copy.lines(), request.lines());
    }
    // Done while the data root still points to the temporary directory; after the next line it
    // would act on another root.
    KRLocalUserInfoUtils::removeLocalUserInfo();
    files::setDataRoot(QString());

    // Items are joined without a separator and true is written as 1: "a", "1" and "1" give "a11".
    EXPECT_EQ(utils.valueStringWithObj(QJsonArray{"a", 1, true}), QStringLiteral("a11"));
    clk::ManualClockScope clock(
        QDateTime(QDate(2026, 3, 2), QTime(13, 7, 8, 9)).toMSecsSinceEpoch());
    // Hours run to twelve and milliseconds take three digits: 13:07:08.009 becomes 01, 07, 08 and
    // 009.
    EXPECT_EQ(utils.currentTimeInterval(), QStringLiteral("010708009"));
}

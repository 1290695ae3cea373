/*
 * Shares items through the SocialShareUtils singleton and checks the content handed to the share
 * layer and who learns of the result. The share layer keeps a record of each request and answers
 * with the outcome a test has set, after a delay counted on the manual clock. Both the layer and
 * the singleton outlive a test, so the fixture resets the one and detaches the delegate from the
 * other.
 */
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "MyCenter/SocialShareUtils.h"
#include "QtPrinters.h"
#include "Settings/Settings.h"
#include "Share/Share.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <functional>
#include <memory>

namespace {

// Counts successes. It is a QObject too, and the last test relies on the singleton noticing that
// such a delegate has been destroyed.
class Successes : public QObject, public SocialShareDelegate {
public:
    int count = 0;
    void shareMessageSucceed() override { ++count; }
};

// Registered as the app registers at start-up, with the keys of the settings file.
class SocialShareUtilsTest : public ::testing::Test {
protected:
    // Also called from inside a test to register afresh between cases, so it has to work when run
    // more than once.
    void SetUp() override {
        share::reset();
        share::registerApp(settings::text("sdk.shareAppKey"), {1, 997});
        share::configurePlatform(997, {{"appId", settings::text("sdk.chatAppId")},
                                       {"appSecret", settings::text("sdk.chatAppSecret")}});
        share::configurePlatform(1, {{"appKey", ""}, {"appSecret", ""}, {"redirectUri", ""}});
    }
    void TearDown() override {
        share::reset();
        // The singleton lives on, so it must not keep a delegate that belonged to the finished
        // test.
        utils->setSocialShareDelegate(nullptr);
    }

    clk::ManualClockScope scope;
    SocialShareUtils* utils = SocialShareUtils::shareInstance();
};

void expectAppIcon(const QVariant& image) {
    // The type is checked before the value is taken. A failed assertion leaves only this helper,
    // not the calling test.
    ASSERT_EQ(image.typeId(), QMetaType::QImage);
    krtest::expectAppIcon(image.value<QImage>());
}

ShareMessageItem item(const QString& image, const QString& url = "http://127.0.0.1:18080/share/i") {
    ShareMessageItem i;
    i.title = "标题";
    i.message = "快来";
    i.url = url;
    i.image = image;
    return i;
}

TEST_F(SocialShareUtilsTest, BuildsTheContentFromTheItem) {
    const QString picture = krtest::tempDir() + "/picture.png";
    // The sides differ, so swapped dimensions would be noticed when the picture is decoded again.
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));

    struct Case {
        const char* name;
        unsigned platform;
        ShareMessageItem item;
        // A function, because the image arrives in a different form from case to case: an address
        // string, a QImage, JPEG bytes or an invalid variant.
        std::function<void(const QVariant&)> checkImage;
        QUrl url;
    };
    const Case cases[] = {
        {"an image address goes as it is", 22, item("http://127.0.0.1:18080/res/a.png"),
         [](const QVariant& image) {
             EXPECT_EQ(image, QVariant("http://127.0.0.1:18080/res/a.png"));
         },
         QUrl("http://127.0.0.1:18080/share/i")},
        {"no image: the app's icon", 23, item(""), expectAppIcon,
         QUrl("http://127.0.0.1:18080/share/i")},
        {"platform 1 sends the file as JPEG data", 1, item(picture, ""),
         [](const QVariant& image) {
             ASSERT_EQ(image.typeId(), QMetaType::QByteArray);
             const QByteArray jpeg = image.toByteArray();
             // FF D8 are the two bytes that open every JPEG stream, which shows that the PNG was
             // converted and not passed on as it was.
             EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
             EXPECT_EQ(QImage::fromData(jpeg, "JPG").size(), QSize(40, 30));
         },
         QUrl()},
        {"platform 1 with no readable file shares without a picture", 1,
         item(krtest::tempDir() + "/missing.png"),
         [](const QVariant& image) { EXPECT_FALSE(image.isValid()); },
         QUrl("http://127.0.0.1:18080/share/i")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the record of the previous case, so exactly one is expected below; SetUp then
        // registers the app and its platforms again.
        share::reset();
        SetUp();
        utils->shareMessageWithPlatformType(c.platform, c.item);
        ASSERT_EQ(share::records().size(), 1);
        const share::Record& r = share::records().first();
        EXPECT_EQ(r.platform, c.platform);
        EXPECT_EQ(r.content.text, "快来");
        EXPECT_EQ(r.content.title, "标题");
        EXPECT_EQ(r.content.url, c.url);
        EXPECT_EQ(r.content.contentType, 0);
        c.checkImage(r.content.image);
    }
}

TEST_F(SocialShareUtilsTest, SuccessReachesTheDelegateAndFailureOnlyTheLog) {
    struct Case {
        share::Outcome outcome;
        bool withDelegate;
        int successes;
        QStringList lines;
    };
    // An outcome holds the state, the error and the delay. Only a failure writes a line, built
    // from its code and description; a cancel reaches neither the delegate nor the log, and a
    // success with no delegate passes silently.
    const Case cases[] = {
        {{share::State::Success, {}, 500}, true, 1, {}},
        {{share::State::Success, {}, 0}, false, 0, {}},
        {{share::State::Fail, {-22, "网络不可用"}, 500},
         true,
         0,
         {"分享失败,错误码:-22,错误描述:网络不可用"}},
        {{share::State::Cancel, {}, 500}, true, 0, {}},
    };
    for (const Case& c : cases) {
        Successes successes;
        utils->setSocialShareDelegate(c.withDelegate ? &successes : nullptr);
        share::setOutcome(c.outcome);
        console::Capture console;

        utils->shareMessageWithPlatformType(SocialShareUtils::kChatFriend, item(""));
        // Goes past the longest delay in the table, 500, so each outcome has arrived before the
        // checks.
        scope->advance(1000);

        EXPECT_EQ(successes.count, c.successes);
        EXPECT_EQ(console.lines(), c.lines);
    }
}

TEST_F(SocialShareUtilsTest, TheDelegateSetWhenTheOutcomeArrivesHearsIt) {
    // The delay leaves room to change the delegate while a share is still under way.
    share::setOutcome({share::State::Success, {}, 1000});
    Successes first;
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto second = std::make_unique<Successes>();

    utils->setSocialShareDelegate(&first);
    utils->shareMessageWithPlatformType(SocialShareUtils::kChatFriend, item(""));
    utils->setSocialShareDelegate(second.get());
    utils->shareMessageWithPlatformType(SocialShareUtils::kChatTimeline, item(""));
    // Both outcomes fall due now. The first share began under the other delegate, yet second
    // counts 2 and first stays at 0, because the delegate is looked up on arrival and not when
    // sharing starts.
    scope->advance(1000);
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(second->count, 2);

    utils->shareMessageWithPlatformType(SocialShareUtils::kChatTimeline, item(""));
    // Destroyed with a share pending and without being detached first; the singleton's pointer
    // must turn null by itself.
    second.reset();
    scope->advance(1000);  // a delegate that went away is not called
    EXPECT_EQ(utils->socialShareDelegate(), nullptr);
}

}  // namespace

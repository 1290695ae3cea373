#include "CourierWalkTest.h"

#include "Defaults/Defaults.h"
#include "QtPrinters.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

namespace playervisittest {

const QString kCustomer = QStringLiteral("13800001111");
const QString kPlay = QStringLiteral("record_play3");

// The whole app against devservice: one courier listens to a recording on the phone, another
// courier signs in on it afterwards and listens to one of their own.
class PlayerVisitTest : public krtest::CourierWalkTest {
protected:
    void TearDown() override {
        service->control("POST", "recordings/release");
        CourierWalkTest::TearDown();
    }
    // 派件 → 录音记录 on home, the customer searched until the recording of that length shows.
    void searchRecordings(const QString& length) {
        go(QStringLiteral("派件"), QStringLiteral("巴枪扫描"));
        go(QStringLiteral("   录音记录"), QStringLiteral("请输入客户手机号"));
        ASSERT_TRUE(walker.type(kCustomer)) << seen();
        ASSERT_TRUE(walker.pressReturn()) << seen();
        ASSERT_TRUE(arrive(length)) << seen();
    }
    // The recording's row tapped to download it, and once it is down, tapped to play it.
    void downloadAndPlay(const QString& length) {
        ASSERT_TRUE(walker.tap(length)) << seen();
        ASSERT_TRUE(walker.heard([&] { return walker.pictures().contains(kPlay); })) << seen();
        walker.settle(300);
        ASSERT_TRUE(walker.tap(length)) << seen();
        walker.settle(100);
        ASSERT_TRUE(playingShown()) << "not playing: " << seen();
    }
    // A row shows the playing animation.
    bool playingShown() const {
        for (const ui::ImageView* view : window()->findChildren<ui::ImageView*>()) {
            if (view->isAnimating() && walker.isShown(view)) {
                return true;
            }
        }
        return false;
    }
    void backHome() {
        for (int screen = 0; screen < 2; ++screen) {
            ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
            walker.settle(800);
        }
        ASSERT_TRUE(walker.shows(QStringLiteral("派件"))) << seen();
    }
};

// Courier 13800000000 plays call-a.wav (3 s) for 2 s and stops it; after a logout, courier
// 13512340789 downloads a recording of theirs that the service names call-a.wav too, 4 s long:
// it plays from its start for its own 4 s, not from where the first courier stopped, to the end
// the first file had.
TEST_F(PlayerVisitTest, ANewCouriersRecordingOfAnEarlierNamePlaysWholeFromItsStart) {
    ASSERT_NO_FATAL_FAILURE(searchRecordings(QStringLiteral("3秒")));
    ASSERT_NO_FATAL_FAILURE(downloadAndPlay(QStringLiteral("3秒")));
    walker.settle(2000);
    ASSERT_TRUE(walker.tap(QStringLiteral("3秒"))) << seen();
    walker.settle(100);
    ASSERT_FALSE(playingShown()) << "still playing: " << seen();
    ASSERT_NO_FATAL_FAILURE(backHome());
    ASSERT_NO_FATAL_FAILURE(logOutOnSettings());

    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("13512340789"), QStringLiteral("dev-user-key-1005")));
    ASSERT_TRUE(defaults::value(QStringLiteral("UserRecordList")).isUndefined());
    const QString address =
        QStringLiteral("http://127.0.0.1:%1/recordings/b/call-a.wav").arg(service->port());
    service->fault(
        3071, QStringLiteral("body"),
        {{"body", QJsonObject{{"code", 200},
                              {"data", QJsonArray{QJsonObject{{"recUrl", address},
                                                              {"beginCallTime", "1772414400000"},
                                                              {"recTime", "4"}}}}}},
         {"count", 1}});
    ASSERT_NO_FATAL_FAILURE(searchRecordings(QStringLiteral("4秒")));
    ASSERT_NO_FATAL_FAILURE(downloadAndPlay(QStringLiteral("4秒")));
    ASSERT_EQ(
        defaults::value(QStringLiteral("UserRecordList"))[0]["recordFilePath"].toString().section(
            u'/', -1),
        QStringLiteral("call-a.wav"));

    walker.settle(3800);
    EXPECT_TRUE(playingShown()) << "over before its end: " << seen();
    walker.settle(400);
    EXPECT_FALSE(playingShown()) << "still playing after 4 s: " << seen();
}

}  // namespace playervisittest

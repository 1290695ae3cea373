#include "HomeTest.h"

#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Defaults/Defaults.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeHeadView.h"
#include "Home/KRHomeTableView.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "NightRoads.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace homedaytest {

const QString kFiguresOfTheDay = QStringLiteral("今日收入: 12.50元  接单: 6");

// How the night of 2 to 3 March passes home by.
enum class Road {
    // Home on screen at midnight.
    Shown,
    // The "my" page over home at midnight; back on home after it.
    Covered,
    // Home on screen at midnight, the app left after it, the phone's clock set on and the app
    // launched again.
    Relaunched,
    // The app launched again the same evening over figures kept as an earlier version kept
    // them, without the day they came.
    EarlierVersion,
};

// The approved courier on home ten minutes before midnight, the day's figures in the head.
class HomeDayTest : public krtest::BeforeMidnight<krtest::HomeTest, Road> {
protected:
    KRHomeHeadView* head() const { return home->homeTableView()->homeHeadView(); }
    QString stateLine() const { return head()->headTopBtn()->title(); }
    QString detailLine() const { return head()->headBottomLabel()->text(); }
};

// Today's figures hold until midnight: from then on the head tells none of them until the
// service's figures of the new day come, however long its answers fail. The figures that are
// no day's, such as the red packet left, stay.
TEST_P(HomeDayTest, TheDaysFiguresAreShownOnlyOnTheirDay) {
    logInAs(kApproved);
    ASSERT_EQ(stateLine(), kFiguresOfTheDay);
    const int pages = countOf(3103);
    // From home's return, or its launch, every page it asks for fails.
    const auto pagesFail = [] {
        service->fault(3103, "body", {{"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}}});
    };
    app::Application& application = app::Application::shared();
    switch (GetParam().road) {
        case Road::Shown:
            clock->advance(15 * 60 * 1000);
            settle();
            break;
        case Road::Covered:
            tapBarLeft();
            settle();
            ASSERT_NE(top<KRMyCenterController>(), nullptr);
            answeredSoFar();
            clock->advance(15 * 60 * 1000);
            pagesFail();
            stack->popViewController(false);
            settle();
            ASSERT_TRUE(replyHandled(3103, pages + 1));
            answeredSoFar();
            break;
        case Road::Relaunched:
            clock->advance(15 * 60 * 1000);
            application.setState(app::State::Inactive);
            // Within the socket's heartbeat, so that the service still knows the courier on it.
            clock->setNowMs(krtest::marchMs(3, 0, 40));
            application.setState(app::State::Active);
            pagesFail();
            launchHome();
            ASSERT_TRUE(replyHandled(3103, pages + 1));
            answeredSoFar();
            // Kept as earlier versions read it, the day it came beside it.
            EXPECT_EQ(defaults::value(KRHomeTableView::kHeadInfoKey)["todayincome"], "12.5");
            EXPECT_EQ(defaults::value(KRHomeTableView::kHeadInfoDateKey).toString(), "2026-03-02");
            break;
        case Road::EarlierVersion:
            application.setState(app::State::Inactive);
            defaults::remove(KRHomeTableView::kHeadInfoDateKey);
            application.setState(app::State::Active);
            pagesFail();
            launchHome();
            ASSERT_TRUE(replyHandled(3103, pages + 1));
            answeredSoFar();
            break;
    }
    ASSERT_EQ(top<KRHomeController>(), home);
    EXPECT_EQ(stateLine(), "");
    EXPECT_EQ(detailLine(), "");
    EXPECT_FALSE(head()->displayActivityView()->hidden());
    EXPECT_EQ(head()->redPacketCountLabel()->text(), "剩余 12元");

    // The service's figures of the new day come at last.
    const QJsonObject newDay{{"todayincome", "3"},   {"todayOrderCount", "1"},
                             {"todayOnline", "30"},  {"totalOrderCount", "231"},
                             {"pickPercent", "98%"}, {"redpacket", "12.5"}};
    service->fault(3103, "body",
                   {{"body", QJsonObject{{"code", 200}, {"data", newDay}, {"list", QJsonArray()}}},
                    {"count", 1}});
    const int asked = countOf(3103);
    pullBroadcastsDown();
    ASSERT_TRUE(replyHandled(3103, asked + 1));
    answeredSoFar();
    EXPECT_EQ(stateLine(), "今日收入: 3.00元  接单: 1");
    EXPECT_EQ(detailLine(), "在线时间: 0.5小时  累计接单: 231  取件率: 98%");
}

const krtest::RoadRow<Road> kDayRows[] = {
    {"Shown", Road::Shown},
    {"Covered", Road::Covered},
    {"Relaunched", Road::Relaunched},
    {"EarlierVersion", Road::EarlierVersion},
};

INSTANTIATE_TEST_SUITE_P(Midnight, HomeDayTest, testing::ValuesIn(kDayRows),
                         krtest::roadName<Road>);

}  // namespace homedaytest

#include "MyCenterTest.h"

#include "Base/BaseNavController.h"
#include "Defaults/Defaults.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "MyCenter/Centre/KRMyCenterHeaderView.h"
#include "MyCenter/Centre/KRMyCenterTableView.h"
#include "MyCenter/Invitations/KRRecommendPrizeController.h"
#include "NightRoads.h"
#include "TestSupport.h"
#include "UI/Text/Label.h"

#include <gtest/gtest.h>

namespace mypagedaytest {

const QStringList kNoFigures{"--\n昨日收入", "--\n在线时间", "--\n接单"};

// How the night of 2 to 3 March passes the "my" page by.
enum class Road {
    // The page on screen at midnight.
    Shown,
    // Another screen over the page at midnight; back on the page after it.
    Covered,
    // The page on screen at midnight and left after it, the phone's clock set on, and the page
    // opened again.
    Reopened,
    // The page opened again the same evening over figures kept as an earlier version kept
    // them, without the day they came.
    EarlierVersion,
    // Another screen over the page before midnight; back on the page, its answer, one without
    // figures, kept back by the service until after midnight; the page left and opened again.
    AnsweredWithoutFigures,
};

// The approved courier on the "my" page ten minutes before midnight, yesterday's figures in
// its head.
class MyPageDayTest : public krtest::BeforeMidnight<krtest::MyCenterTest, Road> {
protected:
    static QStringList figures(KRMyCenterController* page) {
        KRMyCenterHeaderView* head = page->myCenterTableView()->myCenterHeaderView();
        return {head->incomeLabel()->attributedText().text,
                head->onlineLabel()->attributedText().text,
                head->orderLabel()->attributedText().text};
    }
    static QString totals(KRMyCenterController* page) {
        return page->myCenterTableView()->myCenterHeaderView()->personalOrderLabel()->text();
    }
};

// What the page calls yesterday is the day before the one its figures came on: from midnight
// on they are not shown until the service's figures of the new day come, however long its
// answers fail. The totals, which are no day's, stay.
TEST_P(MyPageDayTest, YesterdaysFiguresAreShownOnlyTheDayAfter) {
    logInAs(kApproved);
    KRMyCenterController* page = openMyCenter();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(figures(page), (QStringList{"12.50元\n昨日收入", "1.5小时\n在线时间", "6\n接单"}));
    // From here on every answer of the page fails.
    const auto answersFail = [] {
        service->fault(3102, "body", {{"body", QJsonObject{{"code", 202}, {"msg", "稍后再试"}}}});
    };
    switch (GetParam().road) {
        case Road::Shown:
            clock->advance(15 * 60 * 1000);
            settle();
            break;
        case Road::Covered:
            push(new KRRecommendPrizeController);
            clock->advance(15 * 60 * 1000);
            answersFail();
            stack->popViewController(false);
            settle();
            answeredSoFar();
            break;
        case Road::Reopened:
            clock->advance(15 * 60 * 1000);
            stack->popViewController(false);
            settle();
            // Within the socket's heartbeat, so that the service still knows the courier on it.
            clock->setNowMs(krtest::marchMs(3, 0, 40));
            answersFail();
            page = openMyCenter();
            ASSERT_NE(page, nullptr);
            // Kept as earlier versions read it, the day it came beside it.
            EXPECT_EQ(defaults::value(KRMyCenterTableView::kCacheKey)["lastIncome"], "12.5");
            EXPECT_EQ(defaults::value(KRMyCenterTableView::kCacheDateKey).toString(), "2026-03-02");
            break;
        case Road::AnsweredWithoutFigures:
            push(new KRRecommendPrizeController);
            // Held past midnight, within the request's 20 seconds.
            clock->setNowMs(krtest::marchMs(2, 23, 59, 50));
            service->fault(3102, "wait",
                           {{"body", QJsonObject{{"code", 200}, {"msg", ""}}}, {"count", 1}});
            stack->popViewController(false);
            settle();
            ASSERT_TRUE(waitForCode(3102, 2));
            clock->advance(15 * 1000);
            settle();
            ASSERT_EQ(releaseAwaited(), 1);
            answeredSoFar();
            stack->popViewController(false);
            settle();
            // The figures kept are the evening's, and so is their day.
            EXPECT_EQ(defaults::value(KRMyCenterTableView::kCacheKey)["lastIncome"], "12.5");
            EXPECT_EQ(defaults::value(KRMyCenterTableView::kCacheDateKey).toString(), "2026-03-02");
            answersFail();
            page = openMyCenter();
            ASSERT_NE(page, nullptr);
            break;
        case Road::EarlierVersion:
            stack->popViewController(false);
            settle();
            defaults::remove(KRMyCenterTableView::kCacheDateKey);
            answersFail();
            page = openMyCenter();
            ASSERT_NE(page, nullptr);
            break;
    }
    ASSERT_EQ(top<KRMyCenterController>(), page);
    EXPECT_EQ(figures(page), kNoFigures);
    EXPECT_EQ(totals(page), "累计接单：230  取件率：98%");

    // The service's figures of the new day come at last.
    const QJsonObject newDay{{"totalOrderCount", "231"}, {"pickPercent", "98%"},
                             {"lastIncome", "3"},        {"lastOnline", "30"},
                             {"lastOrderCount", "1"},    {"balance", "329.5"}};
    service->fault(3102, "body",
                   {{"body", QJsonObject{{"code", 200}, {"data", newDay}}}, {"count", 1}});
    push(new KRRecommendPrizeController);
    stack->popViewController(false);
    settle();
    answeredSoFar();
    EXPECT_EQ(figures(page), (QStringList{"3.00元\n昨日收入", "0.5小时\n在线时间", "1\n接单"}));
    EXPECT_EQ(totals(page), "累计接单：231  取件率：98%");
}

const krtest::RoadRow<Road> kDayRows[] = {
    {"Shown", Road::Shown},
    {"Covered", Road::Covered},
    {"Reopened", Road::Reopened},
    {"EarlierVersion", Road::EarlierVersion},
    {"AnsweredWithoutFigures", Road::AnsweredWithoutFigures},
};

INSTANTIATE_TEST_SUITE_P(Midnight, MyPageDayTest, testing::ValuesIn(kDayRows),
                         krtest::roadName<Road>);

}  // namespace mypagedaytest

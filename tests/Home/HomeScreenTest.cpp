#include "HomeTest.h"

#include "Base/BaseNavController.h"
#include "Defaults/Defaults.h"
#include "Home/KRHomeCell.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeHeadView.h"
#include "Home/KRHomeMessage.h"
#include "Home/KRHomeTableView.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "Notifications/NotificationCenter.h"
#include "Store/KRLastCourier.h"
#include "Store/KRLocalMainParamUtils.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Text/Label.h"
#include "UiSupport.h"

#include <gtest/gtest.h>

namespace homescreentest {

using krtest::waitUntil;

class HomeScreenTest : public krtest::HomeTest {
protected:
    KRHomeTableView* list() const { return home->homeTableView(); }
    KRHomeCell* rowCell(int row) const {
        const ui::TableView* table = list();
        return qobject_cast<KRHomeCell*>(table->cellForRowAtIndexPath(ui::IndexPath{0, row}));
    }
    // The "page" of the last home page request the service received.
    int lastPageAsked() {
        QJsonObject lastPage;
        for (const QJsonValue& m : received("request")) {
            if (m["body"]["code"].toInt() == 3103) {
                lastPage = m["body"].toObject();
            }
        }
        return lastPage.value("page").toInt();
    }
    // The finger pushes the list up past its end and lets go.
    void pullUp() {
        list()->setContentOffset(list()->maximumOffset());
        krtest::drag(window.get(), QPointF(187, 500), QPointF(187, 250));
    }
};

TEST_F(HomeScreenTest, LoginAsksForPageRecordParametersAndUnreadCountInOrder) {
    // The courier read their messages up to this time in an earlier session on this phone.
    KRLastCourier::remember({{"phone", kApproved.phone}});
    defaults::setValue("Red_Bubble_Time", "1772373600001");
    EXPECT_FALSE(home->connectingLabel()->hidden()) << "nobody logged in: connecting";
    const qsizetype before = receivedCodes().size();
    logInAs(kApproved);

    const QList<int> codes = receivedCodes().mid(before);
    ASSERT_GE(codes.size(), 6);
    EXPECT_EQ(codes.mid(0, 5), (QList<int>{3000, 3103, 3033, 3072, 3055}));
    EXPECT_EQ(codes.count(3103), 2) << "again once the courier record is in";
    EXPECT_TRUE(home->connectingLabel()->hidden());

    const QList<QJsonObject> pages = [&] {
        QList<QJsonObject> found;
        for (const QJsonValue& m : received("request")) {
            if (m["body"]["code"].toInt() == 3103) {
                found << m["body"].toObject();
            }
        }
        return found;
    }();
    EXPECT_EQ(pages[0].value("page").toInt(), 1);
    const auto unread = receivedWithCode(3055);
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->value("body")["nlTime"].toString(), "1772373600001");

    // The record came from the service, with the key the app already held.
    EXPECT_EQ(KRLocalUserInfoUtils::getUserName(), QJsonValue("张三"));
    EXPECT_EQ(KRLocalUserInfoUtils::getLocalUserKey(), "dev-user-key-1001");
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
    EXPECT_EQ(KRLocalMainParamUtils::getCallMoney(), 10);
    EXPECT_EQ(KRLocalMainParamUtils::getAward(), "10");
    // One system message is newer than the time listed last: the dot shows.
    EXPECT_FALSE(home->redBubbleLabel()->hidden());
    EXPECT_EQ(defaults::value("Red_Bubble_Info")["nNum"].toInt(), 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

TEST_F(HomeScreenTest, UnreadDotFollowsTheCountAndBlankTimesAreNotSent) {
    struct Case {
        const char* name;
        QJsonValue storedTime;  // undefined: none stored
        bool sent;
        bool dot;
    };
    const Case cases[] = {
        {"nothing listed yet", QJsonValue(QJsonValue::Undefined), false, true},
        {"blanks", QJsonValue("   "), false, true},
        {"after the newest", QJsonValue("1772413200001"), true, false},
    };
    logInAs(kApproved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults::remove("Red_Bubble_Time");
        if (!c.storedTime.isUndefined()) {
            defaults::setValue("Red_Bubble_Time", c.storedTime);
        }
        const int asked = countOf(3055);
        notes::NotificationCenter::defaultCenter().post("RedBubble_Notification");
        ASSERT_TRUE(waitForCode(3055, asked + 1));
        answeredSoFar();
        QJsonObject sent;
        for (const QJsonValue& m : received("request")) {
            if (m["body"]["code"].toInt() == 3055) {
                sent = m["body"].toObject();
            }
        }
        EXPECT_EQ(sent.contains("nlTime"), c.sent);
        EXPECT_EQ(home->redBubbleLabel()->hidden(), !c.dot);
        EXPECT_EQ(defaults::value("Red_Bubble_Info")["nNum"].toInt() > 0, c.dot);
    }
}

TEST_F(HomeScreenTest, PagesOfTwentyEndWithTheSeventhBroadcastOfTheSecond) {
    logInAs(kApproved);
    ASSERT_EQ(list()->homeMessages().size(), 20);
    EXPECT_FALSE(list()->loadMoreControl()->noMoreData()) << "a full page may have more";
    EXPECT_EQ(list()->homeMessageHeights().size(), 20);

    const int pages = countOf(3103);
    pullUp();
    ASSERT_TRUE(waitForCode(3103, pages + 1));
    answeredSoFar();
    EXPECT_EQ(lastPageAsked(), 2);
    EXPECT_EQ(list()->homeMessages().size(), 27);
    EXPECT_TRUE(list()->loadMoreControl()->noMoreData()) << "7 of 20: the end";
    EXPECT_FALSE(list()->loadMoreControl()->isLoading());

    // At the end the list takes no further pull.
    pullUp();
    answeredSoFar();
    EXPECT_EQ(countOf(3103), pages + 1);
}

// The next page follows the pages received, not the rows kept: a first page of 20 elements of
// which one is no broadcast makes 19 rows, and the pull-up still asks for page 2; so does one
// with a broadcast removed from the screen, which the service still lists.
TEST_F(HomeScreenTest, RowsFewerThanThePageReceivedDoNotMakeItAskedAgain) {
    logInAs(kApproved);
    const struct {
        const char* name;
        bool holed;
    } cases[] = {{"one of 20 elements no broadcast", true}, {"one of 20 removed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.holed) {
            QJsonArray holed;
            for (int i = 0; i < 20; ++i) {
                holed.append(
                    i == 7 ? QJsonValue(QJsonValue::Null)
                           : QJsonValue(QJsonObject{{"title", "T"},
                                                    {"msg", ""},
                                                    {"date", QString::number(1772414400000 + i)}}));
            }
            service->fault(
                3103, "body",
                {{"count", 1}, {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"list", holed}}}});
        }
        const int refreshes = countOf(3103);
        pullBroadcastsDown();
        ASSERT_TRUE(waitForCode(3103, refreshes + 1));
        answeredSoFar();
        if (!c.holed) {
            ASSERT_EQ(list()->homeMessages().size(), 20);
            tapOn(rowCell(0)->deleteMessageButton());
            settle();
        }
        ASSERT_EQ(list()->homeMessages().size(), 19);
        const QStringList first = broadcastDates();
        const int pages = countOf(3103);
        pullUp();
        ASSERT_TRUE(waitForCode(3103, pages + 1));
        answeredSoFar();
        EXPECT_EQ(lastPageAsked(), 2);
        const QStringList dates = broadcastDates();
        ASSERT_EQ(dates.size(), 19 + 7) << "page 2 holds the last 7 broadcasts";
        EXPECT_EQ(dates.mid(0, 19), first);
        for (const QString& date : dates.mid(19)) {
            EXPECT_EQ(dates.count(date), 1) << "listed twice: " << date.toStdString();
        }
    }
}

TEST_F(HomeScreenTest, RemovedBroadcastStaysAwayAcrossAppearancesUntilARefresh) {
    logInAs(kApproved);
    ASSERT_EQ(list()->homeMessages().size(), 20);
    const QString removed = list()->homeMessages().first()->date;
    auto* cell = rowCell(0);
    ASSERT_NE(cell, nullptr);
    tapOn(cell->deleteMessageButton());
    settle();
    EXPECT_EQ(list()->homeMessages().size(), 19);
    EXPECT_FALSE(broadcastDates().contains(removed));
    EXPECT_EQ(receivedCodes().count(3103), countOf(3103)) << "nothing told to the service";

    // Away to the "my" page and back; the record's reply would refresh the list, so the
    // service keeps it back this time.
    service->fault(3033, "no-reply", {{"count", 1}});
    const int records = countOf(3033);
    tapBarLeft();
    settle();
    ASSERT_NE(top<KRMyCenterController>(), nullptr);
    stack->popViewController(false);
    settle();
    // The record was asked for and is kept back: no reply is coming.
    ASSERT_TRUE(waitForCode(3033, records + 1));
    settle();
    EXPECT_EQ(list()->homeMessages().size(), 19);
    EXPECT_FALSE(broadcastDates().contains(removed));

    const int pages = countOf(3103);
    pullBroadcastsDown();
    ASSERT_TRUE(replyHandled(3103, pages + 1));
    settle();
    EXPECT_EQ(list()->homeMessages().size(), 20);
    EXPECT_EQ(list()->homeMessages().first()->date, removed);
}

// Back on home after a broadcast was removed, the rows kept stand for the pages they came
// from, the removed one included: a pull-up before the refresh lands asks for the page after
// them, lists none of them twice and does not bring the removed one back.
TEST_F(HomeScreenTest, APullUpOverTheKeptRowsListsEachBroadcastOnce) {
    const struct {
        const char* name;
        int pages;      // pulled before the removal
        int pageAsked;  // by the pull-up over the kept rows
        int listed;     // rows after it
    } cases[] = {{"two pages", 2, 2, 26}, {"the first page alone", 1, 2, 26}};
    logInAs(kApproved);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Page 1 anew: what was removed before is back.
        const int refreshes = countOf(3103);
        pullBroadcastsDown();
        ASSERT_TRUE(waitForCode(3103, refreshes + 1));
        answeredSoFar();
        ASSERT_EQ(list()->homeMessages().size(), 20);
        for (int page = 2; page <= c.pages; ++page) {
            const int asked = countOf(3103);
            pullUp();
            ASSERT_TRUE(waitForCode(3103, asked + 1));
            answeredSoFar();
        }
        const QString removed = removeBroadcast(3);
        // Away to the "my" page and back; the record's reply would refresh the list, so the
        // service keeps it back.
        service->fault(3033, "no-reply", {{"count", 1}});
        const int records = countOf(3033);
        tapBarLeft();
        settle();
        stack->popViewController(false);
        settle();
        ASSERT_TRUE(waitForCode(3033, records + 1));
        settle();

        const int asked = countOf(3103);
        pullUp();
        ASSERT_TRUE(waitForCode(3103, asked + 1)) << "the pull-up was not taken";
        answeredSoFar();
        EXPECT_EQ(lastPageAsked(), c.pageAsked);
        const QStringList dates = broadcastDates();
        EXPECT_EQ(dates.size(), c.listed);
        EXPECT_FALSE(dates.contains(removed));
        for (const QString& date : dates) {
            EXPECT_EQ(dates.count(date), 1) << "listed twice: " << date.toStdString();
        }
    }
}

// The refresh's page shows the list as the service held it when the pull went out: a
// broadcast removed while it was out stays away when it lands, and the next page follows.
TEST_F(HomeScreenTest, ABroadcastRemovedWhileARefreshIsOutStaysAway) {
    logInAs(kApproved);
    ASSERT_EQ(list()->homeMessages().size(), 20);
    service->fault(3103, "wait", {{"count", 1}});
    const int pages = countOf(3103);
    pullBroadcastsDown();
    ASSERT_TRUE(waitForCode(3103, pages + 1));
    const QString removed = removeBroadcast(2);
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    QStringList dates = broadcastDates();
    EXPECT_EQ(dates.size(), 19);
    EXPECT_FALSE(dates.contains(removed));

    pullUp();
    ASSERT_TRUE(waitForCode(3103, pages + 2));
    answeredSoFar();
    EXPECT_EQ(lastPageAsked(), 2);
    dates = broadcastDates();
    EXPECT_EQ(dates.size(), 19 + 7) << "page 2 holds the last 7 broadcasts";
    EXPECT_FALSE(dates.contains(removed));
    for (const QString& date : dates) {
        EXPECT_EQ(dates.count(date), 1) << "listed twice: " << date.toStdString();
    }
}

// A page is the service's own list: two broadcasts alike in it (one title, text and time)
// are two rows.
TEST_F(HomeScreenTest, TwoBroadcastsAlikeInOnePageAreTwoRows) {
    logInAs(kApproved);
    const QJsonObject alike{{"title", "T"}, {"msg", "同一条"}, {"date", "1772414400000"}};
    const QJsonObject other{{"title", "U"}, {"msg", ""}, {"date", "1772418000000"}};
    service->fault(
        3103, "body",
        {{"count", 1},
         {"body",
          QJsonObject{{"code", 200}, {"msg", ""}, {"list", QJsonArray{alike, other, alike}}}}});
    const int pages = countOf(3103);
    pullBroadcastsDown();
    ASSERT_TRUE(waitForCode(3103, pages + 1));
    answeredSoFar();
    EXPECT_EQ(broadcastDates(), (QStringList{"1772414400000", "1772418000000", "1772414400000"}));
    EXPECT_EQ(list()->homeMessageHeights().size(), 3);
}

TEST_F(HomeScreenTest, RemovingTheLastRowShowsTheEmptyPicture) {
    logInAs(kApproved);
    // A refresh that brings one broadcast.
    service->fault(
        3103, "body",
        {{"body",
          QJsonObject{{"code", 200},
                      {"msg", ""},
                      {"list", QJsonArray{QJsonObject{
                                   {"title", "T"}, {"msg", ""}, {"date", "1772414400000"}}}}}},
         {"count", 1}});
    pullBroadcastsDown();
    answeredSoFar();
    ASSERT_EQ(list()->homeMessages().size(), 1);
    EXPECT_EQ(list()->homeMessageHeights(), QList<qreal>{75}) << "an empty text: 14 + 61";
    EXPECT_FALSE(list()->showsEmptyPicture());
    auto* cell = rowCell(0);
    ASSERT_NE(cell, nullptr);
    tapOn(cell->deleteMessageButton());
    settle();
    EXPECT_TRUE(list()->homeMessages().isEmpty());
    EXPECT_TRUE(list()->showsEmptyPicture());
}

// An element of the page's list that is no dictionary (null, a number, a text, a list, a
// flag) is no broadcast: no row and no row height. A page still counts by what came.
TEST_F(HomeScreenTest, ElementsThatAreNoDictionariesNeverBecomeBroadcasts) {
    logInAs(kApproved);
    const QStringList firstPage = broadcastDates();
    ASSERT_EQ(firstPage.size(), 20);
    const QJsonArray mixed{QJsonValue::Null,
                           QJsonObject{{"title", "A"}, {"msg", ""}, {"date", "1772414400000"}},
                           5,
                           "x",
                           QJsonArray{},
                           true,
                           QJsonObject{{"title", "B"}, {"msg", ""}, {"date", "1772418000000"}}};
    struct Case {
        const char* name;
        QJsonObject fault;
        QStringList dates;
        bool moreToLoad;
    };
    const Case cases[] = {
        {"two broadcasts among others",
         {{"mode", "body"}, {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"list", mixed}}}},
         {"1772414400000", "1772418000000"},
         false},
        {"the first page with others around and between its broadcasts",
         {{"mode", "wrong-kinds"}, {"kind", "elements"}},
         firstPage,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject extra = c.fault;
        extra["count"] = 1;
        service->fault(3103, extra.take("mode").toString(), extra);
        const int pages = countOf(3103);
        pullBroadcastsDown();
        ASSERT_TRUE(waitForCode(3103, pages + 1));
        answeredSoFar();
        EXPECT_EQ(broadcastDates(), c.dates);
        EXPECT_EQ(list()->homeMessageHeights().size(), c.dates.size());
        EXPECT_EQ(static_cast<const ui::TableView*>(list())->numberOfRowsInSection(0),
                  c.dates.size());
        EXPECT_EQ(list()->loadMoreControl()->noMoreData(), !c.moreToLoad);
    }
}

TEST_F(HomeScreenTest, PushedRedPacketAmountIsShownWithoutDecimals) {
    logInAs(kApproved);
    KRHomeHeadView* head = list()->homeHeadView();
    ASSERT_FALSE(head->displayActivityView()->hidden());
    EXPECT_EQ(head->redPacketCountLabel()->text(), "剩余 12元") << "12.5 with no decimals";
    EXPECT_EQ(list()->headHeight(), 238);

    ASSERT_EQ(service->pushRoute("onRedPacketChanged ", {{"amount", 12.6}}), 1);
    ASSERT_TRUE(waitUntil([&] { return head->redPacketCountLabel()->text() == "剩余 13元"; }));
    EXPECT_EQ(list()->homeInfo().redpacket, "13");
}

TEST_F(HomeScreenTest, FailedPageStopsThePullDownSoTheNextPullIsTaken) {
    logInAs(kApproved);
    service->fault(3103, "body",
                   {{"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}}, {"count", 1}});
    const int pages = countOf(3103);
    pullBroadcastsDown();
    EXPECT_TRUE(list()->refreshControl()->isRefreshing());
    ASSERT_TRUE(waitForCode(3103, pages + 1));
    answeredSoFar();
    EXPECT_FALSE(list()->refreshControl()->isRefreshing());
    EXPECT_EQ(list()->homeMessages().size(), 20) << "the rows stay";
    EXPECT_TRUE(messages().isEmpty()) << "only logged";

    pullBroadcastsDown();
    ASSERT_TRUE(waitForCode(3103, pages + 2));
    answeredSoFar();
    EXPECT_FALSE(list()->refreshControl()->isRefreshing());
}

TEST_F(HomeScreenTest, AppearingLoggedOutShowsConnectingAndAsksNothing) {
    answeredSoFar();
    EXPECT_FALSE(home->connectingLabel()->hidden());
    EXPECT_EQ(home->connectingLabel()->text(), "连接中...");
    EXPECT_EQ(countOf(3033), 0);
    EXPECT_EQ(countOf(3103), 0);
}

// The shadow over the list's end reaches into the bottom band; it must fade out there rather
// than stop in a visible edge. Drawn as shown, a column beside the rush button runs down the
// band without a step from one pixel row to the next.
TEST_F(HomeScreenTest, TheBottomBandShowsNoEdgeOfTheShadow) {
    answeredSoFar();
    const int scale = 2;
    const QImage shot = krtest::renderToPng(window.get(), krtest::tempDir() + "/home.png", scale);
    const QRectF band = home->footerView()->convertRect(home->footerView()->bounds(), nullptr);
    const QRectF rush = home->rushOrderBtn()->convertRect(home->rushOrderBtn()->bounds(), nullptr);
    ASSERT_GT(rush.left(), 40);
    const int x = 20 * scale;
    for (int y = int(band.top() * scale) + 1; y < int(band.bottom() * scale); ++y) {
        const QColor above = shot.pixelColor(x, y - 1), here = shot.pixelColor(x, y);
        const int step = qAbs(above.red() - here.red()) + qAbs(above.green() - here.green()) +
                         qAbs(above.blue() - here.blue());
        ASSERT_LE(step, 6) << "an edge at " << y / qreal(scale) << " points, "
                           << above.name().toStdString() << " over " << here.name().toStdString();
    }
}

}  // namespace homescreentest

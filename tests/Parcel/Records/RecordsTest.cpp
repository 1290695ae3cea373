#include "../Scanning/ScanDriver.h"

#include "Parcel/Records/KRHaveSentNoSignController.h"
#include "Parcel/Records/KRNotForSignViewCell.h"
#include "Parcel/Records/KRProblemViewController.h"
#include "Parcel/Records/KRScanListViewController.h"

#include "Base/Views/TableViewDefaultPage.h"
#include "Network/KRInterface.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace scanrecordstest {

using krtest::scan::numbersOf;

// "扫描记录" from the hub against devservice: courier 1001 holds seeded records of three kinds,
// newest first: 25 of "到件" and 40 of "问题件" made today, and 23 of "签收件" made yesterday.
class ScanRecordsTest : public krtest::scan::ScanFlowTest {
protected:
    KRScanListViewController* open() {
        openHub();
        auto* screen = qobject_cast<KRScanListViewController*>(tapEntry(6));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    void tapTab(KRScanListViewController* screen, int tab) {
        tapOn(screen->buttons().at(tab));
        settle();
    }
    // Waits until the screen has had the reply to its request-th 0x62 request.
    void answered(int request) {
        ASSERT_TRUE(replyHandled(3056, request));
        settle();
    }
    QStringList rows(KRScanListViewController* screen, int tab) {
        return numbersOf(screen->arrayScan().at(tab));
    }
    static bool emptyPageShown(KRScanListViewController* screen) {
        return !TableViewDefaultPage::defaultPageView(screen->scanTableView())->hidden();
    }
    // The reply to the next 0x62, of the test's own choosing.
    void nextReply(const QJsonObject& body) {
        service->fault(3056, "body", {{"body", body}, {"count", 1}});
    }
    static QJsonArray records(int count) {
        QJsonArray list;
        for (int i = 0; i < count; ++i) {
            list.append(
                QJsonObject{{"odd", QStringLiteral("R%1").arg(i)}, {"time", "1772415000000"}});
        }
        return list;
    }
};

// Each seeded kind pulled up to its end as the courier pulls it: the list holds every day's
// records, so the load-more shows after every full page whatever the day's count, and goes with
// the short page that ends the kind.
TEST_F(ScanRecordsTest, PagesOfTwentyKeepLoadMoreAndAShortPageEndsIt) {
    const struct {
        const char* name;
        int tab;
        QString countLine;
        QString newest;
        QString oldest;
        QList<int> pages;  // the records of each page
    } cases[] = {
        {"25 arrivals of today", 2, "今日共扫描到件25", "YT7310000225", "YT7310000201", {20, 5}},
        {"40 problem parcels of today, two full pages",
         4,
         "今日共扫描问题件40",
         "ZT7310000540",
         "ZT7310000501",
         {20, 20, 0}},
        {"a morning with none yet over 23 signed yesterday",
         5,
         "今日共扫描签收件0",
         "JD7310000623",
         "JD7310000601",
         {20, 3}},
    };
    KRScanListViewController* screen = open();
    answered(1);
    // Before any record: the empty page, no count line, no load more.
    EXPECT_TRUE(emptyPageShown(screen));
    EXPECT_TRUE(screen->totalButton()->hidden());
    EXPECT_TRUE(screen->footer()->hidden());

    int requests = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tapTab(screen, c.tab);
        answered(++requests);
        EXPECT_EQ(screen->totalButton()->title(), c.countLine);
        EXPECT_FALSE(screen->totalButton()->hidden());
        int listed = 0;
        for (int page = 1; page <= c.pages.size(); ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            if (page > 1) {
                EXPECT_FALSE(screen->footer()->hidden()) << "pages remain under no load-more";
                krtest::pullPastTheEnd(window.get(), screen->scanTableView());
                answered(++requests);
            }
            const QJsonObject asked = requestBodiesWithCode(3056).last();
            EXPECT_EQ(asked.value("page").toInt(), page);
            EXPECT_EQ(asked.value("type").toInt(), c.tab + 1);
            listed += c.pages.at(page - 1);
            EXPECT_EQ(rows(screen, c.tab).size(), listed);
            const bool full = c.pages.at(page - 1) == KRScanListViewController::kPageSize;
            EXPECT_EQ(!screen->footer()->hidden(), full);
            EXPECT_EQ(screen->footer()->noMoreData(), !full);
        }
        EXPECT_EQ(rows(screen, c.tab).first(), c.newest);
        EXPECT_EQ(rows(screen, c.tab).last(), c.oldest);
        EXPECT_EQ(screen->arrayPageIndex().at(c.tab).page, c.pages.size());
    }
}

// The day's count says nothing of the pages left: only a full last page offers the next.
// The records open half a minute before midnight on 2 March.
class ScanRecordsAtMidnightTest : public ScanRecordsTest {
protected:
    void SetUp() override {
        clock->setNowMs(krtest::marchMs(2, 23, 59, 30));
        ScanRecordsTest::SetUp();
    }
};

// A kind's count of the day is that day's: from midnight on the count line tells none, in any
// tab, until a page of the new day brings the kind's count; the rows stay.
TEST_F(ScanRecordsAtMidnightTest, TheDaysCountGoesAtMidnightUntilTheNextPage) {
    KRScanListViewController* screen = open();
    answered(1);
    tapTab(screen, 2);
    answered(2);
    ASSERT_EQ(screen->totalButton()->title(), "今日共扫描到件25");
    ASSERT_FALSE(screen->totalButton()->hidden());
    tapTab(screen, 4);
    answered(3);
    ASSERT_FALSE(screen->totalButton()->hidden());

    clock->advanceTo(krtest::marchMs(3, 0, 0, 5));
    settle();
    EXPECT_TRUE(screen->totalButton()->hidden());
    tapTab(screen, 2);
    EXPECT_TRUE(screen->totalButton()->hidden()) << "another tab's count of the day before";
    EXPECT_EQ(rows(screen, 2).size(), 20) << "the rows stay";

    nextReply({{"code", 200}, {"tNum", 3}, {"scanList", records(3)}});
    screen->tableViewHeaderRefresh();
    answered(4);
    EXPECT_EQ(screen->totalButton()->title(), "今日共扫描到件3");
    EXPECT_FALSE(screen->totalButton()->hidden());
}

TEST_F(ScanRecordsTest, LoadMoreShowsWhileTheLastPageCameFull) {
    const struct {
        int rows;
        int tNum;
        bool loadMore;
        bool ended;
    } cases[] = {
        {20, 35, true, false}, {20, 40, true, false}, {20, 0, true, false},  {0, 7, false, true},
        {13, 35, false, true}, {13, 0, false, true},  {19, 21, false, true},
    };
    KRScanListViewController* screen = open();
    answered(1);
    int requests = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, tNum " << c.tNum);
        nextReply({{"code", 200}, {"tNum", c.tNum}, {"scanList", records(c.rows)}});
        screen->tableViewHeaderRefresh();
        answered(++requests);
        EXPECT_EQ(rows(screen, 0).size(), c.rows);
        EXPECT_EQ(!screen->footer()->hidden(), c.loadMore);
        EXPECT_EQ(screen->footer()->noMoreData(), c.ended);
        EXPECT_EQ(emptyPageShown(screen), c.rows == 0);
    }
}

TEST_F(ScanRecordsTest, APageOneWithoutListEmptiesTheTabAndKeepsOnlyOddAndTime) {
    KRScanListViewController* screen = open();
    answered(1);
    nextReply({{"code", 200},
               {"tNum", "3"},
               {"scanList", QJsonArray{QJsonObject{{"odd", "A1"}, {"time", "5"}, {"type", 9}},
                                       QJsonObject{{"extra", 1}}}}});
    screen->tableViewHeaderRefresh();
    answered(2);
    EXPECT_EQ(screen->arrayScan().at(0),
              QJsonArray({QJsonObject{{"odd", "A1"}, {"time", "5"}}, QJsonObject{}}));

    nextReply({{"code", 200}, {"tNum", 7}});
    screen->tableViewHeaderRefresh();
    answered(3);
    EXPECT_TRUE(screen->arrayScan().at(0).isEmpty());
    EXPECT_EQ(screen->arrayPageIndex().at(0).totalCount, 7);
    EXPECT_TRUE(emptyPageShown(screen));
    EXPECT_TRUE(screen->totalButton()->hidden());
}

// An element of a page that is no dictionary (null, a number, a text, a list, a flag) is no
// record: only the dictionaries become rows. A page still counts by what came.
TEST_F(ScanRecordsTest, ElementsThatAreNoDictionariesNeverBecomeRows) {
    const QJsonArray two = records(2);
    QStringList newest;
    for (int i = 225; i > 205; --i) {
        newest << QStringLiteral("YT7310000%1").arg(i);
    }
    KRScanListViewController* screen = open();
    answered(1);
    struct Case {
        const char* name;
        int tab;
        std::function<void()> ask;
        QStringList rows;
        bool ended;
    };
    const Case cases[] = {
        {"two records among others",
         0,
         [&] {
             nextReply({{"code", 200},
                        {"tNum", 2},
                        {"scanList", QJsonArray{QJsonValue::Null, two[0], 5, "x", QJsonArray{},
                                                true, two[1]}}});
             screen->tableViewHeaderRefresh();
         },
         {"R0", "R1"},
         true},
        {"the first page of arrivals with others around and between", 2,
         [&] {
             service->fault(3056, "wrong-kinds", {{"kind", "elements"}, {"count", 1}});
             tapTab(screen, 2);
         },
         newest, false},
    };
    int requests = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask();
        answered(++requests);
        EXPECT_EQ(rows(screen, c.tab), c.rows);
        EXPECT_EQ(screen->scanTableView()->numberOfRowsInSection(0), c.rows.size());
        EXPECT_EQ(screen->footer()->noMoreData(), c.ended);
    }
}

TEST_F(ScanRecordsTest, EachReplyLandsInTheTabThatAskedForIt) {
    KRScanListViewController* screen = open();
    answered(1);
    tapTab(screen, 2);
    answered(2);
    const QStringList arrivals = rows(screen, 2);
    // One 发件 record uploaded; 发件 asks, and its reply is held while the courier goes back to
    // 到件, which holds its rows.
    KRInterface upload(&recorder);
    upload.interfaceWithType(
        0x63, {{"scanList", QJsonArray{text(krtest::scan::scanRecord(2, "B1", 1772415000000))}}});
    ASSERT_TRUE(replyHandled(3057));
    service->fault(3056, "wait", {{"count", 1}});
    tapTab(screen, 1);
    ASSERT_TRUE(krtest::waitUntil([&] { return requestBodiesWithCode(3056).size() == 3; }));
    tapTab(screen, 2);
    EXPECT_EQ(releaseAwaited(), 1);
    answered(3);
    EXPECT_EQ(requestBodiesWithCode(3056).size(), 3);
    EXPECT_EQ(rows(screen, 2), arrivals);
    EXPECT_EQ(rows(screen, 1), QStringList({"B1"}));
    EXPECT_EQ(screen->scanTableView()->numberOfRowsInSection(0), 20);
}

TEST_F(ScanRecordsTest, ATapOnATabHoldingRecordsOnlyShowsThemAgain) {
    KRScanListViewController* screen = open();
    answered(1);
    tapTab(screen, 2);
    answered(2);
    screen->tableViewFoorterRefresh();
    answered(3);
    ASSERT_EQ(rows(screen, 2).size(), 25);
    tapTab(screen, 2);
    tapTab(screen, 0);  // 收件 holds nothing: it asks again
    answered(4);
    tapTab(screen, 2);
    settle();
    EXPECT_EQ(requestBodiesWithCode(3056).size(), 4);
    EXPECT_EQ(rows(screen, 2).size(), 25);
}

TEST_F(ScanRecordsTest, AFailedPageIsAskedForAgainAndStopsTheControls) {
    KRScanListViewController* screen = open();
    answered(1);
    tapTab(screen, 2);
    answered(2);
    nextReply({{"code", 202}, {"msg", "记录读取失败"}});
    screen->footer()->beginLoading();
    screen->tableViewFoorterRefresh();
    answered(3);
    EXPECT_TRUE(hudTexts().contains("记录读取失败"));
    EXPECT_FALSE(screen->footer()->isLoading());
    EXPECT_EQ(rows(screen, 2).size(), 20);
    EXPECT_EQ(screen->arrayPageIndex().at(2).page, 1);

    screen->tableViewFoorterRefresh();
    answered(4);
    EXPECT_EQ(requestBodiesWithCode(3056).last().value("page").toInt(), 2);
    EXPECT_EQ(rows(screen, 2).size(), 25);

    // A failed refresh stops its spinner too; the rows stay.
    nextReply({{"code", 202}, {"msg", "记录读取失败"}});
    screen->header()->beginRefreshing();
    screen->tableViewHeaderRefresh();
    answered(5);
    EXPECT_FALSE(screen->header()->isRefreshing());
    EXPECT_EQ(rows(screen, 2).size(), 25);
}

// One call serves every tab: a tab's refresh that another tab's request took the place of
// never answers, and the first tab's next pull-up is still taken.
TEST_F(ScanRecordsTest, ALoadMoreAfterAnotherTabTookTheRefreshsPlaceIsTaken) {
    KRScanListViewController* screen = open();
    answered(1);
    tapTab(screen, 2);
    answered(2);
    service->fault(3056, "wait", {{"count", 1}});
    screen->tableViewHeaderRefresh();
    ASSERT_TRUE(krtest::waitUntil([&] { return requestBodiesWithCode(3056).size() == 3; }));
    tapTab(screen, 3);
    answered(4);
    EXPECT_EQ(releaseAwaited(), 1);
    tapTab(screen, 2);
    ASSERT_EQ(rows(screen, 2).size(), 20);

    const qint64 sent = requestsSent();
    screen->tableViewFoorterRefresh();
    ASSERT_GT(requestsSent(), sent) << "the pull-up was dropped for a refresh that never answers";
    answered(5);
    EXPECT_EQ(requestBodiesWithCode(3056).last().value("page").toInt(), 2);
    EXPECT_EQ(rows(screen, 2).size(), 25);
}

// "有派无签" from the hub: devservice counts 12 to dispatch, 3 not received and 0 problems.
class SentNotSignedTest : public krtest::scan::ScanFlowTest {
protected:
    KRHaveSentNoSignController* open() {
        openHub();
        auto* screen = qobject_cast<KRHaveSentNoSignController*>(tapEntry(8));
        EXPECT_NE(screen, nullptr);
        if (screen) {
            // The counts as the screen shows them once it has had its own reply.
            EXPECT_TRUE(replyHandled(3059));
            settle();
        }
        return screen;
    }
    static QStringList shown(KRHaveSentNoSignController* screen) {
        return {screen->lblCount()->text(), screen->lblReceipt()->text(),
                screen->lblProblem()->text()};
    }
};

TEST_F(SentNotSignedTest, TextCountsShowAndOpenTheirListWhenNotZero) {
    KRHaveSentNoSignController* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), QStringList({"12 件", "3 件", "0 件"}));
    const int depth = stackDepth();
    tapOn(screen->row(0));
    tapOn(screen->row(2));
    settle();
    EXPECT_EQ(stackDepth(), depth);

    tapOn(screen->row(1));
    settle();
    auto* list = qobject_cast<KRProblemViewController*>(top());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->problemControlStyle(), 1);
    ASSERT_TRUE(krtest::waitUntil([&] { return !list->arraySign().isEmpty(); }));
    settle();
    EXPECT_EQ(list->arraySign(),
              QStringList({"SD2026030100101", "SD2026030100102", "YT7310000201"}));
    EXPECT_EQ(requestBodiesWithCode(3060).last().value("page").toInt(), 1);
    auto* row =
        qobject_cast<KRNotForSignViewCell*>(list->signTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lblNumber()->text(), "单号：SD2026030100101");
    // Back on the counts: they are not asked for again.
    tapBackOnBar();
    EXPECT_EQ(requestBodiesWithCode(3059).size(), 1);
}

TEST_F(SentNotSignedTest, NumbersInPlaceOfTextsLeaveTheCountsAtZero) {
    service->control("POST", "parcels", {{"countsAsNumbers", true}});
    KRHaveSentNoSignController* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), QStringList({"0 件", "0 件", "0 件"}));
    const int depth = stackDepth();
    tapOn(screen->row(1));
    settle();
    EXPECT_EQ(stackDepth(), depth);
}

TEST_F(SentNotSignedTest, TheListTakesTheTextsOfOddList) {
    const QJsonObject reply{
        {"oddList", QJsonArray{"A1", 5, QJsonValue(), QJsonObject{{"odd", "X"}}, "", "B2"}},
        {"code", 200}};
    EXPECT_EQ(KRProblemViewController::numbersOf(reply), QStringList({"A1", "", "B2"}));
    EXPECT_TRUE(KRProblemViewController::numbersOf({{"code", 200}, {"msg", ""}}).isEmpty());
}

}  // namespace scanrecordstest

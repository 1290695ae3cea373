/*
 * Opens the wallet's two paged money lists, cash-out requests (code 3020, list under getList) and
 * account flow (code 3021, list under watList), against a test service and checks requests, kept
 * entries and visible rows. Pushing a screen already asks for its first page, so wallet data or a
 * fault meant for that page must be in place before the push. After each push, load or refresh the
 * tests wait with answeredSoFar before reading the screen, except where a reply is held back to
 * look at the state in between. The last tests mostly feed a single cell directly, with no screen
 * or service, to check its texts, heights and colours.
 */
#include "WalletDriver.h"

#include "MyCenter/Wallet/KRAccountDetailCell.h"
#include "MyCenter/Wallet/KRAccountDetailController.h"
#include "MyCenter/Wallet/KRWithdrawListCell.h"
#include "MyCenter/Wallet/KRWithdrawListController.h"

#include "Base/Views/TableViewDefaultPage.h"
#include "QtPrinters.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>

namespace moneyliststest {

// Builds count entries, newest first and a minute apart. The money is 100 plus the index, so an
// amount tells which entry a row came from: 100 is the first, 119 the last of a page of twenty,
// 120 the first of the next page. There is no "come" key, which the flow shows as an expense.
QJsonArray entries(int count, int status = 2) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject{{"time", 1772415000000LL - i * 60000LL},
                                {"bankName", "工商银行"},
                                {"cardNum", "6222020200112340123"},
                                {"money", 100 + i},
                                {"status", status},
                                {"reason", ""}});
    }
    return list;
}

// Both lists are handled through their shared base KRMoneyListController, so the helpers serve
// requests and flow alike.
class MoneyListsTest : public krtest::wallet::WalletFlowTest {
protected:
    // Pulled up past the end, as the courier does.
    void loadMore(KRMoneyListController* screen) {
        // The control is put into its loading state before the action goes out, as after a real
        // pull; a test can then tell that the reply ended the loading.
        screen->loadMoreFooter()->beginLoading();
        screen->loadMoreFooter()->sendActions(ui::ControlEvent::ValueChanged);
    }
    // Gives the page numbers in the order they were asked for, over the whole test and not just
    // the current screen. A loop that opens several screens can compare the full list only when
    // each case uses a different code.
    QList<int> pagesAsked(int code) {
        QList<int> pages;
        for (const QJsonObject& body : bodiesWithCode(code)) {
            pages << body["page"].toInt();
        }
        return pages;
    }
    // The amounts the rows show, top to bottom, each row scrolled into view.
    QStringList shownAmounts(KRMoneyListController* screen) {
        ui::TableView* table = screen->tableView();
        QStringList amounts;
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            // Scrolled without animation and settled before the lookup, because a table holds
            // cells just for the rows in view and the cell of a row far down may not exist yet.
            table->scrollRectToVisible(table->rectForRowAtIndexPath({0, row}), false);
            settle();
            ui::TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
            if (auto* booking = qobject_cast<KRAccountDetailCell*>(cell)) {
                amounts << booking->lblMoney()->text();
            } else if (auto* request = qobject_cast<KRWithdrawListCell*>(cell)) {
                amounts << request->lblMoney()->text();
            } else {
                // A missing cell or one of another class still adds an empty text, so the list
                // keeps one item per row and a comparison fails at the right place.
                amounts << QString();
            }
        }
        return amounts;
    }
    // Gives an empty text both when the table has no default page and when that page has no label
    // under tag 101, so a missing page fails the title check instead of crashing.
    QString emptyTitle(KRMoneyListController* screen) {
        ui::View* page = TableViewDefaultPage::defaultPageView(screen->tableView());
        auto* title = page ? qobject_cast<ui::Label*>(page->viewWithTag(101)) : nullptr;
        return title ? title->text() : QString();
    }
};

// 45 seeded requests: 20, 20, then 5 that end the paging; a refresh starts again at page 1.
TEST_F(MoneyListsTest, HistoryPagesByTwentyAndARefreshStartsOver) {
    auto* screen = new KRWithdrawListController;
    push(screen);
    answeredSoFar();
    EXPECT_EQ(screen->entries().size(), 20);
    EXPECT_FALSE(screen->loadMoreFooter()->noMoreData()) << "20 may have more";
    loadMore(screen);
    answeredSoFar();
    EXPECT_EQ(screen->entries().size(), 40);
    loadMore(screen);
    answeredSoFar();
    EXPECT_EQ(screen->entries().size(), 45);
    EXPECT_TRUE(screen->loadMoreFooter()->noMoreData());
    EXPECT_EQ(pagesAsked(3020), (QList<int>{1, 2, 3}));

    // Replaced before the refresh, so the next reply is a short page. Had the refresh appended,
    // the list would hold 45 + 19 = 64 entries.
    setWallet({{"history", entries(19)}});
    screen->getCashHistoryRequestWithRefreshState(true);
    answeredSoFar();
    EXPECT_EQ(pagesAsked(3020).last(), 1);
    EXPECT_EQ(screen->entries().size(), 19) << "the new page alone";
    EXPECT_TRUE(screen->loadMoreFooter()->noMoreData()) << "19 end it";
    EXPECT_FALSE(screen->showsEmptyPage());
}

// An element of a page that is no dictionary (null, a number, a text, a list, a flag) is no
// entry: only the dictionaries become rows. A page still counts by what came.
TEST_F(MoneyListsTest, ElementsThatAreNoDictionariesNeverBecomeRows) {
    const QJsonArray two = entries(2);
    // Seven elements with two dictionaries among them: the rows must be 100 and 101, and since
    // seven is fewer than twenty the paging ends.
    const QJsonArray mixed{QJsonValue::Null, two[0], 5, "x", QJsonArray{}, true, two[1]};
    QList<int> firstPage;
    // The amounts of a full first page, 100 to 119, which must survive whole when other elements
    // are mixed in.
    for (int i = 0; i < 20; ++i) {
        firstPage << 100 + i;
    }
    setWallet({{"history", entries(45)}, {"flow", entries(45)}});
    struct Case {
        const char* name;
        bool flow;
        QJsonObject fault;
        QList<int> money;
        bool moreToLoad;
    };
    const Case cases[] = {
        {"two requests among others",
         false,
         QJsonObject{{"mode", "body"},
                     {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"getList", mixed}}}},
         {100, 101},
         false},
        {"the first page of requests with others around and between", false,
         QJsonObject{{"mode", "wrong-kinds"}, {"kind", "elements"}}, firstPage, true},
        {"two flow entries among others",
         true,
         QJsonObject{{"mode", "body"},
                     {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"watList", mixed}}}},
         {100, 101},
         false},
        {"the first page of the flow with others around and between", true,
         QJsonObject{{"mode", "wrong-kinds"}, {"kind", "elements"}}, firstPage, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject extra = c.fault;
        // One reply alone is altered, so the fault does not reach into the next case.
        extra["count"] = 1;
        service->fault(c.flow ? 3021 : 3020, extra.take("mode").toString(), extra);
        // The two controllers are different types, so one branch is cast to the shared base to
        // give the conditional expression a common type.
        KRMoneyListController* screen =
            c.flow ? static_cast<KRMoneyListController*>(new KRAccountDetailController)
                   : new KRWithdrawListController;
        push(screen);
        answeredSoFar();
        QList<int> money;
        for (const QJsonObject& entry : screen->entries()) {
            money << entry.value("money").toInt();
        }
        EXPECT_EQ(money, c.money);
        // Each row shows its entry, in their order: an expense in the flow, a request in the
        // history.
        QStringList amounts;
        for (int amount : c.money) {
            // Flow entries without "come" show a minus, requests no sign: 100 becomes "-100.00" or
            // "100.00".
            amounts << QStringLiteral("%1%2.00").arg(c.flow ? "-" : "").arg(amount);
        }
        EXPECT_EQ(shownAmounts(screen), amounts);
        EXPECT_EQ(screen->loadMoreFooter()->noMoreData(), !c.moreToLoad);
        // Odd elements are dropped silently: the courier gets no message about them.
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
        tapBarLeft();
        settle();
    }
}

// The next page follows the pages received, not the rows kept: a first page of 20 elements of
// which one is no entry makes 19 rows, and loading more still asks for page 2.
TEST_F(MoneyListsTest, AnElementThatIsNoEntryDoesNotMakeThePageAskedAgain) {
    setWallet({{"history", entries(45)}, {"flow", entries(45)}});
    QJsonArray holed = entries(20);
    // Drops the entry worth 107, leaving 19 rows from a page of 20 elements.
    holed[7] = QJsonValue::Null;
    const struct {
        const char* name;
        bool flow;
    } cases[] = {{"requests", false}, {"flow", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = c.flow ? 3021 : 3020;
        const QJsonObject body{{"code", 200}, {"msg", ""}, {c.flow ? "watList" : "getList", holed}};
        // Limited to the first request, so page 2 comes from the 45 entries set above.
        service->fault(code, "body", {{"count", 1}, {"body", body}});
        KRMoneyListController* screen =
            c.flow ? static_cast<KRMoneyListController*>(new KRAccountDetailController)
                   : new KRWithdrawListController;
        push(screen);
        answeredSoFar();
        ASSERT_EQ(screen->entries().size(), 19);
        loadMore(screen);
        answeredSoFar();
        EXPECT_EQ(pagesAsked(code), (QList<int>{1, 2}));
        QList<int> money;
        for (const QJsonObject& entry : screen->entries()) {
            money << entry.value("money").toInt();
        }
        EXPECT_EQ(money.size(), 39);
        // Rows 0 to 18 are from page 1, so index 19 is the first of page 2, worth 100 + 20 = 120.
        // Asking for page 1 again would put 100 there.
        EXPECT_EQ(money.value(19), 120) << "page 2 follows page 1";
        tapBarLeft();
        settle();
    }
}

// With two pages held, a plain load would go on to page 3. The refresh flag must send the count
// back to 1 and replace the 40 entries with the 20 received.
TEST_F(MoneyListsTest, RefreshWithFortyHeldAsksForPageOne) {
    auto* screen = new KRAccountDetailController;
    push(screen);
    answeredSoFar();
    loadMore(screen);
    answeredSoFar();
    ASSERT_EQ(screen->entries().size(), 40);
    screen->startRequestAccountDetailInfoWithRefresh(true);
    answeredSoFar();
    EXPECT_EQ(pagesAsked(3021), (QList<int>{1, 2, 1}));
    EXPECT_EQ(screen->entries().size(), 20);
}

TEST_F(MoneyListsTest, EmptyPagesShowTheirTitleUntilARefreshBringsRows) {
    setWallet({{"history", QJsonArray()}, {"flow", QJsonArray()}});
    auto* history = new KRWithdrawListController;
    push(history);
    answeredSoFar();
    EXPECT_TRUE(history->showsEmptyPage());
    EXPECT_EQ(emptyTitle(history), "暂无提现记录");
    // Just the history changes; the flow stays empty for the second half of the test.
    setWallet({{"history", entries(3)}});
    history->getCashHistoryRequestWithRefreshState(true);
    answeredSoFar();
    EXPECT_FALSE(history->showsEmptyPage());
    EXPECT_EQ(history->tableView()->numberOfRowsInSection(0), 3);

    auto* flow = new KRAccountDetailController;
    push(flow);
    answeredSoFar();
    EXPECT_TRUE(flow->showsEmptyPage());
    EXPECT_EQ(emptyTitle(flow), "暂无账户明细");
}

// A failed page leaves the list, and the load-more control stops spinning so the courier
// can pull again.
TEST_F(MoneyListsTest, AnErrorEndsTheRefreshAndTheLoadMoreAndKeepsTheList) {
    auto* screen = new KRWithdrawListController;
    push(screen);
    answeredSoFar();
    // Set without a count, so the failure answers the load-more and the refresh after it.
    service->fault(3020, "body", {{"body", QJsonObject{{"code", 202}, {"msg", "记录读取失败"}}}});
    loadMore(screen);
    answeredSoFar();
    EXPECT_TRUE(messages().contains("记录读取失败"));
    EXPECT_FALSE(screen->loadMoreFooter()->isLoading());
    // A failed page must not count as a short one, or the paging would end with entries still to
    // fetch.
    EXPECT_FALSE(screen->loadMoreFooter()->noMoreData());
    EXPECT_EQ(screen->entries().size(), 20);
    // The request is called directly below, so the header is set spinning by hand; otherwise
    // finding it at rest afterwards would prove nothing.
    screen->refreshHeader()->beginRefreshing();
    screen->getCashHistoryRequestWithRefreshState(true);
    answeredSoFar();
    EXPECT_FALSE(screen->refreshHeader()->isRefreshing());
    EXPECT_EQ(screen->entries().size(), 20);
}

TEST_F(MoneyListsTest, FlowShowsTheSpinnerAndNoTableUntilTheFirstReply) {
    // The reply is held until releaseAwaited, which leaves time to look at the screen between
    // request and answer.
    service->fault(3021, "wait");
    auto* screen = new KRAccountDetailController;
    push(screen);
    ASSERT_TRUE(waitForCode(3021));
    EXPECT_TRUE(screen->indicatorView()->isAnimating());
    EXPECT_EQ(screen->tableView()->superview(), nullptr);
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    EXPECT_FALSE(screen->indicatorView()->isAnimating());
    EXPECT_NE(screen->tableView()->superview(), nullptr);
}

// The courier goes back while the first page is still on its way: the table that was never
// placed, with its pull controls, goes with the screen, and the late reply finds nobody.
TEST_F(MoneyListsTest, AFlowLeftBeforeItsFirstReplyTakesItsUnplacedTableAlong) {
    service->fault(3021, "wait");
    // Counted before the screen is made, so a view left behind by it shows up as a higher count at
    // the end.
    const int viewsBefore = ui::View::liveCount();
    auto* screen = new KRAccountDetailController;
    push(screen);
    ASSERT_TRUE(waitForCode(3021));
    ASSERT_EQ(screen->tableView()->superview(), nullptr);
    // These pointers turn null when their objects are destroyed. The table has no superview yet,
    // so no view tree would delete it along with its controls.
    const QPointer<ui::TableView> table = screen->tableView();
    const QPointer<ui::RefreshControl> header = screen->refreshHeader();
    const QPointer<ui::LoadMoreControl> footer = screen->loadMoreFooter();
    const QPointer<KRAccountDetailController> gone(screen);
    tapBarLeft();
    // Runs the deletions that were put off, so the checks below see the final state.
    krtest::flushDeletes();
    ASSERT_TRUE(gone.isNull());
    EXPECT_TRUE(table.isNull());
    EXPECT_TRUE(header.isNull());
    EXPECT_TRUE(footer.isNull());
    EXPECT_EQ(ui::View::liveCount(), viewsBefore);

    // One reply was still being held, so it really arrives after its screen is gone.
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(depth(), 1);
}

// After a failure the list is unknown, not empty: the table replaces the spinner, but the page
// saying there are no entries stays away.
TEST_F(MoneyListsTest, AFailedFirstFlowPlacesTheEmptyTableWithoutItsPage) {
    service->fault(3021, "body", {{"body", QJsonObject{{"code", 202}, {"msg", "明细读取失败"}}}});
    auto* screen = new KRAccountDetailController;
    push(screen);
    answeredSoFar();
    EXPECT_FALSE(screen->indicatorView()->isAnimating());
    EXPECT_NE(screen->tableView()->superview(), nullptr);
    EXPECT_FALSE(screen->showsEmptyPage());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
}

// A reused row takes the height and reason line of the record it shows now.
TEST_F(MoneyListsTest, AFailedRequestRowIsNinetyHighWithItsReasonAlsoAfterReuse) {
    // One cell takes all the records in turn. Failed ones stand between others, so the taller
    // layout is both entered and left, and the unknown status 7 comes straight after a failed one.
    KRWithdrawListCell cell(1);
    const struct {
        int status;
        QString stateText;
        bool reasonShown;
        qreal line;
    } cases[] = {
        {1, "处理中", false, 69.5},  {3, "提现失败", true, 89.5}, {2, "提现成功", false, 69.5},
        {3, "提现失败", true, 89.5}, {7, "", false, 69.5},
    };
    for (const auto& c : cases) {
        cell.setCellCashOut(KRCashOut::modelWithDict(
            {{"status", c.status}, {"reason", "卡号错误"}, {"money", 100}, {"time", ""}}));
        EXPECT_EQ(cell.lblState()->text(), c.stateText) << c.status;
        EXPECT_EQ(!cell.lblFail()->hidden(), c.reasonShown) << c.status;
        EXPECT_EQ(cell.lblLine()->frame().y(), c.line) << c.status;
        // The row ends half a point below the top of its line: 69.5 gives 70, and 89.5 gives 90
        // for a failed request.
        EXPECT_EQ(KRWithdrawListCell::heightForType(c.status), c.line + 0.5) << c.status;
        EXPECT_EQ(cell.lblTime()->text(), "");
        EXPECT_EQ(cell.lblMoney()->text(), "100.00");
    }
}

// A booking without its time or title shows empty fields, not the first minute of 1970; a
// reused row shows nothing of the booking it showed before.
TEST_F(MoneyListsTest, ABookingWithoutATimeShowsNoTimeAlsoInAReusedRow) {
    const qint64 booked = 1772415000000;
    // Formatted here in local time, so the expected text holds in whatever time zone the test
    // runs.
    const QString bookedText =
        QDateTime::fromMSecsSinceEpoch(booked).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const struct {
        const char* name;
        QJsonObject entry;
        QString title;
        QString time;
    } cases[] = {
        {"with its time", {{"title", "快递费"}, {"time", booked}}, "快递费", bookedText},
        {"without a time", {{"title", "提现"}}, "提现", ""},
        {"with its time again",
         {{"title", "快递费"}, {"time", QString::number(booked)}},
         "快递费",
         bookedText},
        {"with an empty time", {{"title", "快递费"}, {"time", ""}}, "快递费", ""},
        {"with neither", {}, "", ""},
        {"with its time once more", {{"title", "快递费"}, {"time", booked}}, "快递费", bookedText},
        {"with a null time", {{"title", "快递费"}, {"time", QJsonValue::Null}}, "快递费", ""},
        {"with a blank time", {{"title", "快递费"}, {"time", "  "}}, "快递费", ""},
    };
    // Shared by all cases, so their order matters: each one lacking a time or title follows one
    // that filled that field, directly or with another empty one between.
    KRAccountDetailCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject entry = c.entry;
        // Added to each case, even the empty one, so the amount is "+5.00" throughout and just
        // title and time vary.
        entry.insert("come", 1);
        entry.insert("money", 5);
        cell.setAccountDetail(KRAccountDetail::modelWithDict(entry));
        EXPECT_EQ(cell.lblTitle()->text(), c.title);
        EXPECT_EQ(cell.lblTime()->text(), c.time);
        EXPECT_EQ(cell.lblMoney()->text(), "+5.00");
    }
}

// A status past the int range names none of the list's states, not the one its low 32 bits
// would: 2^32 + 3 is no failed request.
TEST_F(MoneyListsTest, AStatusPastAnIntIsNoStateOfTheList) {
    QJsonObject entry = entries(1).first().toObject();
    // Cut to 32 bits this would be 3, a failed request, with a row 90 high and its reason shown.
    // It goes through the service and the screen, so the whole way from reply to row is covered.
    entry["status"] = qint64(4294967299);
    setWallet({{"history", QJsonArray{entry}}});
    auto* screen = new KRWithdrawListController;
    push(screen);
    answeredSoFar();
    ASSERT_EQ(screen->entries().size(), 1);
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath({0, 0}).height(), 70);
    auto* cell =
        qobject_cast<KRWithdrawListCell*>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lblState()->text(), "");
    EXPECT_TRUE(cell->lblFail()->hidden());
    EXPECT_EQ(cell->lblLine()->frame().y(), 69.5);
}

// A card title shows the last four digits, "12345" giving 2345, and a shorter number whole. In a
// booking, "come" 0 gives a minus and the orange colour, while 1 and 2 give a plus and green; the
// money may come as a number or as text.
TEST_F(MoneyListsTest, RowTextsOfCardsAndAmounts) {
    const struct {
        QString number;
        QString title;
    } cards[] = {{"1234", "工商银行尾号(1234)"},
                 {"12345", "工商银行尾号(2345)"},
                 {"123", "工商银行尾号(123)"}};
    for (const auto& c : cards) {
        EXPECT_EQ(KRWithdrawListCell::titleFor(
                      KRCashOut::modelWithDict({{"bankName", "工商银行"}, {"cardNum", c.number}})),
                  c.title);
    }
    const struct {
        int come;
        QJsonValue money;
        QString text;
        QColor color;
    } bookings[] = {
        {1, 12.5, "+12.50", QColor(32, 198, 122)},
        {0, 3, "-3.00", QColor(255, 91, 17)},
        {2, "7", "+7.00", QColor(32, 198, 122)},
    };
    // Reused from income to expense and back, so sign and colour must be set anew for each
    // booking.
    KRAccountDetailCell cell;
    for (const auto& b : bookings) {
        cell.setAccountDetail(KRAccountDetail::modelWithDict(
            {{"come", b.come}, {"money", b.money}, {"title", "快递费"}, {"time", 0}}));
        EXPECT_EQ(cell.lblMoney()->text(), b.text);
        EXPECT_EQ(cell.lblMoney()->textColor(), b.color);
    }
}

}  // namespace moneyliststest

/*
 * Runs the courier's order list and the order detail screens against devservice, with single
 * replies replaced, held back or garbled by `service->fault`. Opening the list asks for unfinished
 * and finished orders separately, and its sections are renewed once both replies are in; the
 * detail screens ask again whenever they are shown again. The helpers wait for the n-th handled
 * reply to a request code, so counts have to be taken before the step that sends a request.
 * Cancellations reach the list as posted notifications, without a request.
 */
#include "../../Contact/Calls/CallTest.h"

#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Network/KRInterface.h"
#include "Notifications/NotificationCenter.h"
#include "Order/Detail/KRCancelDetailController.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/Detail/KRSenderCardView.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/Maps/KRUnfinishedMapController.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace myorderstest {

constexpr int kUnfinished = 3100;
constexpr int kFinished = 3101;
// Offered to the courier 13800000000 (1001) by devservice's order fixture.
const QString kPlainOrder = QStringLiteral("OD20260302101");
const QString kUrgentOrder = QStringLiteral("OD20260302102");

// The courier's own orders against devservice: 27 finished ones (F1001-01 newest to
// F1001-27) and the orders the courier grabs here, on the stand-alone screen.
class MyOrdersTest : public krtest::CallTest {
protected:
    // A fatal assertion in the base returns from the base's own SetUp only, so this one has to ask
    // whether it failed before it logs in.
    void SetUp() override {
        CallTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logInTheCourier();
    }

    void call(int type, const QJsonObject& param) {
        KRInterface facade(&recorder);
        // Counted before the request is sent, so that the wait is for this call's report and not
        // for an earlier one. A failed ASSERT leaves this helper alone; the calling test carries
        // on.
        const qsizetype before = recorder.reports.size();
        facade.interfaceWithType(type, param);
        ASSERT_TRUE(recorder.waitFor(before + 1));
        ASSERT_FALSE(recorder.reports.last().error);
    }
    // Grabs as the grab list does; picked up, the order then awaits payment.
    void grab(const QString& orderId, bool pickedUp = false) {
        call(0x10, {{"orderId", orderId}});
        if (pickedUp) {
            call(0x15,
                 {{"orderId", orderId}, {"number", "SF1234567890"}, {"outlay", 12.5}, {"ePay", 0}});
        }
    }
    // For the first list screen of a test: it waits for the first reply to both codes, counted
    // from the start of the test. A test that pushes several screens passes a running count to
    // `waitForLists` itself. EXPECT is used because ASSERT cannot return a value.
    KRFinishedListController* open() {
        auto* screen = new KRFinishedListController;
        screen->setIsOnlyMyOrder(true);
        stack()->pushViewController(screen, false);
        settle();
        EXPECT_TRUE(waitForLists(1));
        return screen;
    }
    // The screen has had the replies to its count-th asking for both lists.
    bool waitForLists(int count) {
        if (!replyHandled(kUnfinished, count) || !replyHandled(kFinished, count)) {
            return false;
        }
        settle();
        return true;
    }
    // The section titles in their order on screen. A section without orders is not in the list at
    // all, so the titles also tell which of the two kinds exist.
    static QStringList titles(KRFinishedListController* screen) {
        QStringList shown;
        for (const KRMyOrder& section : screen->myOrderList()) {
            shown << section.title;
        }
        return shown;
    }
    // The map button on the first section's header, if it shows.
    static ui::View* mapButton(KRFinishedListController* screen) {
        // Without sections there is no header, and a header may hold the button hidden. Both give
        // null, so a test needs just one comparison.
        ui::View* header = screen->myOrderTableView()->headerViewForSection(0);
        ui::View* button =
            header ? header->viewWithTag(KRFinishedListController::kMapButtonTag) : nullptr;
        return button && !button->hidden() ? button : nullptr;
    }
    // Back from a screen pushed over the list: the list asks for both again.
    void backToTheList() {
        // Noted before the pop, since it is the pop that makes the list ask again.
        const int unfinished = int(bodiesWithCode(kUnfinished).size());
        const int finished = int(bodiesWithCode(kFinished).size());
        stack()->popViewController(false);
        settle();
        ASSERT_TRUE(replyHandled(kUnfinished, unfinished + 1));
        ASSERT_TRUE(replyHandled(kFinished, finished + 1));
        settle();
    }
    // Posts the news of a cancellation within the app alone. The service is not told, so it goes
    // on listing the order the next time it is asked.
    void cancelled(const QJsonValue& orderId) {
        notes::NotificationCenter::defaultCenter().post(
            kCompleteCancelOrderNotification,
            QJsonObject{{"orderId", orderId}, {"sAddr", "上海市/浦东新区"}, {"sDetail", "3号楼"}});
        settle();
    }
    // A successful reply with `count` orders, P0 onwards. What matters is the count: fewer than 20
    // is taken as the last page.
    static QJsonObject page(int count) {
        QJsonArray data;
        for (int i = 0; i < count; ++i) {
            data.append(QJsonObject{{"orderId", QStringLiteral("P%1").arg(i)}, {"type", 2}});
        }
        return {{"code", 200}, {"msg", ""}, {"data", data}};
    }
};

TEST_F(MyOrdersTest, TwentyAPageUntilTwentySevenAndBackToThePageOneOnReturn) {
    KRFinishedListController* screen = open();
    // Stand-alone, the screen's own bar is the only one.
    EXPECT_FALSE(screen->navBarView()->hidden());
    EXPECT_TRUE(stack()->isNavigationBarHidden());
    EXPECT_FALSE(screen->indicatorView()->isAnimating());
    // The unfinished orders are asked for without a page; paging belongs to the finished ones.
    EXPECT_EQ(bodiesWithCode(kUnfinished).first().keys().contains("page"), false);
    EXPECT_EQ(screen->finishedList().size(), 20);
    EXPECT_FALSE(screen->footer()->noMoreData());
    EXPECT_EQ(titles(screen), QStringList{"已完成订单"});
    EXPECT_EQ(mapButton(screen), nullptr);

    // The second page brings the other 7 of the 27. Being fewer than 20, they also mark the end of
    // the list.
    pullPastTheEnd(screen->myOrderTableView());
    ASSERT_TRUE(replyHandled(kFinished, 2));
    settle();
    EXPECT_EQ(pagesAsked(kFinished), (QList<int>{1, 2}));
    ASSERT_EQ(screen->finishedList().size(), 27);
    EXPECT_EQ(screen->finishedList().first().orderId, "F1001-01");
    EXPECT_EQ(screen->finishedList().last().orderId, "F1001-27");
    EXPECT_TRUE(screen->footer()->noMoreData());
    // The courier has grabbed nothing in this test, so the finished orders are section 0.
    EXPECT_EQ(screen->myOrderTableView()->numberOfRowsInSection(0), 27);

    const qint64 sent = requestsSent();
    pullPastTheEnd(screen->myOrderTableView());
    // At the end of the list a further pull sends no request of any kind, not just none with the
    // next page.
    EXPECT_EQ(requestsSent(), sent) << "nothing more to ask for";
    EXPECT_EQ(pagesAsked(kFinished), (QList<int>{1, 2}));

    // Away to a finished order's detail and back: the list starts from its first page.
    tapRow(screen->myOrderTableView(), 0, 0);
    settle();
    ASSERT_NE(qobject_cast<KRFinishedDetailController*>(topScreen()), nullptr);
    backToTheList();
    // The return starts over: page 1 again, 20 rows instead of 27, and a footer that offers more.
    EXPECT_EQ(pagesAsked(kFinished), (QList<int>{1, 2, 1}));
    EXPECT_EQ(screen->finishedList().size(), 20);
    EXPECT_FALSE(screen->footer()->noMoreData());
}

TEST_F(MyOrdersTest, APageOfFewerThanTwentyEndsTheListAtOnce) {
    // The reply has to be in place before the screen opens, because opening it sends the request.
    // It applies once; later requests get the service's own answer.
    service->fault(kFinished, "body", {{"count", 1}, {"body", page(15)}});
    KRFinishedListController* screen = open();
    EXPECT_EQ(screen->finishedList().size(), 15);
    EXPECT_TRUE(screen->footer()->noMoreData());
}

// One answer held back: the sections stay as they were until the other is in as well,
// whichever comes first.
// The next page follows the pages received, not the rows kept: a first page of 20 elements of
// which one is no order makes 19 rows, the list is not at its end, and the pull asks for
// page 2.
TEST_F(MyOrdersTest, AnElementThatIsNoOrderNeitherEndsTheListNorMakesThePageAskedAgain) {
    QJsonObject holed = page(20);
    QJsonArray data = holed.value("data").toArray();
    data[7] = QJsonValue::Null;
    // The array taken out above is a copy, so the changed one has to be put back into the reply.
    holed["data"] = data;
    service->fault(kFinished, "body", {{"count", 1}, {"body", holed}});
    KRFinishedListController* screen = open();
    ASSERT_EQ(screen->finishedList().size(), 19);
    ASSERT_FALSE(screen->footer()->noMoreData());
    pullPastTheEnd(screen->myOrderTableView());
    ASSERT_TRUE(replyHandled(kFinished, 2));
    settle();
    EXPECT_EQ(pagesAsked(kFinished), (QList<int>{1, 2}));
    ASSERT_EQ(screen->finishedList().size(), 19 + 7);
    // The second page comes from the service's own orders and starts at F1001-21. A page number
    // worked out from the rows, 19 / 20 + 1 = 1, would have fetched the first page again and put
    // F1001-01 here.
    EXPECT_EQ(screen->finishedList().at(19).orderId, "F1001-21");
    EXPECT_TRUE(screen->footer()->noMoreData());
}

TEST_F(MyOrdersTest, SectionsChangeOnlyOnceBothAnswersAreIn) {
    KRFinishedListController* screen = open();
    ASSERT_EQ(titles(screen), QStringList{"已完成订单"});
    // Grabbed after the screen has loaded, so the list does not know of the order until it asks
    // again.
    grab(kPlainOrder);
    // Holds back each of the two replies in turn, so neither order of arrival may change the
    // sections early.
    for (int held : {kFinished, kUnfinished}) {
        SCOPED_TRACE(held);
        service->fault(held, "wait", {{"count", 1}});
        // The two lists are asked for together here, so the count of one code serves for both.
        const int asked = int(bodiesWithCode(kFinished).size());
        screen->requestOrderData(true);
        ASSERT_TRUE(replyHandled(held == kFinished ? kUnfinished : kFinished, asked + 1));
        settle();
        // When the unfinished orders are the reply already in, their new order must not show yet
        // either.
        EXPECT_EQ(titles(screen), QStringList{"已完成订单"}) << "one answer in";
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(replyHandled(held, asked + 1));
        settle();
        EXPECT_EQ(titles(screen), (QStringList{"未完成订单", "已完成订单"}));
        EXPECT_EQ(screen->unfinishedList().size(), 1);
        EXPECT_NE(mapButton(screen), nullptr);
        // Takes the section away again so that the second pass starts from the same titles. The
        // service still has the order and lists it anew.
        cancelled(kPlainOrder);
        ASSERT_EQ(titles(screen), QStringList{"已完成订单"});
    }
}

TEST_F(MyOrdersTest, ErrorsCountAsAnswers) {
    // The service does hold an unfinished order, so its absence below comes from the error reply
    // and not from an empty list.
    grab(kPlainOrder);
    service->fault(kUnfinished, "body",
                   {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "服务繁忙"}}}});
    // Opening waits for both replies. One with an error code completes the pair as well, otherwise
    // the finished orders would never show.
    KRFinishedListController* screen = open();
    EXPECT_EQ(messages(), QStringList{"服务繁忙"});
    EXPECT_TRUE(screen->unfinishedList().isEmpty());
    EXPECT_EQ(titles(screen), QStringList{"已完成订单"}) << "only the finished orders";
    // The second error has the same text, so the first must be gone for the next check to mean
    // anything.
    clearMessages();

    // A failed next page keeps the list and the footer as they were.
    service->fault(kFinished, "body",
                   {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "服务繁忙"}}}});
    // The replacement was set after the first page had arrived, so it meets the request for page
    // 2. The footer still offers more afterwards, and the 20 rows stay.
    pullPastTheEnd(screen->myOrderTableView());
    ASSERT_TRUE(replyHandled(kFinished, 2));
    settle();
    EXPECT_EQ(messages(), QStringList{"服务繁忙"});
    EXPECT_EQ(screen->finishedList().size(), 20);
    EXPECT_FALSE(screen->footer()->noMoreData());
}

TEST_F(MyOrdersTest, NoOrdersAtAllShowTheEmptyPage) {
    // No orders were grabbed and the finished page is empty, so neither section exists and the
    // table shows its empty page.
    service->fault(kFinished, "body", {{"count", 1}, {"body", page(0)}});
    KRFinishedListController* screen = open();
    EXPECT_TRUE(titles(screen).isEmpty());
    EXPECT_EQ(screen->myOrderTableView()->numberOfSections(), 0);
    ui::View* empty = TableViewDefaultPage::defaultPageView(screen->myOrderTableView());
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->hidden());
}

TEST_F(MyOrdersTest, ACancelledOrderLeavesItsSectionWhileTheListIsShown) {
    grab(kPlainOrder);
    grab(kUrgentOrder);
    KRFinishedListController* screen = open();
    ASSERT_EQ(screen->myOrderTableView()->numberOfRowsInSection(0), 2);
    ui::TableView* table = screen->myOrderTableView();

    // An id that is not in the list must not remove a row.
    cancelled("OD-NOT-MINE");
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    cancelled(kUrgentOrder);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(screen->unfinishedList().first().orderId, kPlainOrder);
    EXPECT_NE(mapButton(screen), nullptr);
    // With its last order the whole section goes, header and map button included, and the finished
    // orders move up to section 0.
    cancelled(kPlainOrder);
    EXPECT_EQ(titles(screen), QStringList{"已完成订单"});
    EXPECT_EQ(mapButton(screen), nullptr) << "gone with its section";
    // The one request is the one from opening; rows were removed from what the screen already
    // held.
    EXPECT_EQ(bodiesWithCode(kUnfinished).size(), 1) << "nothing asked";
}

// Orders the service lists without an id are not what a push without one cancels.
TEST_F(MyOrdersTest, APushWithoutAnOrderIdCancelsNothing) {
    // Three rows: one without the key, one with an empty id, and one with a real id. An absent id
    // read as an empty text would match the first two.
    const QJsonArray listed{QJsonObject{{"type", 0}, {"send", "无号"}},
                            QJsonObject{{"orderId", ""}, {"type", 0}, {"send", "空号"}},
                            QJsonObject{{"orderId", "U3"}, {"type", 0}, {"send", "有号"}}};
    service->fault(
        kUnfinished, "body",
        {{"count", 1}, {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"data", listed}}}});
    KRFinishedListController* screen = open();
    ASSERT_EQ(screen->unfinishedList().size(), 3);
    const struct {
        const char* name;
        QJsonObject push;
    } cases[] = {
        {"no orderId", {{"sAddr", "上海市/浦东新区"}}},
        {"null", {{"orderId", QJsonValue::Null}}},
        {"empty", {{"orderId", ""}}},
        {"blank", {{"orderId", "  "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Posted directly and not through `cancelled`, which always puts in an orderId and so
        // could not send the first case.
        notes::NotificationCenter::defaultCenter().post(kCompleteCancelOrderNotification, c.push);
        settle();
        EXPECT_EQ(screen->unfinishedList().size(), 3);
        EXPECT_EQ(screen->myOrderTableView()->numberOfRowsInSection(0), 3);
    }
    // A real id still works after the four ignored ones, and it removes its own row alone.
    cancelled("U3");
    ASSERT_EQ(screen->unfinishedList().size(), 2);
    EXPECT_EQ(screen->unfinishedList().first().send, "无号");
    EXPECT_EQ(screen->unfinishedList().last().send, "空号");
}

// An element of "data" that is no dictionary (null, a number, a text, a list, a flag) is no
// order: only the dictionaries become rows, in either list. A page still counts by what the
// service sent.
TEST_F(MyOrdersTest, ElementsThatAreNoDictionariesNeverBecomeRows) {
    // Seven elements, two of them dictionaries. M1 and M2 must come out in this order with nothing
    // between them.
    const QJsonArray mixed{QJsonValue::Null,
                           QJsonObject{{"orderId", "M1"}, {"type", 0}},
                           5,
                           "x",
                           QJsonArray{},
                           true,
                           QJsonObject{{"orderId", "M2"}, {"type", 2}}};
    const QJsonObject reply{{"code", 200}, {"msg", ""}, {"data", mixed}};
    QStringList firstPage;
    for (int i = 1; i <= 20; ++i) {
        // The number is padded to two digits, from F1001-01 to F1001-20, as the service names its
        // orders.
        firstPage << QStringLiteral("F1001-%1").arg(i, 2, 10, QChar(u'0'));
    }
    struct Case {
        const char* name;
        int code;
        QJsonObject fault;
        QStringList unfinished;
        QStringList finished;
        // Whether the footer still offers more after the first page.
        bool moreToLoad;
    };
    // In the second case the page has 7 elements, fewer than 20, so the list ends. In the others
    // the finished orders still fill a whole page, and the elements mixed in by the service do not
    // change that.
    const Case cases[] = {
        {"unfinished orders",
         kUnfinished,
         {{"mode", "body"}, {"body", reply}},
         {"M1", "M2"},
         firstPage,
         true},
        {"finished orders",
         kFinished,
         {{"mode", "body"}, {"body", reply}},
         {kPlainOrder},
         {"M1", "M2"},
         false},
        {"the first finished page with others around and between its orders",
         kFinished,
         {{"mode", "wrong-kinds"}, {"kind", "elements"}},
         {kPlainOrder},
         firstPage,
         true},
        {"the unfinished order with others around it",
         kUnfinished,
         {{"mode", "wrong-kinds"}, {"kind", "elements"}},
         {kPlainOrder},
         firstPage,
         true},
    };
    grab(kPlainOrder);
    // Each pass pushes a new screen, and the service goes on counting requests over the whole
    // test, so the expected number of replies grows by one with each pass.
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject extra = c.fault;
        extra["count"] = 1;
        service->fault(c.code, extra.take("mode").toString(), extra);
        auto* screen = new KRFinishedListController;
        screen->setIsOnlyMyOrder(true);
        stack()->pushViewController(screen, false);
        settle();
        ASSERT_TRUE(waitForLists(++asked));
        QStringList unfinished;
        for (const KRunfinishedList& order : screen->unfinishedList()) {
            unfinished << order.orderId;
        }
        QStringList finished;
        for (const KRFinishedList& order : screen->finishedList()) {
            finished << order.orderId;
        }
        EXPECT_EQ(unfinished, c.unfinished);
        EXPECT_EQ(finished, c.finished);
        ui::TableView* table = screen->myOrderTableView();
        ASSERT_EQ(table->numberOfSections(), int(!c.unfinished.isEmpty()) + 1);
        if (!c.unfinished.isEmpty()) {
            EXPECT_EQ(table->numberOfRowsInSection(0), c.unfinished.size());
        }
        // The finished orders are always the last section here, whether or not unfinished ones
        // stand above them.
        EXPECT_EQ(table->numberOfRowsInSection(table->numberOfSections() - 1), c.finished.size());
        EXPECT_EQ(screen->footer()->noMoreData(), !c.moreToLoad);
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
        stack()->popViewController(false);
        settle();
    }
}

TEST_F(MyOrdersTest, RowsOpenTheirDetailsAndTheMapTakesOnlyOrdersAwaitingPickUp) {
    // Picked up but not paid: the order stays in the unfinished section, opens the finished kind
    // of detail, and is left out of the map.
    grab(kPlainOrder, true);  // awaiting payment
    grab(kUrgentOrder);
    KRFinishedListController* screen = open();
    ASSERT_EQ(titles(screen), (QStringList{"未完成订单", "已完成订单"}));
    ASSERT_EQ(screen->unfinishedList().size(), 2);

    ASSERT_NE(mapButton(screen), nullptr);
    tapOn(mapButton(screen));
    settle();
    auto* map = qobject_cast<KRUnfinishedMapController*>(topScreen());
    ASSERT_NE(map, nullptr);
    // Two orders are in the section and one reaches the map: the one still to be picked up.
    ASSERT_EQ(map->unGetOrders().size(), 1);
    EXPECT_EQ(map->unGetOrders().first().orderId, kUrgentOrder);
    backToTheList();

    struct Case {
        int section;
        int row;
        const char* screen;
        QString orderId;
    };
    // The screen opened does not follow from the section. Row 0 of the unfinished section leads to
    // the same class as a finished order, because that parcel has already been picked up.
    const Case cases[] = {
        {0, 0, "KRFinishedDetailController", kPlainOrder},
        {0, 1, "KRUnfinishedDetailController", kUrgentOrder},
        {1, 0, "KRFinishedDetailController", QStringLiteral("F1001-01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        tapRow(screen->myOrderTableView(), c.section, c.row);
        settle();
        // Compares the exact class name, so a subclass or another screen on top fails here, before
        // the casts below are used.
        ASSERT_STREQ(topScreen()->metaObject()->className(), c.screen);
        if (auto* finished = qobject_cast<KRFinishedDetailController*>(topScreen())) {
            EXPECT_EQ(finished->orderNumber(), c.orderId);
        } else {
            EXPECT_EQ(qobject_cast<KRUnfinishedDetailController*>(topScreen())->orderId(),
                      c.orderId);
        }
        backToTheList();
    }

    // With nothing awaiting pick-up, the map opens with no orders.
    cancelled(kUrgentOrder);
    // The order awaiting payment keeps the section and its header alive, so the button remains
    // although the map has nothing left to show.
    ASSERT_NE(mapButton(screen), nullptr);
    tapOn(mapButton(screen));
    settle();
    map = qobject_cast<KRUnfinishedMapController*>(topScreen());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->unGetOrders().isEmpty());
}

// The texts are drawn in stretches of different colours. Grey marks the captions, the dark one a
// completed status, and the accent a status that is not completed or a review result. `partIn`
// finds a stretch by these values.
const QColor kGreyText(153, 153, 153);
const QColor kDarkText(51, 51, 51);
const QColor kAccent(255, 173, 74);

// The read-only details of the courier's orders, against the same service.
class OrderDetailsTest : public MyOrdersTest {
protected:
    template <class Screen>
    Screen* openDetail(Screen* screen) {
        // Counted before the push, which sends the request. The wait is then for this screen's
        // reply, even when a test opens several details one after another.
        const int asked = int(bodiesWithCode(kDetail).size());
        stack()->pushViewController(screen, false);
        settle();
        EXPECT_TRUE(replyHandled(kDetail, asked + 1));
        settle();
        return screen;
    }
    KRFinishedDetailController* finishedDetail(const QString& orderId) {
        auto* screen = new KRFinishedDetailController;
        screen->setOrderNumber(orderId);
        return openDetail(screen);
    }
    // The stretch of a label's text drawn in that colour (the first one).
    static QString partIn(ui::Label* label, const QColor& color) {
        // Goes by the exact colour and returns the first match. When no range has the colour the
        // result is an empty text, which equals the "" that a table uses for no review.
        const ui::AttributedText text = label->attributedText();
        for (const ui::TextRange& range : text.ranges) {
            if (range.color == color) {
                return text.text.mid(range.location, range.length);
            }
        }
        return QString();
    }
    // Covered by another screen and shown again: the detail asks again.
    template <class Screen>
    void backToDetail(Screen* screen) {
        const int asked = int(bodiesWithCode(kDetail).size());
        // Any other screen would do as cover. This one has no orders and makes no detail request,
        // so the count waited for below is the detail's own.
        auto* cover = new KRUnfinishedMapController;
        stack()->pushViewController(cover, false);
        settle();
        stack()->popViewController(false);
        settle();
        ASSERT_TRUE(replyHandled(kDetail, asked + 1));
        settle();
        ASSERT_EQ(topScreen(), screen);
    }
    static constexpr int kDetail = 3012;
    static constexpr int kNeedPay = 3053;
};

TEST_F(OrderDetailsTest, FinishedOrdersByStatusReviewCompanyAndDuration) {
    // One order opened per row of the table; together they cover a review result or none, a named
    // courier company or none, and paid or unpaid.
    struct Case {
        QString orderId;
        const char* status;
        QColor statusColor;
        const char* reward;
        const char* review;  // in orange; empty for none
        const char* waybill;
        const char* waybillPrefix;
        const char* weight;
        const char* note;
        const char* tip;
        const char* duration;
        const char* times[2];  // grab, pick-up
        bool remind;
    };
    // The duration is not the gap between the two times shown: 15:50 to 17:00 is 70 minutes, and
    // the row says 59. Without a company name the waybill caption is the bare "运单号：", and without
    // a review the reward still ends in its space.
    const Case cases[] = {
        {"F1001-01",
         "订单已完成",
         kDarkText,
         "平台奖励：2.00 订单无效",
         "订单无效",
         "顺达快递单号：YD10010001",
         "顺达快递单号：",
         "物品重量：2公斤内",
         "捎句话：暂无捎句话",
         "小费收入：0.50",
         "取件耗时：0分钟",
         {"抢单时间：03-01 17:49", "取件时间：03-01 18:00"},
         false},
        {"F1001-02",
         "订单已完成",
         kDarkText,
         "平台奖励：1.00 审核中",
         "审核中",
         "运单号：YD10010002",
         "运单号：",
         "物品重量：0公斤内",
         "捎句话：放前台",
         "小费收入：0.00",
         "取件耗时：59分钟",
         {"抢单时间：03-01 15:50", "取件时间：03-01 17:00"},
         false},
        {"F1001-03",
         "订单已完成",
         kDarkText,
         "平台奖励：1.50 ",
         "",
         "远通速运单号：YD10010003",
         "远通速运单号：",
         "物品重量：12公斤内",
         "捎句话：易碎，轻拿轻放",
         "小费收入：5.00",
         "取件耗时：21分钟",
         {"抢单时间：03-01 15:29", "取件时间：03-01 16:00"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orderId.toStdString());
        KRFinishedDetailController* screen = finishedDetail(c.orderId);
        ASSERT_NE(screen->backScrollView()->superview(), nullptr);
        EXPECT_FALSE(screen->indicatorView()->isAnimating());
        EXPECT_EQ(screen->secondTitleLabel()->text(), c.status);
        EXPECT_EQ(screen->secondTitleLabel()->textColor(), c.statusColor);
        EXPECT_TRUE(screen->closeReasonLabel()->hidden());
        EXPECT_TRUE(screen->closeTimeLabel()->hidden());
        EXPECT_EQ(screen->orderIdLabel()->text(), "订单号：" + c.orderId);
        // With no closing reason the fee is the first row of its card, at 55. A reason pushes it
        // down.
        EXPECT_EQ(screen->expressMoneyLabel()->frame().top(), 55);
        EXPECT_EQ(screen->rewardsLabel()->text(), c.reward);
        EXPECT_EQ(partIn(screen->rewardsLabel(), kAccent), c.review);
        EXPECT_EQ(partIn(screen->rewardsLabel(), kGreyText), "平台奖励：");
        EXPECT_EQ(screen->waybillNumberLabel()->text(), c.waybill);
        EXPECT_EQ(partIn(screen->waybillNumberLabel(), kGreyText), c.waybillPrefix);
        EXPECT_EQ(screen->goodsWeightLabel()->text(), c.weight);
        EXPECT_EQ(screen->haveTalkLabel()->text(), c.note);
        EXPECT_EQ(screen->tipIncomesLabel()->text(), c.tip);
        EXPECT_EQ(screen->sendTimeLabel()->text(), c.duration);
        EXPECT_EQ(screen->robTimeLabel()->text(), c.times[0]);
        EXPECT_EQ(screen->getTimeLabel()->text(), c.times[1]);
        EXPECT_EQ(partIn(screen->getTimeLabel(), kGreyText), "取件时间：");
        // The card ends 15 below the pick-up time, because the closing time under it is hidden and
        // takes no room.
        EXPECT_EQ(screen->downTimeView()->frame().height(),
                  screen->getTimeLabel()->frame().bottom() + 15);
        // All three orders are finished; the third is the one not yet paid, so it alone offers the
        // reminder.
        EXPECT_EQ(!screen->remindButton()->hidden(), c.remind);
        stack()->popViewController(false);
        settle();
    }
    KRFinishedDetailController* screen = finishedDetail("F1001-01");
    EXPECT_EQ(screen->upUserDetailView()->nameLabel()->text(), "张三");
    EXPECT_EQ(screen->upUserDetailView()->addressLabel()->text(),
              "浦东新区/张江镇/科苑路88号3号楼201室");
    EXPECT_EQ(screen->expressMoneyLabel()->text(), "快递费：12.00");
    EXPECT_EQ(screen->recieptAddressLabel()->text(), "收货地址：北京市朝阳区建国路93号万达广场B座");
}

// A reply with garbled numbers: weight and duration stay numbers of their range, a duration
// or time with a decimal part counts by its whole part, and flags of "NaN" read as 0.
TEST_F(OrderDetailsTest, GarbledNumbersInTheReplyShowValuesOfTheRange) {
    struct Case {
        const char* name;
        QJsonObject fields;
        const char* weight;
        const char* duration;
        const char* times[2];  // grab, pick-up
    };
    // Too large a weight stops at 2^63 − 1 = 9223372036854775807. A duration is in seconds:
    // "125.9" counts as 125 and shows 2 minutes, and one past 64 bits stops at the same limit,
    // which over 60 gives 153722867280912930. A missing or NaN value is 0, and time 0 reads 01-01
    // 08:00 in UTC+8.
    const Case cases[] = {
        {"weight 1e19, a duration with a fraction",
         {{"weight", 1e19}, {"gUTime", "125.9"}},
         "物品重量：9223372036854775807公斤内",
         "取件耗时：2分钟",
         {"抢单时间：01-01 08:00", "取件时间：01-01 08:00"}},
        {"weight as the text inf, a duration past 64 bits",
         {{"weight", "inf"}, {"gUTime", "99999999999999999999999"}},
         "物品重量：9223372036854775807公斤内",
         "取件耗时：153722867280912930分钟",
         {"抢单时间：01-01 08:00", "取件时间：01-01 08:00"}},
        {"weight, review and payment NaN",
         {{"weight", "NaN"}, {"cAward", "NaN"}, {"pay", "NaN"}},
         "物品重量：0公斤内",
         "取件耗时：0分钟",
         {"抢单时间：01-01 08:00", "取件时间：01-01 08:00"}},
        {"times with a decimal part",
         {{"rTime", "1772358540000.0"}, {"gTime", "1772359200000.9"}},
         "物品重量：0公斤内",
         "取件耗时：0分钟",
         {"抢单时间：03-01 17:49", "取件时间：03-01 18:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject reply = c.fields;
        // The reply holds nothing but the case's fields and the success code, so the other rows
        // show their defaults.
        reply.insert("code", 200);
        service->fault(kDetail, "body", {{"count", 1}, {"body", reply}});
        KRFinishedDetailController* screen = finishedDetail("F1001-01");
        EXPECT_EQ(screen->goodsWeightLabel()->text(), c.weight);
        EXPECT_EQ(screen->sendTimeLabel()->text(), c.duration);
        EXPECT_EQ(screen->robTimeLabel()->text(), c.times[0]);
        EXPECT_EQ(screen->getTimeLabel()->text(), c.times[1]);
        EXPECT_EQ(screen->rewardsLabel()->text(), "平台奖励：0.00 ");
        // Neither a payment nor a closed status is in the reply, and NaN counts as not paid, so
        // the reminder shows in all four cases.
        EXPECT_FALSE(screen->remindButton()->hidden()) << "neither paid nor closed";
        stack()->popViewController(false);
        settle();
    }
}

TEST_F(OrderDetailsTest, AClosedOrdersReasonPushesTheCardsDown) {
    KRFinishedDetailController* screen = finishedDetail("F1001-04");
    EXPECT_EQ(screen->secondTitleLabel()->text(), "订单已关闭");
    EXPECT_EQ(screen->secondTitleLabel()->textColor(), kAccent);
    EXPECT_TRUE(screen->remindButton()->hidden()) << "closed";
    ASSERT_FALSE(screen->closeReasonLabel()->hidden());
    EXPECT_EQ(screen->preLabel()->text(), "关闭原因：");
    const QRectF reason = screen->closeReasonLabel()->frame();
    // The caption is a label of its own at 15, and the reason starts where it ends, so the lines
    // of a long reason stay clear of it.
    EXPECT_EQ(reason.left(), 15 + screen->preLabel()->frame().width());
    EXPECT_GT(reason.height(), 3 * 15) << "several lines";
    // Asks the label for the height it needs at its real width; a frame lower than that would cut
    // the last line.
    EXPECT_LE(screen->closeReasonLabel()->sizeThatFits(QSizeF(reason.width(), 1e6)).height(),
              reason.height())
        << "every line the label breaks into has its room";
    const qreal express = screen->expressMoneyLabel()->frame().top();
    // From here each position follows from the one above: the fee 15 below the reason, the reward
    // 15 below the 15-high fee, each card 15 below the card before it. A longer reason moves them
    // all.
    EXPECT_EQ(express, reason.bottom() + 15);
    EXPECT_EQ(screen->rewardsLabel()->frame().top(), express + 15 + 15);
    const QRectF money = screen->moneyDetailView()->frame();
    EXPECT_EQ(money.height(), screen->rewardsLabel()->frame().bottom() + 15);
    EXPECT_EQ(screen->goodsDetailView()->frame().top(), money.bottom() + 15);
    const QRectF times = screen->downTimeView()->frame();
    EXPECT_EQ(times.top(), screen->goodsDetailView()->frame().bottom() + 15);
    EXPECT_FALSE(screen->closeTimeLabel()->hidden());
    EXPECT_EQ(screen->closeTimeLabel()->text(), "关闭时间：03-01 15:30");
    // A closed order has one more row, so the card now ends 15 below the closing time and not
    // below the pick-up time.
    EXPECT_EQ(times.height(), screen->closeTimeLabel()->frame().bottom() + 15);
    EXPECT_EQ(screen->backScrollView()->contentSize().height(), times.bottom() + 20);

    // Shown again after a blank reason: the prefix alone, full width, and the fee under it.
    service->fault(
        kDetail, "body",
        {{"count", 1}, {"body", QJsonObject{{"code", 200}, {"status", 4}, {"closeReason", " "}}}});
    backToDetail(screen);
    EXPECT_EQ(screen->preLabel()->text(), "");
    EXPECT_EQ(screen->closeReasonLabel()->text(), "关闭原因：");
    EXPECT_EQ(screen->closeReasonLabel()->textColor(), kGreyText);
    EXPECT_EQ(screen->closeReasonLabel()->frame(), QRectF(15, 55, 375 - 30, 15));
    // The reason's row runs from 55 to 70 and the fee follows 15 below it, at 85. A blank reason
    // thus still takes one row, unlike an order that was not closed, where the fee is at 55.
    EXPECT_EQ(screen->expressMoneyLabel()->frame().top(), 85);
    EXPECT_EQ(screen->expressMoneyLabel()->text(), "快递费：0.00") << "from the new answer alone";
    // The new reply has no sender, so the name from the first reply must be gone and not left
    // standing.
    EXPECT_EQ(screen->upUserDetailView()->nameLabel()->text(), "");
}

TEST_F(OrderDetailsTest, TheReminderShowsForAnUnpaidOpenOrderAndSendsOnce) {
    grab(kPlainOrder, true);
    KRFinishedDetailController* awaiting = finishedDetail(kPlainOrder);
    EXPECT_EQ(awaiting->secondTitleLabel()->text(), "订单未完成");
    EXPECT_EQ(awaiting->secondTitleLabel()->textColor(), kAccent);
    EXPECT_TRUE(awaiting->closeReasonLabel()->hidden());
    ASSERT_FALSE(awaiting->remindButton()->hidden());

    // A second tap while the reminder is out reminds nobody twice.
    service->fault(kNeedPay, "wait", {{"count", 1}});
    tapOn(awaiting->remindButton());
    // The first request must have reached the service before the second tap; otherwise the two
    // taps would not be shown to be apart.
    ASSERT_TRUE(waitForCode(kNeedPay));
    tapOn(awaiting->remindButton());
    settle();
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(kNeedPay));
    // Counted once a second reminder sent after the first could have reached devservice.
    ASSERT_TRUE(allAnswered());
    settle();
    ASSERT_EQ(bodiesWithCode(kNeedPay).size(), 1);
    EXPECT_EQ(bodiesWithCode(kNeedPay).first().value("orderId").toString(), kPlainOrder);
    EXPECT_EQ(messages(), QStringList{"提示短信已发送成功"});
    // The service's own record confirms it from the other side: one reminder, for this order.
    const QJsonArray reminded = service->control("GET", "orders").value("reminded").toArray();
    ASSERT_EQ(reminded.size(), 1);
    EXPECT_EQ(reminded[0]["orderId"].toString(), kPlainOrder);
}

// The reminder lies over the foot of the page. While it shows, the page reaches that much
// further, so that its last card can be scrolled clear of it; without it, the page ends 20
// under its last card.
TEST_F(OrderDetailsTest, TheLastCardScrollsClearOfTheReminder) {
    grab(kPlainOrder, true);
    // An unpaid open order has the reminder, whether it is finished or still awaiting payment. The
    // room under the last card is then 20 + 49 = 69 points, and 20 otherwise.
    const struct {
        QString orderId;
        const char* name;
        bool reminder;
        qreal room;  // under the last card
    } cases[] = {
        {kPlainOrder, "awaiting payment", true, 20 + 49},
        {"F1001-03", "finished, not paid", true, 20 + 49},
        {"F1001-01", "finished and paid", false, 20},
        {"F1001-04", "closed", false, 20},
    };
    // Scrolled to its end: how far above what covers the page's foot its last card ends.
    const auto clearance = [](KRFinishedDetailController* screen) {
        ui::ScrollView* page = screen->backScrollView();
        // Goes as far down as the page allows, which is where the last card stands highest.
        page->setContentOffset(page->maximumOffset());
        const ui::View* reminder = screen->remindButton();
        // The page and the reminder lie in different parents, so both edges are converted to the
        // same outer coordinates before they are compared. A hidden reminder covers nothing, and
        // the foot of the page itself counts.
        const qreal foot = reminder->hidden()
                               ? page->convertRect(page->bounds(), nullptr).bottom()
                               : reminder->convertRect(reminder->bounds(), nullptr).top();
        const ui::View* times = screen->downTimeView();
        return foot - times->convertRect(times->bounds(), nullptr).bottom();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KRFinishedDetailController* screen = finishedDetail(c.orderId);
        ASSERT_EQ(!screen->remindButton()->hidden(), c.reminder);
        const QRectF times = screen->downTimeView()->frame();
        EXPECT_EQ(screen->backScrollView()->contentSize().height() - times.bottom(), c.room);
        // The extra room has done its work when the last card ends at least 20 above the reminder,
        // just as it does above the page's foot without one.
        EXPECT_GE(clearance(screen), 20);
        stack()->popViewController(false);
        settle();
    }

    // Paid by the next visit: the room goes with the reminder.
    KRFinishedDetailController* screen = finishedDetail("F1001-03");
    ASSERT_FALSE(screen->remindButton()->hidden());
    // Status 3 is a finished order and `pay` 1 a paid one, so the reminder has no reason to show
    // any more.
    service->fault(kDetail, "body",
                   {{"count", 1}, {"body", QJsonObject{{"code", 200}, {"status", 3}, {"pay", 1}}}});
    backToDetail(screen);
    EXPECT_TRUE(screen->remindButton()->hidden());
    EXPECT_EQ(
        screen->backScrollView()->contentSize().height() - screen->downTimeView()->frame().bottom(),
        20);
}

// Both details dial the sender's number in the same safe form as the pick-up road: only what
// a dialler takes, and nothing for a blank number.
TEST_F(OrderDetailsTest, BothDetailsDialTheSenderSafely) {
    struct Case {
        const char* sPhone;
        const char* dialled;  // empty: nothing dialled
    };
    // The second number is cut at the first character that does not belong: keeping just its
    // digits would give 1391 and not 139. A blank number opens nothing at all.
    const Case cases[] = {
        {"13911110004", "tel:13911110004"},
        {"139;ext=1?x=y", "tel:139"},
        {" ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sPhone);
        for (int kind = 0; kind < 2; ++kind) {
            // Forgets the addresses opened so far, so that the one found below comes from this
            // tap.
            app::Application::shared().reset();
            // Set anew in each pass, since the replacement serves a single request and each kind
            // of detail sends its own.
            service->fault(
                kDetail, "body",
                {{"count", 1}, {"body", QJsonObject{{"code", 200}, {"sPhone", c.sPhone}}}});
            KRSenderCardView* card = nullptr;
            if (kind == 0) {
                card = finishedDetail("F1001-01")->upUserDetailView();
            } else {
                auto* cancel = new KRCancelDetailController;
                cancel->setOrderId(kPlainOrder);
                card = openDetail(cancel)->upUserDetailView();
            }
            tapOn(card->phoneButton());
            // Dialling shows up as a "tel:" address handed to the application, so no call has to
            // be made.
            const QList<QUrl> opened = app::Application::shared().openedURLs();
            if (*c.dialled) {
                ASSERT_EQ(opened.size(), 1);
                EXPECT_EQ(opened[0].toString(), c.dialled);
            } else {
                EXPECT_TRUE(opened.isEmpty());
            }
            stack()->popViewController(false);
            settle();
        }
    }
}

TEST_F(OrderDetailsTest, CancelledOrderRows) {
    auto* screen = new KRCancelDetailController;
    // The order is not grabbed in this test, so the reply has no grab time, and the row for it
    // shows time 0 as local time in UTC+8.
    screen->setOrderId(kPlainOrder);
    openDetail(screen);
    ASSERT_NE(screen->scrollView()->superview(), nullptr);
    EXPECT_EQ(screen->alertLabel()->text(), "用户已取消订单");
    EXPECT_EQ(screen->orderIdLabel()->text(), "订单号：OD20260302101");
    EXPECT_EQ(screen->upUserDetailView()->addressLabel()->text(),
              "浦东新区/张江镇/科苑路88号3号楼201室");
    EXPECT_EQ(screen->recieptAddressLabel()->text(), "收货地址：北京市朝阳区建国路93号万达广场B座");
    EXPECT_EQ(screen->goodsWeightLabel()->text(), "物品重量：2公斤内");
    EXPECT_TRUE(screen->haveTalkLabel()->text().startsWith("捎句话：请带文件袋"));
    EXPECT_EQ(screen->tipIncomesLabel()->text(), "小费收入：0.00");
    EXPECT_EQ(screen->getTimeLabel()->text(), "抢单时间：01-01 08:00") << "not grabbed: no time";
    for (ui::Label* row :
         {screen->recieptAddressLabel(), screen->goodsWeightLabel(), screen->haveTalkLabel(),
          screen->tipIncomesLabel(), screen->getTimeLabel()}) {
        // In these rows the grey stretch is the caption up to and including its full-width colon;
        // the value after it has another colour.
        EXPECT_EQ(partIn(row, kGreyText), row->text().left(row->text().indexOf("：") + 1));
    }

    // Whatever the answer's status, the banner stays; rows do not move.
    const QRectF weightRow = screen->goodsWeightLabel()->frame();
    service->fault(kDetail, "body",
                   {{"count", 1},
                    {"body", QJsonObject{{"code", 200},
                                         {"status", 3},
                                         {"sAddr", "科苑路88号"},
                                         {"sDetail", "3号楼"},
                                         {"mark", "  "},
                                         {"weight", 0.5},
                                         {"rAddr", QString(60, QChar(u'长'))}}}});
    backToDetail(screen);
    EXPECT_EQ(screen->alertLabel()->text(), "用户已取消订单");
    // An sAddr without a slash adds nothing to the line, so the sDetail stands alone. The full
    // address above likewise starts at the district.
    EXPECT_EQ(screen->upUserDetailView()->addressLabel()->text(), "3号楼");
    EXPECT_EQ(screen->haveTalkLabel()->text(), "捎句话：暂无捎句话");
    // A weight of 0.5 counts by its whole part, 0, and a note of blanks is treated as no note.
    EXPECT_EQ(screen->goodsWeightLabel()->text(), "物品重量：0公斤内");
    EXPECT_EQ(screen->goodsWeightLabel()->frame(), weightRow);
    EXPECT_EQ(screen->recieptAddressLabel()->frame().height(), 15) << "one line, cut";
}

}  // namespace myorderstest

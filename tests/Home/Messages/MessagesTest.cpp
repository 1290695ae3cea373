/*
 * Checks the notification list and the activity list against devservice: loading, paging,
 * deleting, marking as read, and how rows look and open. MessagesTest logs a courier in on the
 * socket and pushes one list at a time on a small stack; a test scripts the next reply as a fault,
 * opens the screen, then reads back its rows and the requests received. The unread mark lives in
 * the stored defaults Red_Bubble_Time and Red_Bubble_Info, which reading the list changes. The
 * tests built on HomeTest run the whole home screen to see that reading also clears the unread
 * dots elsewhere.
 */
#include "../HomeTest.h"

#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/KRWebViewController.h"
#include "Base/ViewControllerUtils.h"
#include "CourierLogin.h"
#include "Defaults/Defaults.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/Messages/KRActivityMessageController.h"
#include "Home/Messages/KRNotification.h"
#include "Home/Messages/KRNotificationMessageCell.h"
#include "Home/Messages/KRNotificationTableView.h"
#include "Home/Messages/KRNotificationViewCell.h"
#include "Home/Messages/KRSystemMessageNotificationController.h"
#include "JsonText.h"
#include "KrBuildPaths.h"
#include "MyCenter/Centre/KRMyCenterCell.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "MyCenter/Centre/KRMyCenterTableView.h"
#include "Notifications/NotificationCenter.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"
#include "WebImage/WebImage.h"

#include <gtest/gtest.h>
#include <QFile>

namespace messagestest {

// The screen under the message lists.
class RootStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("我的"), {});
    }
};

// The newest of the courier's seeded notifications (devservice data).
constexpr qint64 kNewest = 1772413200000;

// The message screens against devservice, courier 1001 logged in on the socket, pushed on a
// stack of the app's window and touched as the courier does.
class MessagesTest : public krtest::ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // Emptied so that a banner fetched by an earlier test has to be fetched again.
        webimage::clearCache();
        // Logs in without a login screen. The result is optional, so the assertion has to come
        // before it is dereferenced.
        const std::optional<QJsonObject> record = krtest::logInOnSocket(recorder);
        ASSERT_TRUE(record);
        krtest::keepLoggedIn(*record, *service);
        window = std::make_unique<ui::Window>();
        stack = new BaseNavController(new RootStandIn);
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        settle();
    }
    // The window goes first, so that no screen is left to start another fetch. The cache is
    // cleared only once nothing is being fetched, because an image arriving late would fill it
    // again for the next test.
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
        EXPECT_TRUE(krtest::waitUntil([] { return webimage::fetchingCount() == 0; }));
        webimage::clearCache();
        ChainTest::TearDown();
    }

    // The screen pushed, with its first reply in.
    template <class Screen>
    Screen* open() {
        // Settling comes before the wait: the screen has to appear and send its request before
        // there is a reply to wait for. The pointer returned is good until the screen is popped.
        auto* screen = new Screen;
        stack->pushViewController(screen, false);
        settle();
        answered();
        return screen;
    }
    // Every request sent so far has had its own reply.
    void answered() {
        ASSERT_TRUE(allAnswered());
        settle();
    }
    void settle() {
        clock->advance(400);
        krtest::flushDeletes();
    }
    // The pull past the end of the list, as the courier lets go of it.
    void loadMore(KRNotificationTableView* list) {
        // Sends the footer's own event instead of dragging, so the test does not depend on how far
        // a pull has to go.
        list->loadMoreFooter()->sendActions(ui::ControlEvent::ValueChanged);
        answered();
    }
    // Scrolls before converting, because the row's place on the window depends on the list's
    // offset. The result is out of date as soon as the list scrolls or loses a row, so callers ask
    // for it again before each touch.
    QRectF rowOnWindow(ui::TableView* table, int row) {
        const QRectF rect = table->rectForRowAtIndexPath({0, row});
        table->scrollRectToVisible(rect, false);
        return table->convertRect(rect, nullptr);
    }
    void tapRow(ui::TableView* table, int row) {
        krtest::tap(window.get(), rowOnWindow(table, row).center());
        settle();
    }
    // Swipes the row open; true when its delete button shows.
    bool swipeOpen(ui::TableView* table, int row) {
        // The finger moves 180 points to the left at the row's middle height. A row that refuses
        // the swipe leaves the table without this swiped path, and the result is false.
        const qreal y = rowOnWindow(table, row).center().y();
        krtest::drag(window.get(), QPointF(300, y), QPointF(120, y));
        settle();
        return table->swipedIndexPath() == ui::IndexPath{0, row};
    }
    // The ids come in the order of the rows; a row without an infoId gives an empty text.
    QStringList infoIds(KRNotificationTableView* list) {
        QStringList ids;
        for (const QJsonObject& row : list->aryData()) {
            ids << row.value("infoId").toString();
        }
        return ids;
    }
    QStringList messages() const { return krtest::hudTexts(window.get()); }
    ui::ViewController* topScreen() const { return ViewControllerUtils::currentViewController(); }

    // A reply of count notifications of "type" 2, the first at time first.
    static QJsonObject notificationReply(int count, const QJsonValue& first = kNewest) {
        // The ids run x-1, x-2 and so on, unlike the service's own, which begin with 1001-. Only
        // the first row takes the time given; row 3, for example, has kNewest - 2. A count of 0
        // gives a successful reply with an empty list.
        QJsonArray list;
        for (int i = 0; i < count; ++i) {
            list.append(QJsonObject{{"infoId", QStringLiteral("x-%1").arg(i + 1)},
                                    {"type", 2},
                                    {"title", "订单提醒"},
                                    {"content", "请尽快取件"},
                                    {"time", i == 0 ? first : QJsonValue(kNewest - i)}});
        }
        return {{"code", 200}, {"msg", ""}, {"infoList", list}};
    }

    std::unique_ptr<ui::Window> window;
    BaseNavController* stack = nullptr;
};

// The table joins the view only once the first reply is in, and a refusal counts as a reply. The
// refused case is answered without being held, so the state before the reply is looked at only in
// the other two.
TEST_F(MessagesTest, ScreensShowOnlyTheSpinnerUntilTheFirstReplyFailedOrNot) {
    struct Case {
        const char* name;
        bool activity;
        bool fails;
    };
    const Case cases[] = {
        {"notifications", false, false},
        {"activities", true, false},
        {"notifications refused", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = c.activity ? 3054 : 3029;
        // Two of the cases send the same code and nothing is reset between them: the last one
        // starts with a request already on record, so only a higher count means its own.
        const int before = int(requestBodiesWithCode(code).size());
        if (c.fails) {
            service->fault(
                code, "body",
                {{"body", QJsonObject{{"code", 500}, {"msg", "服务繁忙"}}}, {"count", 1}});
        } else {
            // The reply waits until released: the screen is seen before it.
            service->fault(code, "wait", {{"count", 1}});
        }
        KRMessageListBaseController* screen = nullptr;
        if (c.activity) {
            screen = new KRActivityMessageController;
        } else {
            screen = new KRSystemMessageNotificationController;
        }
        stack->pushViewController(screen, false);
        settle();
        // The request has to be with devservice before the screen is looked at, so that its reply
        // is there to be released.
        ASSERT_TRUE(krtest::waitUntil([&] { return requestBodiesWithCode(code).size() > before; }));
        if (!c.fails) {
            EXPECT_TRUE(screen->loadingIndicator()->isAnimating());
            EXPECT_EQ(screen->notificationTableView()->superview(), nullptr);
            // The 1 confirms that exactly one reply was being held; from here on the list may
            // show.
            EXPECT_EQ(releaseAwaited(), 1);
        }
        answered();
        EXPECT_EQ(screen->notificationTableView()->superview(), screen->view());
        EXPECT_FALSE(screen->loadingIndicator()->isAnimating());
        EXPECT_TRUE(screen->loadingIndicator()->isHidden());
        // The service's own replies bring rows and the refusal brings none, so the list is empty
        // exactly in the failing case.
        EXPECT_EQ(screen->notificationTableView()->aryData().isEmpty(), c.fails);
        EXPECT_TRUE(messages().isEmpty()) << "list failures are only logged";
        stack->popToRootViewController(false);
        settle();
    }
}

// Covering the list and coming back makes it appear twice, which has to send two requests. The
// second asks for page 1 again, and its rows replace those held: 20 remain, where appending would
// give 40.
TEST_F(MessagesTest, EveryAppearanceRefreshes) {
    auto* screen = open<KRSystemMessageNotificationController>();
    stack->pushViewController(new RootStandIn, false);
    settle();
    stack->popViewController(false);
    settle();
    answered();
    const QList<QJsonObject> sent = requestBodiesWithCode(3029);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].value("page"), 1);
    EXPECT_EQ(screen->notificationTableView()->aryData().size(), 20);
}

TEST_F(MessagesTest, FooterStaysReadyOnlyAfterAFullPage) {
    struct Case {
        int entries;
        bool ready;
        bool emptyPage;
    };
    // A full page is 20 entries. With 20 there may be more, so the footer stays ready; 19 already
    // ends the paging; 0 ends it too and shows the empty page.
    const Case cases[] = {{20, true, false}, {19, false, false}, {0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        service->fault(3029, "body", {{"body", notificationReply(c.entries)}, {"count", 1}});
        auto* list = open<KRSystemMessageNotificationController>()->notificationTableView();
        EXPECT_EQ(list->aryData().size(), c.entries);
        EXPECT_EQ(list->loadMoreFooter()->noMoreData(), !c.ready);
        EXPECT_EQ(list->showsEmptyPage(), c.emptyPage);
        stack->popToRootViewController(false);
        settle();
    }
}

// The 25 entries are more than a notification page holds, yet all of them show at once and the
// footer is finished from the start. The request carries no page key at all.
TEST_F(MessagesTest, TheActivityListComesWholeAndNeverPages) {
    QJsonArray many;
    for (int i = 0; i < 25; ++i) {
        many.append(QJsonObject{{"acId", QString::number(i)}, {"des", "活动"}});
    }
    service->fault(3054, "body",
                   {{"body", QJsonObject{{"code", 200}, {"acList", many}}}, {"count", 1}});
    auto* list = open<KRActivityMessageController>()->notificationTableView();
    EXPECT_EQ(list->aryData().size(), 25);
    EXPECT_TRUE(list->loadMoreFooter()->noMoreData());
    EXPECT_TRUE(requestBodiesWithCode(3054).last().value("page").isUndefined());
}

// The page after the notifications received, less those the courier deleted (the service
// forgets them too); an element that made no row was received all the same.
TEST_F(MessagesTest, LoadMoreAsksForThePageAfterTheRowsHeldAndAppends) {
    struct Case {
        const char* name;
        int pagesLoaded;
        bool deleteOne;
        bool holedFirstPage;  // one of its 20 elements no notification
        int pageAsked;
        int firstNew;  // the notification the page adds first
    };
    // The page expected is the number received, less the deleted, divided by 20 in whole numbers,
    // plus 1. So 20 gives 2, 39 gives 2 and 40 gives 3. In the last case 20 elements came although
    // only 19 became rows: counting rows would give 1 and ask for the first page again.
    const Case cases[] = {
        {"20 rows", 1, false, false, 2, 21},
        // The service forgot the deleted one too: the page asked again begins with 19 rows
        // listed already, and adds the one that moved up into it.
        {"39 rows after a delete", 2, true, false, 2, 41},
        {"40 rows", 2, false, false, 3, 41},
        {"19 rows of a page of 20", 1, false, true, 2, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A notification deleted in one case would shift the pages of the next, so each case
        // starts from the seeded data and logs in again.
        service->reset();
        krtest::keepLoggedIn(*krtest::logInOnSocket(recorder), *service);
        if (c.holedFirstPage) {
            QJsonObject holed = notificationReply(20);
            QJsonArray list = holed.value("infoList").toArray();
            // The eighth of the 20 elements becomes null, which leaves 19 rows from a page that
            // was still full.
            list[7] = QJsonValue::Null;
            holed["infoList"] = list;
            service->fault(3029, "body", {{"count", 1}, {"body", holed}});
        }
        auto* list = open<KRSystemMessageNotificationController>()->notificationTableView();
        // Opening the screen has loaded page 1, so this loads one page fewer than pagesLoaded:
        // none for 1, one for 2.
        for (int page = 2; page <= c.pagesLoaded; ++page) {
            loadMore(list);
        }
        if (c.deleteOne) {
            ASSERT_TRUE(swipeOpen(list, 1));
            // The delete button shows at the right edge of a window 375 wide, and a tap 30 points
            // in, at 345, lands on it.
            krtest::tap(window.get(), QPointF(375 - 30, rowOnWindow(list, 1).center().y()));
            answered();
        }
        // Taken after the delete, so it holds the rows the next page has to follow.
        const QStringList before = infoIds(list);
        loadMore(list);
        EXPECT_EQ(requestBodiesWithCode(3029).last().value("page"), c.pageAsked);
        // The page's rows come after those held, as they are.
        EXPECT_EQ(infoIds(list).mid(0, before.size()), before);
        // The first added row sits at the index equal to the old size. Should nothing have been
        // added, value gives an empty text and the check fails without reading past the end. After
        // the delete, for example, the service's second page holds 22 to 41, and only 41 is new.
        EXPECT_EQ(infoIds(list).value(before.size()), QStringLiteral("1001-%1").arg(c.firstNew));
        stack->popToRootViewController(false);
        settle();
    }
}

// The courier has 45 seeded notifications. The second page makes 40 and is full, so the footer
// stays ready; the third brings only 5 and finishes it.
TEST_F(MessagesTest, TheLastShortPageEndsPaging) {
    auto* list = open<KRSystemMessageNotificationController>()->notificationTableView();
    loadMore(list);
    EXPECT_FALSE(list->loadMoreFooter()->noMoreData());
    loadMore(list);
    EXPECT_EQ(list->aryData().size(), 45);
    EXPECT_TRUE(list->loadMoreFooter()->noMoreData());
}

// A refresh that brings rows moves Red_Bubble_Time just past the newest one and drops
// Red_Bubble_Info. Without rows neither changes; when the newest row has no time, the info goes
// but the old mark stays.
TEST_F(MessagesTest, ARefreshWithRowsMarksThemRead) {
    struct Case {
        const char* name;
        QJsonObject reply;  // empty: devservice's own
        QJsonValue time;    // "Red_Bubble_Time" after; undefined: as before
        bool infoKept;
    };
    // The mark is the newest time plus 1, whether the time came as a number or as text:
    // 1772413200999 becomes 1772413201000. It stops at 9223372036854775807, the largest signed
    // 64-bit value. The number 1e19 and the 23-digit text lie above that, and the last case lies
    // on it, where adding 1 would overflow.
    const Case cases[] = {
        {"the newest time plus 1", {}, QStringLiteral("1772413200001"), false},
        {"no rows", notificationReply(0), QJsonValue::Undefined, true},
        {"a newest row without a time", notificationReply(3, QJsonValue::Null),
         QJsonValue::Undefined, false},
        {"a time as text", notificationReply(3, QStringLiteral("1772413200999")),
         QStringLiteral("1772413201000"), false},
        // A mark past the top would wrap below every message and count them all unread.
        {"a time past 64 bits", notificationReply(3, 1e19), QStringLiteral("9223372036854775807"),
         false},
        {"a text past 64 bits", notificationReply(3, QStringLiteral("99999999999999999999999")),
         QStringLiteral("9223372036854775807"), false},
        {"the top of the range", notificationReply(3, QStringLiteral("9223372036854775807")),
         QStringLiteral("9223372036854775807"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are set again for each case, because opening the list in the case before may have
        // changed them. The old mark of 1000 lies far below the times in the replies, so an
        // unchanged mark cannot be mistaken for a new one.
        defaults::setValue("Red_Bubble_Time", QStringLiteral("1000"));
        defaults::setValue("Red_Bubble_Info", QJsonObject{{"nNum", 3}});
        if (!c.reply.isEmpty()) {
            service->fault(3029, "body", {{"body", c.reply}, {"count", 1}});
        }
        open<KRSystemMessageNotificationController>();
        EXPECT_EQ(defaults::value("Red_Bubble_Time"),
                  c.time.isUndefined() ? QJsonValue(QStringLiteral("1000")) : c.time);
        EXPECT_EQ(!defaults::value("Red_Bubble_Info").isUndefined(), c.infoKept);
        stack->popToRootViewController(false);
        settle();
    }
}

// An element of a list that is no dictionary (null, a number, a text, a list, a flag) is no
// message: only the dictionaries become rows, and the newest row read is the first of them.
// A page still counts by what came.
TEST_F(MessagesTest, ElementsThatAreNoDictionariesNeverBecomeRows) {
    // Seven elements of which two are dictionaries, in second and last place. The null in front
    // makes sure that the newest row is not simply taken from the first element.
    const auto mixed = [](const char* key, const char* id) {
        return QJsonObject{
            {"code", 200},
            {"msg", ""},
            {key,
             QJsonArray{QJsonValue::Null, QJsonObject{{id, "a"}, {"time", kNewest}}, 5, "x",
                        QJsonArray{}, true, QJsonObject{{id, "b"}, {"time", kNewest - 3600000}}}}};
    };
    // The ids of the service's own first page, which have to come out complete and in order
    // whatever lies between them.
    QStringList firstPage;
    for (int i = 1; i <= 20; ++i) {
        firstPage << QStringLiteral("1001-%1").arg(i);
    }
    struct Case {
        const char* name;
        bool activities;
        QJsonObject fault;
        QStringList ids;
        bool moreToLoad;
    };
    // The scripted lists hold seven elements, less than a page of 20, so their paging ends. The
    // service's first page keeps its 20 notifications among the other elements, and there is more
    // to load.
    const Case cases[] = {
        {"two notifications among others",
         false,
         QJsonObject{{"mode", "body"}, {"body", mixed("infoList", "infoId")}},
         {"a", "b"},
         false},
        {"the first page with others around and between its notifications", false,
         QJsonObject{{"mode", "wrong-kinds"}, {"kind", "elements"}}, firstPage, true},
        {"two activities among others",
         true,
         QJsonObject{{"mode", "body"}, {"body", mixed("acList", "acId")}},
         {"a", "b"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults::setValue("Red_Bubble_Time", QStringLiteral("1000"));
        // A copy, because taking the mode out changes the object and the table is const.
        QJsonObject extra = c.fault;
        extra["count"] = 1;
        service->fault(c.activities ? 3054 : 3029, extra.take("mode").toString(), extra);
        KRNotificationTableView* list =
            c.activities ? open<KRActivityMessageController>()->notificationTableView()
                         : open<KRSystemMessageNotificationController>()->notificationTableView();
        QStringList ids;
        for (const QJsonObject& row : list->aryData()) {
            ids << row.value(c.activities ? "acId" : "infoId").toString();
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(list->numberOfRowsInSection(0), c.ids.size());
        EXPECT_EQ(list->loadMoreFooter()->noMoreData(), !c.moreToLoad);
        if (!c.activities) {
            // This is kNewest plus 1, the time of the first dictionary. Taking the time from the
            // element in front of it would have left the mark at 1000.
            EXPECT_EQ(defaults::value("Red_Bubble_Time"), QStringLiteral("1772413200001"));
        }
        stack->popToRootViewController(false);
        settle();
    }
}

TEST_F(MessagesTest, LoadingMoreLeavesTheUnreadMarkAlone) {
    auto* list = open<KRSystemMessageNotificationController>()->notificationTableView();
    // Set only after opening, since the refresh on opening marks the rows read and would change
    // both. What is checked is that the second page, with older rows, changes neither.
    defaults::setValue("Red_Bubble_Time", QStringLiteral("1000"));
    defaults::setValue("Red_Bubble_Info", QJsonObject{{"nNum", 3}});
    loadMore(list);
    EXPECT_EQ(defaults::value("Red_Bubble_Time"), QStringLiteral("1000"));
    EXPECT_EQ(defaults::value("Red_Bubble_Info"), (QJsonObject{{"nNum", 3}}));
}

// The row goes as soon as the delete button is tapped and the service is told afterwards. A
// refusal only shows its message: the row stays away until the list is loaded again.
TEST_F(MessagesTest, ASwipedNotificationGoesAtOnceAndTheServiceHearsItsId) {
    struct Case {
        const char* name;
        int row;
        QString infoId;
        QString refusal;  // scripted; empty: the service decides
        bool swipes;
    };
    const Case cases[] = {
        {"an order notice", 1, "1001-2", "", true},
        {"refused", 2, "1001-3", "删除失败，请稍后再试", true},
        {"the service's own", 0, "1001-1", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are named by their seeded ids, so a notification deleted in the case before has
        // to be back. The reset also empties the record of requests, which lets each case expect
        // exactly one delete.
        service->reset();
        krtest::keepLoggedIn(*krtest::logInOnSocket(recorder), *service);
        if (!c.refusal.isEmpty()) {
            service->fault(
                3030, "body",
                {{"body", QJsonObject{{"code", 202}, {"msg", c.refusal}}}, {"count", 1}});
        }
        auto* list = open<KRSystemMessageNotificationController>()->notificationTableView();
        // Ties the row number to the id, so that the later checks by id speak of the row that was
        // swiped.
        ASSERT_EQ(list->aryData().value(c.row).value("infoId"), c.infoId);
        ASSERT_EQ(swipeOpen(list, c.row), c.swipes);
        if (!c.swipes) {
            stack->popToRootViewController(false);
            settle();
            continue;
        }
        krtest::tap(window.get(), QPointF(375 - 30, rowOnWindow(list, c.row).center().y()));
        // Looked at before waiting for the reply: 19 is the first page of 20 less the row just
        // deleted.
        EXPECT_EQ(list->aryData().size(), 19) << "gone before the service answers";
        EXPECT_FALSE(infoIds(list).contains(c.infoId));
        answered();
        ASSERT_EQ(requestBodiesWithCode(3030).size(), 1);
        EXPECT_EQ(requestBodiesWithCode(3030)[0].value("infoId"), c.infoId);
        EXPECT_EQ(messages(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_FALSE(infoIds(list).contains(c.infoId)) << "not put back";
        EXPECT_FALSE(list->showsEmptyPage());
        stack->popToRootViewController(false);
        settle();
    }
    // The last case is the one that cannot be swiped, and its reset emptied the record, so this
    // counts that case alone.
    EXPECT_EQ(requestBodiesWithCode(3030).size(), 0) << "the service's own notice cannot be swiped";
}

// Each delete is a call of its own: a delete swiped while an earlier one is still out takes
// nothing from it, and each refusal is told when it comes.
TEST_F(MessagesTest, EachDeleteIsHeardAndEachRefusalTold) {
    const auto refusal = [](const char* msg) {
        return QJsonObject{{"code", 202}, {"msg", QString::fromUtf8(msg)}};
    };
    struct Case {
        const char* name;
        QJsonObject first;   // answered last
        QJsonObject second;  // empty: the service takes it
    };
    const Case cases[] = {
        {"the first refused", refusal("删除失败"), {}},
        {"both refused", refusal("消息不存在"), refusal("删除失败，请稍后再试")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->reset();
        krtest::keepLoggedIn(*krtest::logInOnSocket(recorder), *service);
        auto* list = open<KRSystemMessageNotificationController>()->notificationTableView();
        // The first delete is held with its refusal already attached; the refusal reaches the app
        // when releaseAwaited is called.
        service->fault(3030, "wait", {{"count", 1}, {"body", c.first}});
        ASSERT_TRUE(swipeOpen(list, 1));
        krtest::tap(window.get(), QPointF(375 - 30, rowOnWindow(list, 1).center().y()));
        // The first delete has to have arrived, and taken the held reply, before the next reply is
        // scripted. Otherwise the two deletes could get each other's answers.
        ASSERT_TRUE(krtest::waitUntil([&] { return requestBodiesWithCode(3030).size() == 1; }));
        if (!c.second.isEmpty()) {
            service->fault(3030, "body", {{"count", 1}, {"body", c.second}});
        }
        // Again row 1, but another notification: 1001-2 has gone and 1001-3 has moved up into its
        // place.
        ASSERT_TRUE(swipeOpen(list, 1));
        krtest::tap(window.get(), QPointF(375 - 30, rowOnWindow(list, 1).center().y()));
        // Waits for the second delete's reply while the first is still held, so a message showing
        // now can only be the second one's.
        ASSERT_TRUE(replyHandled(3030, 2));
        settle();
        EXPECT_EQ(messages(),
                  c.second.isEmpty() ? QStringList() : QStringList{c.second["msg"].toString()});
        // Lets the second refusal's message time out, so that the next check sees the first one's
        // alone.
        clock->advance(2000);
        settle();

        EXPECT_EQ(releaseAwaited(), 1);
        answered();
        EXPECT_EQ(messages(), QStringList{c.first["msg"].toString()}) << "the first one's answer";
        // Both deletes stand although one or both were refused: 1001-2 and 1001-3 are gone, and
        // 1001-4 follows 1001-1.
        EXPECT_EQ(infoIds(list).mid(0, 2), (QStringList{"1001-1", "1001-4"}));
        stack->popToRootViewController(false);
        settle();
    }
}

// A tap opens the web page with the activity's description as its title and its address exactly as
// sent, blanks and brackets included. A description of blanks alone gives an empty title. An
// address that begins with a blank, names a script or is null opens nothing, and the list stays on
// top.
TEST_F(MessagesTest, ActivityTapOpensOnlyWebPagesWithTheirTitle) {
    const QString base = QStringLiteral("http://127.0.0.1:%1/res/").arg(service->port());
    struct Case {
        const char* name;
        QJsonObject entry;  // empty: devservice's first
        bool opens;
        QString title;
        QString url;
    };
    const Case cases[] = {
        {"the service's first",
         {},
         true,
         "三月接单冲刺，多接多得",
         base + "res/acts/202603/sprint.html"},
        {"a blank description",
         {{"des", "  "}, {"url", base + "res/acts/202603/rain.html"}},
         true,
         "",
         base + "res/acts/202603/rain.html"},
        {"blanks and brackets in its query",
         {{"des", "活动"}, {"url", base + "res/acts/202603/rain.html?tag={三月}|冲刺&from=a b"}},
         true,
         "活动",
         base + "res/acts/202603/rain.html?tag={三月}|冲刺&from=a b"},
        {"a blank before it", {{"des", "活动"}, {"url", " " + base}}, false, "", ""},
        {"a script", {{"des", "活动"}, {"url", "javascript:alert(1)"}}, false, "", ""},
        {"no address", {{"des", "活动"}, {"url", QJsonValue::Null}}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an entry of its own the case uses devservice's list, whose first activity is the
        // one tapped. A scripted entry is the only row, so it is row 0 as well.
        if (!c.entry.isEmpty()) {
            service->fault(3054, "body",
                           {{"body", QJsonObject{{"code", 200}, {"acList", QJsonArray{c.entry}}}},
                            {"count", 1}});
        }
        auto* screen = open<KRActivityMessageController>();
        tapRow(screen->notificationTableView(), 0);
        // The cast gives null when the top screen is of another kind, which is how a tap that
        // opened nothing shows.
        auto* page = qobject_cast<KRWebViewController*>(topScreen());
        ASSERT_EQ(page != nullptr, c.opens);
        if (page) {
            EXPECT_EQ(page->navTitle, c.title);
            EXPECT_EQ(page->URLString, c.url);
        }
        stack->popToRootViewController(false);
        settle();
    }
}

// The first half expects the service's banner to arrive pixel for pixel. The second gives a row
// the address of a local file as its image and expects neither a fetch nor a picture.
TEST_F(MessagesTest, BannersComeFromTheServiceAndNeverFromAnotherScheme) {
    const QImage sprint(
        QStringLiteral(KR_SOURCE_DIR "/devservice/pages/res/acts/202603/sprint.png"));
    auto* list = open<KRActivityMessageController>()->notificationTableView();
    auto* row = qobject_cast<KRNotificationViewCell*>(list->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    // The image comes after the row, so it is polled for. Both sides are converted to one pixel
    // format, because images decoded into different formats could differ in form while showing the
    // same picture.
    ASSERT_TRUE(krtest::waitUntil([&] {
        return row->activityImageView()->image().pixels().convertToFormat(QImage::Format_RGB32) ==
               sprint.convertToFormat(QImage::Format_RGB32);
    }));
    stack->popToRootViewController(false);
    settle();

    const QUrl local = QUrl::fromLocalFile(
        QStringLiteral(KR_SOURCE_DIR "/devservice/pages/res/acts/202603/rain.png"));
    service->fault(
        3054, "body",
        {{"body", QJsonObject{{"code", 200},
                              {"acList", QJsonArray{QJsonObject{{"img", local.toString()},
                                                                {"url", "http://127.0.0.1/"}}}}}},
         {"count", 1}});
    // The list and the row are both taken anew: the earlier ones belonged to the screen that was
    // popped.
    list = open<KRActivityMessageController>()->notificationTableView();
    row = qobject_cast<KRNotificationViewCell*>(list->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    // Checked right after opening, together with the empty image, so that a fetch still on its way
    // is not taken for none.
    EXPECT_EQ(webimage::fetchingCount(), 0);
    EXPECT_TRUE(row->activityImageView()->image().isNull());
}

// The first row has its type and time as text, the second has a number and nulls, so both forms go
// through the same cell. Type 1 shows the 系统 tag and type 2 hides it, slashes are dropped from the
// content, and a null title or time shows as empty text.
TEST_F(MessagesTest, NotificationRowsShowTagContentAndTime) {
    const QString tenLines = QStringLiteral("第一行/内容\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    // Local time, as the label shows it, so the test holds in any time zone. With the 999
    // milliseconds added below it is the last instant of 21:30, and the label has to cut it off to
    // 21:30, not round it up to 21:31.
    const QDateTime sent(QDate(2026, 3, 1), QTime(21, 30, 59));
    service->fault(
        3029, "body",
        {{"body",
          QJsonObject{{"code", 200},
                      {"infoList",
                       QJsonArray{
                           QJsonObject{{"infoId", "a"},
                                       {"type", "1"},
                                       {"title", "系统通知"},
                                       {"content", "a/b/c"},
                                       {"time", QString::number(sent.toMSecsSinceEpoch() + 999)}},
                           QJsonObject{{"infoId", "b"},
                                       {"type", 2},
                                       {"title", QJsonValue::Null},
                                       {"content", tenLines},
                                       {"time", QJsonValue::Null}},
                       }}}},
         {"count", 1}});
    auto* list = open<KRSystemMessageNotificationController>()->notificationTableView();
    auto* system = qobject_cast<KRNotificationMessageCell*>(list->cellForRowAtIndexPath({0, 0}));
    auto* longer = qobject_cast<KRNotificationMessageCell*>(list->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(system, nullptr);
    ASSERT_NE(longer, nullptr);
    EXPECT_FALSE(system->tagLabel()->isHidden());
    EXPECT_EQ(system->tagLabel()->text(), "系统");
    EXPECT_EQ(system->contentLabel()->attributedText().text, "abc");
    EXPECT_EQ(system->timeLabel()->text(), "03-01 21:30");
    EXPECT_TRUE(longer->tagLabel()->isHidden());
    EXPECT_EQ(longer->titleLabel()->text(), "");
    EXPECT_EQ(longer->timeLabel()->text(), "");
    // Ten lines are more than the row shows: the text is clipped at 125 points, and the other 77
    // points of the row make 202. The short content of the first row has to give a lower row.
    EXPECT_EQ(longer->contentClip()->frame().height(), 125);
    EXPECT_EQ(list->rectForRowAtIndexPath({0, 1}).height(), 202);
    EXPECT_LT(list->rectForRowAtIndexPath({0, 0}).height(), 202);
}

// A number for the type is turned into text, and a field left out, such as the date, reads as
// empty. One key the record does not know, here infoId, refuses the whole dictionary, even beside
// a valid one.
TEST(NotificationRecordTest, TakesOnlyDictionariesOfItsOwnFields) {
    const auto record = KRNotification::couponsWithDict(
        {{"notificationID", 42}, {"notificationType", 1}, {"notificationMessage", "审核通过"}});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->notificationID, 42);
    EXPECT_EQ(record->notificationType, "1");
    EXPECT_EQ(record->notificationMessage, "审核通过");
    EXPECT_EQ(record->notificationDate, "");
    EXPECT_FALSE(KRNotification::couponsWithDict({{"notificationID", 42}, {"infoId", "1"}}));
}

// Home and the system list together: reading the list clears home's unread dot.
class MessagesHomeTest : public krtest::HomeTest {};

// Reading the list alone is not what hides the dot in this test: home asks for the count again,
// and the answer, now zero, does. The dot has to be showing at the start, or hiding it would prove
// nothing.
TEST_F(MessagesHomeTest, AfterReadingHomesNextCountHidesTheDot) {
    logInAs(kApproved);
    ASSERT_FALSE(home->redBubbleLabel()->isHidden()) << "nothing read yet";
    // A stored payload of kind 98 opens the list, as a tapped remote notification does.
    defaults::setValue(kRemoteNotificationKey, QJsonObject{{"dvFlag", 98}});
    // Posted after the payload is stored, since the notification itself carries only its name and
    // the payload is read from the defaults.
    notes::NotificationCenter::defaultCenter().post(kRemoteNotification);
    settle();
    ASSERT_NE(top<KRSystemMessageNotificationController>(), nullptr);
    answeredSoFar();
    tapBarLeft();
    settle();
    ASSERT_EQ(top<KRHomeController>(), home);
    // Taken just before the post, so that only a new request for the count ends the wait.
    const int asked = countOf(3055);
    notes::NotificationCenter::defaultCenter().post(kRedBubbleNotification);
    ASSERT_TRUE(waitForCode(3055, asked + 1));
    answeredSoFar();
    EXPECT_TRUE(home->redBubbleLabel()->isHidden());
    EXPECT_EQ(defaults::value("Red_Bubble_Info")["nNum"].toInt(), 0);
}

// A count asked before the courier read the list, answered after: what reading cleared
// stays cleared, on home, on the grab list and on the "my" page's 消息 row.
struct AskedBeforeReading {
    // Also becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    bool atWork;  // the grab list on top of home
    // What asks: a return to the app (home, covered or not), or a cancellation's 确认 (home
    // and the grab list both).
    bool returnToTheApp;
    // The number of count requests the event sets off, and so the number of replies held back and
    // released later.
    int askers;
};

// GoogleTest finds this by the argument's type and prints the name; otherwise it would show the
// row as raw bytes.
void PrintTo(const AskedBeforeReading& row, std::ostream* out) {
    *out << row.name;
}

class CountAskedBeforeReading : public krtest::HomeTest,
                                public ::testing::WithParamInterface<AskedBeforeReading> {};

// Holds back the replies to the unread count, reads the list meanwhile, then lets the replies in.
// The way back goes through the 我的 page to the screen the courier started from, and the dot has to
// be hidden on each.
TEST_P(CountAskedBeforeReading, LeavesWhatReadingCleared) {
    const AskedBeforeReading& row = GetParam();
    logInAs(kApproved);
    // The dot on the screen the courier starts from: home's, or the grab list's when at work. The
    // same one is looked at again at the end.
    ui::Label* dot = home->redBubbleLabel();
    if (row.atWork) {
        KROrderListController* list = startWork();
        ASSERT_NE(list, nullptr);
        dot = list->redBubbleLabel();
    }
    ui::ViewController* courierOn = topScreen();
    ASSERT_FALSE(dot->isHidden()) << "nothing read yet";
    if (!row.returnToTheApp) {
        // The connection back: the app delegate follows the order routes, and the card of a
        // cancellation is its own. What the return asks is answered.
        autoLoginAnswered();
    }

    // Scripted only now, when the earlier requests have been answered, so that the held replies go
    // to the requests of this event and not to those of the login or the start of work.
    service->fault(3055, "wait", {{"count", row.askers}});
    const int asked = countOf(3055);
    if (row.returnToTheApp) {
        autoLoginAnswered();
    } else {
        pushCancelled("OD20260302102");
        confirmCancellation();
    }
    // All the askers' requests have to be out before the list is read. One sent afterwards would
    // get a fresh count and not test a late answer.
    ASSERT_TRUE(waitForCode(3055, asked + row.askers));

    // Straight to 我的 → 消息: the list is read while the count is out.
    tapBarLeft();
    settle();
    // This wait ends while the counts are still held; they go only when releaseAwaited is called
    // below.
    answeredSoFar();
    auto* page = top<KRMyCenterController>();
    ASSERT_NE(page, nullptr);
    // Looks the 消息 row up anew at each use, because the table may show another cell for it by the
    // time the courier comes back to the page.
    const auto messagesRow = [page] {
        const ui::TableView* table = page->myCenterTableView();
        return qobject_cast<KRMyCenterCell*>(table->cellForRowAtIndexPath({0, 2}));
    };
    ASSERT_NE(messagesRow(), nullptr);
    tapOn(messagesRow());
    settle();
    answeredSoFar();
    ASSERT_NE(top<KRSystemMessageNotificationController>(), nullptr);
    ASSERT_TRUE(defaults::value("Red_Bubble_Info").isUndefined()) << "the list was read";

    // The late counts arrive here, after the reading has removed Red_Bubble_Info. An app that
    // simply stored them would bring the old count back.
    EXPECT_EQ(releaseAwaited(), row.askers);
    answeredSoFar();
    EXPECT_EQ(krtest::jsonText(defaults::value("Red_Bubble_Info")), QStringLiteral("<none>"));

    stack->popViewController(false);
    settle();
    answeredSoFar();
    ASSERT_EQ(top<KRMyCenterController>(), page);
    // The row is checked after the page has appeared again and its own requests are answered, so
    // neither the late count nor that refresh may show the dot.
    EXPECT_TRUE(messagesRow()->redBubbleLabel()->isHidden()) << "on the 消息 row";
    stack->popViewController(false);
    settle();
    answeredSoFar();
    ASSERT_EQ(topScreen(), courierOn);
    EXPECT_TRUE(dot->isHidden()) << "on the screen the courier came from";
}

// Home alone asks on a return, whether it is on top or under the grab list, so one reply is held.
// On a cancellation home and the grab list both ask, so two are.
INSTANTIATE_TEST_SUITE_P(
    Askers, CountAskedBeforeReading,
    ::testing::Values(AskedBeforeReading{"HomeAtAReturn", false, true, 1},
                      AskedBeforeReading{"HomeUnderTheGrabListAtAReturn", true, true, 1},
                      AskedBeforeReading{"GrabListAndHomeOnACancellation", true, false, 2}),
    [](const ::testing::TestParamInfo<AskedBeforeReading>& info) { return info.param.name; });

}  // namespace messagestest

namespace messagestest {

// A content of 100,000 characters shows in its row as its first lines alone would: the same
// 125 points of text in the same row, while the label still holds the whole content.
TEST(NotificationCellTest, ALongContentShowsAsItsFirstLinesWould) {
    ui::Window window;
    window.makeKeyAndVisible();
    QString content;
    // Runs until the text is long enough, so it may end a few characters past 100,000. The numbers
    // make each piece different, so that a row showing the wrong part of the content would also
    // look different.
    for (int i = 0; content.size() < 100000; ++i) {
        content += QStringLiteral("第%1件 SF%2，").arg(i).arg(i * 7919);
    }
    const QJsonObject whole{{"infoId", "a"},
                            {"type", 2},
                            {"title", "订单提醒"},
                            {"content", content},
                            {"time", QString::number(kNewest)}};
    QJsonObject start = whole;
    // 600 characters are already more than the clipped text can show, as the full height expected
    // below confirms for both entries. What lies beyond them therefore must not change the
    // picture.
    start.insert("content", content.left(600));
    QList<QImage> shown;
    for (const QJsonObject& entry : {whole, start}) {
        auto* cell = new KRNotificationMessageCell;
        const qreal height = KRNotificationMessageCell::heightForNotificationMessageCell(entry);
        // 125 points of clipped text and 77 for the rest of the row, the same for the whole
        // content and for its start.
        EXPECT_EQ(height, 125 + 77);
        cell->setFrame(QRectF(0, 0, 375, height));
        cell->setNotificationMessage(entry);
        window.addSubview(cell);
        // Only the drawing may be limited: the label has to keep the full text it was given.
        EXPECT_EQ(cell->contentLabel()->text(), entry.value("content").toString());
        // Both cells are drawn with the same frame and scale, and each is deleted before the next
        // is added. The second picture overwrites the file of the first, but the comparison uses
        // the images kept in the list.
        shown << krtest::renderToPng(cell, krtest::tempDir() + "/notification.png", 2);
        delete cell;
    }
    EXPECT_TRUE(shown[0] == shown[1]);
}

}  // namespace messagestest

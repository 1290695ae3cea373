#include "../../Home/HomeTest.h"

#include "AddressBook/AddressBook.h"
#include "Base/BaseNavController.h"
#include "Contact/Calls/KRCallBaseController.h"
#include "Contact/Calls/KRCallRecordTable.h"
#include "Contact/Dispatch/KRMessageListController.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeCell.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeMessage.h"
#include "Home/KRHomeTableView.h"
#include "Home/Messages/KRNotificationTableView.h"
#include "Home/Messages/KRSystemMessageNotificationController.h"
#include "Home/OrderViews/KROrdersTableViewCell.h"
#include "KrBuildPaths.h"
#include "MyCenter/Invitations/KRInviteRecordController.h"
#include "MyCenter/Wallet/KRAccountDetailController.h"
#include "MyCenter/Wallet/KRWithdrawListController.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "Parcel/Records/KRProblemViewController.h"
#include "Parcel/Records/KRScanListViewController.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Lists/ScrollView.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <memory>
#include <ostream>
#include <string>

namespace pagedliststest {

// How the service's list moves between two pages the courier pulls.
enum class Move {
    // A row comes in at the top: every row moves one place down.
    AddedAtTop,
    // The courier swipes a listed row away and the service forgets it: every row below moves
    // one place up.
    Deleted,
    // The same swipe, refused: the service keeps the row, which stays away until a refresh.
    DeleteRefused,
    // The swipe while the next page is out, answered late: the page shows the list from
    // before the delete.
    DeletedWhilePageOut,
    // The same while a refresh is out.
    DeletedWhileRefreshOut,
    // Two rows of one value in the first page, and two around its end, which a row come in at
    // the top moves into the second page together.
    TwinsAddedAtTop,
};

class PagedListsTest;

constexpr int kNotificationList = 3029;
constexpr int kDeleteNotification = 3030;

// One paged list of the app, and devservice's name of the same list.
struct ListRow {
    const char* name;
    const char* list;   // devservice's name (lib/lists.js)
    QJsonObject which;  // what else names it there (a kind)
    int code;           // its page's operation code
    int seeded;         // rows put in before the list opens, beyond those seeded already
    Move move;
    // Shows the list, its first page in, and returns its screen.
    ui::ViewController* (PagedListsTest::*open)();
    // The keys of the rows the screen lists, top first.
    QStringList (*listed)(ui::ViewController* screen);
    // The key of a row of devservice's list.
    QString (*keyOf)(const QJsonObject& row);
};

void PrintTo(const ListRow& row, std::ostream* os) {
    *os << row.name;
}

QString text(const QJsonValue& value) {
    return value.isString() ? value.toString() : QString::number(value.toInteger());
}
// Bookings and cash-outs carry no id: a row is all its values.
QString wholeRow(const QJsonObject& row) {
    return QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact));
}
QString infoId(const QJsonObject& row) {
    return text(row.value("infoId"));
}
QString call(const QJsonObject& row) {
    return text(row.value("called")) + "@" + text(row.value("beginCallTime"));
}
QString mesId(const QJsonObject& row) {
    return text(row.value("mesId"));
}
QString odd(const QJsonObject& row) {
    return text(row.value("odd"));
}
QString invited(const QJsonObject& row) {
    return text(row.value("phone")) + "@" + row.value("time").toString();
}
QString orderId(const QJsonObject& row) {
    return text(row.value("orderId"));
}

template <class Screen>
Screen* as(ui::ViewController* screen) {
    auto* typed = qobject_cast<Screen*>(screen);
    EXPECT_NE(typed, nullptr);
    return typed;
}

QStringList notificationsListed(ui::ViewController* screen) {
    QStringList keys;
    for (const QJsonObject& row :
         as<KRSystemMessageNotificationController>(screen)->notificationTableView()->aryData()) {
        keys << infoId(row);
    }
    return keys;
}
QStringList callsListed(ui::ViewController* screen) {
    QStringList keys;
    for (const KRCallRecordList& record :
         as<KRCallBaseController>(screen)->callRecordTableView()->recordDataArray()) {
        keys << record.calledPhone + "@" + record.beginCallTime;
    }
    return keys;
}
QStringList messagesListed(ui::ViewController* screen) {
    QStringList keys;
    for (const KRMessageInfo& info : as<KRMessageListController>(screen)->arrayContent()) {
        keys << info.mesId;
    }
    return keys;
}
QStringList scansListed(ui::ViewController* screen) {
    QStringList keys;
    auto* records = as<KRScanListViewController>(screen);
    for (const QJsonValue& row : records->arrayScan().at(int(records->scanUploadStyle()))) {
        keys << odd(row.toObject());
    }
    return keys;
}
QStringList moneyListed(ui::ViewController* screen) {
    QStringList keys;
    for (const QJsonObject& entry : as<KRMoneyListController>(screen)->entries()) {
        keys << wholeRow(entry);
    }
    return keys;
}
QStringList invitationsListed(ui::ViewController* screen) {
    QStringList keys;
    for (const KRInviteList& record : as<KRInviteRecordController>(screen)->recordArr()) {
        keys << record.phone + "@" + record.timeStamp;
    }
    return keys;
}
QStringList ordersListed(ui::ViewController* screen) {
    QStringList keys;
    for (const KRFinishedList& order : as<KRFinishedListController>(screen)->finishedList()) {
        keys << order.orderId;
    }
    return keys;
}
QStringList parcelsListed(ui::ViewController* screen) {
    return as<KRProblemViewController>(screen)->arraySign();
}

// The approved courier (1001) on home, as the app shows it; each list is pushed over home and
// pulled with a finger on the window.
class PagedListsTest : public krtest::HomeTest, public testing::WithParamInterface<ListRow> {
public:
    void SetUp() override {
        HomeTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // The call screen reads the phone's address book as it opens.
        abook::reset();
        abook::setSourceFile(QStringLiteral(KR_TEST_DATA_DIR "/addressbook/people.vcf"));
        logInAs(kApproved);
    }
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
        krtest::drainAddressBook();
        abook::reset();
        HomeTest::TearDown();
    }

    ui::ViewController* openNotifications() {
        return push(new KRSystemMessageNotificationController);
    }
    ui::ViewController* openMessages() { return push(new KRMessageListController); }
    ui::ViewController* openHistory() { return push(new KRWithdrawListController); }
    ui::ViewController* openFlow() { return push(new KRAccountDetailController); }
    ui::ViewController* openInvitations() { return push(new KRInviteRecordController); }
    ui::ViewController* openParcels() { return push(new KRProblemViewController(1)); }
    ui::ViewController* openOrders() {
        auto* screen = new KRFinishedListController;
        screen->setIsOnlyMyOrder(true);
        return push(screen);
    }
    // The seeded records are of the kind "到件", the third tab.
    ui::ViewController* openScans() {
        auto* screen = as<KRScanListViewController>(push(new KRScanListViewController));
        tapOn(screen->buttons().at(2));
        answeredSoFar();
        return screen;
    }
    // The records tab of the call screen asks for its first page when it is chosen.
    ui::ViewController* openCalls() {
        auto* screen = as<KRCallBaseController>(push(new KRCallBaseController));
        tapOn(screen->tabButton(KRCallBaseController::kRecordsTag));
        answeredSoFar();
        return screen;
    }

protected:
    ui::ViewController* push(ui::ViewController* screen) {
        stack->pushViewController(screen, false);
        settle();
        answeredSoFar();
        return screen;
    }

    QJsonObject named(const ListRow& row) {
        QJsonObject body = row.which;
        body.insert("list", row.list);
        body.insert("userId", 1001);
        return body;
    }
    // devservice's list as it stands, top first, by its rows' keys.
    QStringList serviceKeys(const ListRow& row) {
        QStringList keys;
        for (const QJsonValue& entry :
             service->control("GET", "lists", named(row))["rows"].toArray()) {
            keys << (entry.isString() ? entry.toString() : row.keyOf(entry.toObject()));
        }
        return keys;
    }
    void arrive(const ListRow& row, int count) {
        QJsonObject body = named(row);
        body.insert("count", count);
        ASSERT_FALSE(service->control("POST", "lists", body)["rows"].toArray().isEmpty());
    }
    // The row at this position of devservice's list gets an identical one under it.
    void twin(const ListRow& row, int at) {
        QJsonObject body = named(row);
        body.insert("twin", at);
        ASSERT_FALSE(service->control("POST", "lists", body)["rows"].toArray().isEmpty());
    }

    // Pulled up past the end, as the courier does; false when the pull asked for nothing.
    bool pullUp(ui::ViewController* screen) { return pull(screen, false); }
    // Pulled down from the top, to refresh.
    bool pullDown(ui::ViewController* screen) { return pull(screen, true); }
    bool pull(ui::ViewController* screen, bool down) {
        const QList<ui::LoadMoreControl*> footers =
            screen->view()->findChildren<ui::LoadMoreControl*>();
        EXPECT_EQ(footers.size(), 1);
        if (footers.isEmpty()) {
            return false;
        }
        ui::LoadMoreControl* footer = footers.first();
        const bool hidden = footer->isHidden();
        auto* list = qobject_cast<ui::ScrollView*>(footer->superview());
        list->setContentOffset(down ? list->minimumOffset() : list->maximumOffset());
        const QPointF middle = list->convertRect(list->bounds(), nullptr).center();
        const QPointF reach(0, down ? 150 : -150);
        const qint64 sent = requestsSent();
        krtest::drag(window.get(), middle - reach, middle + reach);
        answeredSoFar();
        const bool asked = requestsSent() > sent;
        // The courier pulls up where the list shows there is more.
        EXPECT_FALSE(!down && asked && hidden) << "a page to pull under a hidden footer";
        return asked;
    }

    // Swipes the notification row open and taps its delete button.
    void swipeDelete(ui::ViewController* screen, int row) {
        ui::TableView* table =
            as<KRSystemMessageNotificationController>(screen)->notificationTableView();
        const QRectF rect = table->rectForRowAtIndexPath({0, row});
        table->scrollRectToVisible(rect, false);
        const qreal y = table->convertRect(rect, nullptr).center().y();
        krtest::drag(window.get(), QPointF(300, y), QPointF(120, y));
        settle();
        ASSERT_EQ(table->swipedIndexPath(), (ui::IndexPath{0, row}));
        krtest::tap(window.get(), QPointF(375 - 30, y));
        answeredSoFar();
    }
};

using Fixture = PagedListsTest;

const ListRow kLists[] = {
    {"NotificationsAddedAtTop",
     "notifications",
     {},
     3029,
     0,
     Move::AddedAtTop,
     &Fixture::openNotifications,
     notificationsListed,
     infoId},
    {"NotificationsDeleted",
     "notifications",
     {},
     3029,
     0,
     Move::Deleted,
     &Fixture::openNotifications,
     notificationsListed,
     infoId},
    {"NotificationsDeleteRefused",
     "notifications",
     {},
     3029,
     0,
     Move::DeleteRefused,
     &Fixture::openNotifications,
     notificationsListed,
     infoId},
    // 65 notices, as a courier met it: the page that was out answered after the delete.
    {"NotificationsDeletedWhilePageOut",
     "notifications",
     {},
     3029,
     20,
     Move::DeletedWhilePageOut,
     &Fixture::openNotifications,
     notificationsListed,
     infoId},
    {"NotificationsDeletedWhileRefreshOut",
     "notifications",
     {},
     3029,
     20,
     Move::DeletedWhileRefreshOut,
     &Fixture::openNotifications,
     notificationsListed,
     infoId},
    {"CallRecords", "calls", {}, 3069, 0, Move::AddedAtTop, &Fixture::openCalls, callsListed, call},
    {"CallRecordsTwins",
     "calls",
     {},
     3069,
     0,
     Move::TwinsAddedAtTop,
     &Fixture::openCalls,
     callsListed,
     call},
    {"MessageRecords",
     "messages",
     {},
     3040,
     0,
     Move::AddedAtTop,
     &Fixture::openMessages,
     messagesListed,
     mesId},
    {"ScanRecords",
     "scans",
     {{"type", 3}},
     3056,
     0,
     Move::AddedAtTop,
     &Fixture::openScans,
     scansListed,
     odd},
    // 45 records of the kind: a repeat in the second page, and a third one to pull.
    {"ScanRecordsPastARepeat",
     "scans",
     {{"type", 3}},
     3056,
     20,
     Move::AddedAtTop,
     &Fixture::openScans,
     scansListed,
     odd},
    {"CashOutHistory",
     "history",
     {},
     3020,
     0,
     Move::AddedAtTop,
     &Fixture::openHistory,
     moneyListed,
     wholeRow},
    {"CashOutHistoryTwins",
     "history",
     {},
     3020,
     0,
     Move::TwinsAddedAtTop,
     &Fixture::openHistory,
     moneyListed,
     wholeRow},
    {"AccountFlow",
     "flow",
     {},
     3021,
     0,
     Move::AddedAtTop,
     &Fixture::openFlow,
     moneyListed,
     wholeRow},
    {"AccountFlowTwins",
     "flow",
     {},
     3021,
     0,
     Move::TwinsAddedAtTop,
     &Fixture::openFlow,
     moneyListed,
     wholeRow},
    {"Invitations",
     "invitations",
     {},
     3066,
     0,
     Move::AddedAtTop,
     &Fixture::openInvitations,
     invitationsListed,
     invited},
    {"InvitationsTwins",
     "invitations",
     {},
     3066,
     0,
     Move::TwinsAddedAtTop,
     &Fixture::openInvitations,
     invitationsListed,
     invited},
    {"FinishedOrders",
     "finished",
     {},
     3101,
     0,
     Move::AddedAtTop,
     &Fixture::openOrders,
     ordersListed,
     orderId},
    // Three not received are seeded: 32 more make two pages.
    {"NotReceivedParcels",
     "parcels",
     {{"type", 1}},
     3060,
     32,
     Move::AddedAtTop,
     &Fixture::openParcels,
     parcelsListed,
     nullptr},
    {"NotReceivedParcelsTwins",
     "parcels",
     {{"type", 1}},
     3060,
     32,
     Move::TwinsAddedAtTop,
     &Fixture::openParcels,
     parcelsListed,
     nullptr},
};

// The list moves between two pages; pulled up to its end, it lists every row of the service's
// list from its first once, in the service's order, and none the courier deleted.
TEST_P(PagedListsTest, PagesPulledAfterTheListMovedListEachRowOnce) {
    const ListRow& row = GetParam();
    if (row.seeded > 0) {
        arrive(row, row.seeded);
    }
    if (row.move == Move::TwinsAddedAtTop) {
        twin(row, 3);
        twin(row, 19);
    }
    ui::ViewController* screen = (this->*row.open)();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(row.listed(screen).size(), 20) << "a first page";
    QString deleted;
    if (row.move == Move::AddedAtTop || row.move == Move::TwinsAddedAtTop) {
        arrive(row, 1);
    } else if (row.move == Move::DeletedWhilePageOut || row.move == Move::DeletedWhileRefreshOut) {
        ASSERT_TRUE(pullUp(screen));
        ASSERT_EQ(row.listed(screen).size(), 40);
        service->fault(kNotificationList, "wait", {{"count", 1}});
        const bool refresh = row.move == Move::DeletedWhileRefreshOut;
        ASSERT_TRUE(refresh ? pullDown(screen) : pullUp(screen));
        // One the refresh's page holds; one the page out follows.
        const int at = refresh ? 5 : 26;
        deleted = row.listed(screen).at(at);
        swipeDelete(screen, at);
        ASSERT_FALSE(row.listed(screen).contains(deleted));
        EXPECT_EQ(releaseAwaited(), 1);
        answeredSoFar();
    } else {
        ASSERT_TRUE(pullUp(screen));
        ASSERT_EQ(row.listed(screen).size(), 40);
        if (row.move == Move::DeleteRefused) {
            service->fault(kDeleteNotification, "body",
                           {{"count", 1},
                            {"unhandled", true},
                            {"body", QJsonObject{{"code", 202}, {"msg", "删除失败"}}}});
        }
        // An order notice: the service's own ("type" 1) cannot be swiped.
        deleted = row.listed(screen).at(26);
        swipeDelete(screen, 26);
        ASSERT_FALSE(row.listed(screen).contains(deleted));
        if (row.move == Move::DeleteRefused) {
            EXPECT_EQ(messages(), QStringList{"删除失败"});
            clearMessages();
        }
    }
    int pulls = 0;
    while (pullUp(screen)) {
        ASSERT_LT(++pulls, 5) << "the list never ends";
    }
    const QStringList listed = row.listed(screen);
    QStringList expected = serviceKeys(row);
    expected = expected.mid(expected.indexOf(listed.value(0)));
    expected.removeAll(deleted);
    EXPECT_EQ(listed, expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, PagedListsTest, testing::ValuesIn(kLists),
                         [](const testing::TestParamInfo<ListRow>& info) {
                             return std::string(info.param.name);
                         });

class TakenWhileOut;

// A list whose row leaves by the courier's hand, or by a push acting for them, while the
// service's answer to the list is out.
struct TakenRow {
    const char* name;
    int code;  // the list's operation code
    // Shows the list with its answers in.
    void (TakenWhileOut::*open)();
    // Asks for the list anew, as the courier does.
    void (TakenWhileOut::*ask)();
    // Takes a listed row off; its key.
    QString (TakenWhileOut::*take)();
    // The keys of the rows listed, top first.
    QStringList (TakenWhileOut::*listed)() const;
    // The service lists the row still once it has left: a broadcast is only put away here.
    bool stillListed;
};

void PrintTo(const TakenRow& row, std::ostream* os) {
    *os << row.name;
}

// The approved courier (1001), logged in on home.
class TakenWhileOut : public krtest::HomeTest, public testing::WithParamInterface<TakenRow> {
public:
    void SetUp() override {
        HomeTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logInAs(kApproved);
    }

    // Home's broadcasts, as the login left them.
    void openBroadcasts() { ASSERT_EQ(broadcastDates().size(), 20); }
    using HomeTest::broadcastDates;
    using HomeTest::pullBroadcastsDown;
    QString removeTheFirstBroadcast() { return removeBroadcast(0); }

    // At work with the order grabbed first on the grab list, its "我的订单" chosen; the
    // connection back, so that the app delegate follows the order routes for the courier at
    // work and tells the list of a cancelled order.
    void openMyOrders() {
        KROrderListController* grabList = grabTheFirstOrder();
        ASSERT_NE(grabList, nullptr);
        chooseSegment(1);
        answeredSoFar();
        autoLoginAnswered();
        myOrders = grabList->myOrderVC();
        ASSERT_NE(myOrders, nullptr);
        ASSERT_EQ(myOrdersListed(), QStringList{"OD20260302101"});
    }
    void askMyOrders() {
        chooseSegment(0);
        chooseSegment(1);
    }
    // The cancellation's card over every screen, confirmed.
    QString cancelMyOrder() {
        const QString orderId = myOrdersListed().value(0);
        pushCancelled(orderId);
        confirmCancellation();
        return orderId;
    }
    QStringList myOrdersListed() const {
        QStringList ids;
        for (const KRunfinishedList& order : myOrders->unfinishedList()) {
            ids << order.orderId;
        }
        return ids;
    }

protected:
    // At work, the order offered first grabbed and granted: the grab list; null (a test
    // failure) otherwise.
    KROrderListController* grabTheFirstOrder() {
        KROrderListController* grabList = startWork();
        auto* grab = grabList ? qobject_cast<KROrdersTableViewCell*>(
                                    grabList->tableView()->cellForRowAtIndexPath({0, 0}))
                              : nullptr;
        if (!grab) {
            ADD_FAILURE() << "no order offered on the grab list";
            return nullptr;
        }
        tapOn(grab->orderButton());
        if (!replyHandled(3008)) {
            ADD_FAILURE() << "the grab was not answered";
            return nullptr;
        }
        return grabList;
    }

    QPointer<KRFinishedListController> myOrders;
};

// The service answers a list as it stood when it was asked. An answer asked before a row left
// never brings it back; the list asked for next lists it as the service holds it then.
TEST_P(TakenWhileOut, TheAnswerOutLeavesTheRowAway) {
    const TakenRow& row = GetParam();
    (this->*row.open)();
    if (HasFatalFailure()) {
        return;
    }
    const int asked = countOf(row.code);
    service->fault(row.code, "wait", {{"count", 1}});
    (this->*row.ask)();
    ASSERT_TRUE(waitForCode(row.code, asked + 1));
    const QStringList before = (this->*row.listed)();
    const QString taken = (this->*row.take)();
    ASSERT_FALSE(taken.isEmpty());
    ASSERT_FALSE((this->*row.listed)().contains(taken));
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(row.code, asked + 1));
    answeredSoFar();
    QStringList expected = before;
    expected.removeOne(taken);
    EXPECT_EQ((this->*row.listed)(), expected) << "the answer out brought it back";

    (this->*row.ask)();
    ASSERT_TRUE(replyHandled(row.code, asked + 2));
    answeredSoFar();
    EXPECT_EQ((this->*row.listed)().contains(taken), row.stillListed);
}

// An order cancelled while 我的订单's first answer is out is not listed yet when the push comes;
// the answer, asked for before the cancel, lists it still and must not bring it in.
TEST_F(TakenWhileOut, ACancelBeforeTheFirstAnswerKeepsTheOrderAway) {
    KROrderListController* grabList = grabTheFirstOrder();
    ASSERT_NE(grabList, nullptr);
    autoLoginAnswered();
    // The first showing asks twice (as it appears, and for the segment): both answers held.
    const int asked = countOf(3100);
    service->fault(3100, "wait", {{"count", 2}});
    chooseSegment(1);
    ASSERT_TRUE(waitForCode(3100, asked + 2));
    myOrders = grabList->myOrderVC();
    ASSERT_NE(myOrders, nullptr);
    ASSERT_TRUE(myOrdersListed().isEmpty());

    pushCancelled("OD20260302101");
    EXPECT_EQ(releaseAwaited(), 2);
    ASSERT_TRUE(replyHandled(3100, asked + 2));
    answeredSoFar();
    EXPECT_EQ(myOrdersListed(), QStringList{}) << "the answer out brought the cancelled order in";
}

const TakenRow kTakenRows[] = {
    {"MyOrdersCancelPush", 3100, &TakenWhileOut::openMyOrders, &TakenWhileOut::askMyOrders,
     &TakenWhileOut::cancelMyOrder, &TakenWhileOut::myOrdersListed, false},
    {"BroadcastDeleted", 3103, &TakenWhileOut::openBroadcasts, &TakenWhileOut::pullBroadcastsDown,
     &TakenWhileOut::removeTheFirstBroadcast, &TakenWhileOut::broadcastDates, true},
};

INSTANTIATE_TEST_SUITE_P(Lists, TakenWhileOut, testing::ValuesIn(kTakenRows),
                         [](const testing::TestParamInfo<TakenRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace pagedliststest

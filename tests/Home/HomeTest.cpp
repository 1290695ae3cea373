/*
 * Puts the home screen on a test window connected to devservice and gives tests a courier's steps
 * as helpers: logging in, starting work, tapping, dragging and receiving pushes. SetUp clears the
 * shared state, reconnects the socket and shows home; a test then logs in through the login screen
 * and acts on the window. Two records tell what has happened: the names of the notifications
 * posted and the codes of the requests devservice received. A helper that awaits a repeatable
 * event counts it before acting, so an earlier one is not taken for the new one. Settling moves
 * the manual clock on and runs pending deletions, so it follows steps that change screens.
 */
#include "HomeTest.h"

#include "Network/KRRequest.h"

#include "Account/Entry/KRLoginController.h"
#include "App/FenWarloAppDelegate.h"
#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/ViewControllerUtils.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeCell.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeMessage.h"
#include "Home/KRHomeTableView.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "Network/KRInterface.h"
#include "Notifications/NotificationCenter.h"
#include "Push/Push.h"
#include "Reachability/Reachability.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Text/TextField.h"
#include "UiSupport.h"

namespace krtest {

// Each key has to belong to the phone beside it: the login types the phone and password, while the
// key is handed to devservice directly.
const HomeTest::Courier HomeTest::kApproved{"13800000000", "123456", "dev-user-key-1001"};
const HomeTest::Courier HomeTest::kUncertified{"13900000000", "654321", "dev-user-key-1002"};
const HomeTest::Courier HomeTest::kUnderReview{"13700000000", "123456", "dev-user-key-1003"};
const HomeTest::Courier HomeTest::kLocked{"13600000000", "123456", "dev-user-key-1004"};

void HomeTest::SetUp() {
    ChainTest::SetUp();
    // A fatal failure in the base returns only from the base's own function, so it has to be asked
    // for here.
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    // These objects are shared by the whole process and would carry one test's state into the
    // next, so they are reset before any screen exists to read them.
    reach::setStatus(reach::Unknown);
    app::Application::shared().reset();
    push::Service::shared().reset();
    KRLocalUserInfoUtils::removeLocalUserInfo();
    // Long enough for minutes of the manual clock on one connection.
    service->setHeartbeat(3600, 25);
    disconnectSocket();
    // A push reaches every socket devservice holds, and it lets a closed one go on its own
    // time: the one connected below is the only one once it holds none.
    EXPECT_TRUE(waitUntil([] { return service->connectionCount() == 0; }));
    EXPECT_TRUE(connectSocket());
    // One observer records names in the order they are posted. The callback captures this fixture,
    // so TearDown has to remove it, with observer_ as the handle.
    notes::NotificationCenter::defaultCenter().observe(
        QString(), &observer_, [this](const notes::Notification& note) { posted << note.name; });
    // Created before home, so that the flag below is already set when home first appears.
    appDelegate = std::make_unique<FenWarloAppDelegate>();
    // As after the launch: until the app delegate binds the order routes, home does.
    appDelegate->setNeedMonitorHomeController(true);
    launchHome();
}

// A second call replaces the window and points home and stack at the new screens; a pointer a test
// took from the old ones has to be fetched again.
void HomeTest::launchHome() {
    window = std::make_unique<ui::Window>();
    home = new KRHomeController;
    stack = new BaseNavController(home);
    stack->setNavigationBarHidden(true);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    settle();
}

// The observer goes first, so nothing the screens post on their way out is recorded. The window
// goes before the app delegate, and the deletions put off by either are then run.
void HomeTest::TearDown() {
    notes::NotificationCenter::defaultCenter().remove(&observer_);
    window.reset();
    appDelegate.reset();
    flushDeletes();
    // Listeners of the push routes belong to the shared socket client: leave none behind.
    for (const int type : {0x35, 0x58, 0x86, 0x87, 0x88}) {
        KRInterface(nullptr).interfaceWithType(type, {{"on", 0}});
    }
    KRLocalUserInfoUtils::removeLocalUserInfo();
    app::Application::shared().reset();
    // A return from the background started the app's start operation: it ends with the test.
    stopAsTheAppDoes();
    ChainTest::TearDown();
}

// The assertions here end only this function: after a failure the calling test goes on unless it
// checks for one.
void HomeTest::logInAs(const Courier& courier) {
    // The home screen's first requests go out signed with the courier's key as soon as the
    // login is in: devservice must know the key before then.
    service->setSigningUserKey(QString::fromLatin1(courier.userKey));
    auto* loginStack = new BaseNavController(new KRLoginController);
    loginStack->setNavigationBarHidden(true);
    stack->presentViewController(loginStack, false);
    settle();
    auto* login = qobject_cast<KRLoginController*>(loginStack->topViewController());
    ASSERT_NE(login, nullptr);
    login->phoneField()->setText(QString::fromLatin1(courier.phone));
    login->passwordField()->setText(QString::fromLatin1(courier.password));
    tapOn(login->loginButton());
    // A login posted earlier in the test would satisfy this at once, so this helper suits the
    // first login; logInAgainAs counts instead.
    ASSERT_TRUE(waitUntil([this] { return posted.contains(kUserLoggedInNotification); }, 20000));
    settle();
    // The login's own requests: the page, the record, the parameters and the unread count.
    ASSERT_TRUE(waitForCode(3055));
    ASSERT_TRUE(waitUntil([this] { return countOf(3103) >= 2; }, 20000))
        << "the page asked for again after the courier record";
    answeredSoFar();
}

void HomeTest::logInAgainAs(const Courier& courier) {
    service->setSigningUserKey(QString::fromLatin1(courier.userKey));
    auto* login = top<KRLoginController>();
    ASSERT_NE(login, nullptr) << "no login screen on top";
    // The record already holds the earlier login, so a new one shows as a higher count: with 1
    // before, the wait ends at 2.
    const qsizetype logins = posted.count(kUserLoggedInNotification);
    login->phoneField()->setText(QString::fromLatin1(courier.phone));
    login->passwordField()->setText(QString::fromLatin1(courier.password));
    tapOn(login->loginButton());
    ASSERT_TRUE(waitUntil([&] { return posted.count(kUserLoggedInNotification) > logins; }, 20000));
    answeredSoFar();
}

// Failures are added rather than asserted because a fatal assertion needs a function returning
// void. The caller therefore has to check the result for null.
KROrderListController* HomeTest::startWork() {
    tapOn(home->rushOrderBtn());
    if (!waitForCode(3007) || !waitForCode(3054)) {
        ADD_FAILURE() << "no start of work, or no list asked for";
        return nullptr;
    }
    answeredSoFar();
    auto* list = top<KROrderListController>();
    if (!list) {
        ADD_FAILURE() << "the grab list is not on top";
    }
    return list;
}

void HomeTest::autoLoginAnswered() {
    // As the start operation tells it: the flag set, the empty answer, then what waited for
    // the courier's session goes.
    KRLocalUserInfoUtils::updateUserAutoLogin(true);
    KRRequest::signedInOnSocket();
    appDelegate->interface(appDelegate->startInterface(), QJsonObject(), KRError());
    KRRequest::sessionSettled(true);
    answeredSoFar();
}

// Settles after the last reply, since a reply may itself start a transition or give up a view.
void HomeTest::answeredSoFar() {
    ASSERT_TRUE(allAnswered());
    settle();
}

// A request whose body has no numeric code keeps its place in the list as 0.
QList<int> HomeTest::receivedCodes() {
    QList<int> codes;
    for (const QJsonValue& message : received("request")) {
        codes << message[QStringLiteral("body")][QStringLiteral("code")].toInt();
    }
    return codes;
}

int HomeTest::countOf(int code) {
    return int(receivedCodes().count(code));
}

// Counts everything received, not only what comes after the call. To await one more, pass the
// count taken before the act plus one: with 2 received, ask for 3.
bool HomeTest::waitForCode(int code, int count) {
    return waitUntil([&] { return countOf(code) >= count; }, 20000);
}

void HomeTest::pushOrders(const QJsonArray& orList) {
    const qsizetype before = posted.count(kRushOrderNotification);
    // The 1 is the single connection SetUp left with devservice: 0 would mean the push reached
    // nobody, and 2 a socket left over.
    ASSERT_EQ(service->pushRoute(kNewOrderRoute, {{"orList", orList}}), 1);
    ASSERT_TRUE(waitUntil([&] { return posted.count(kRushOrderNotification) > before; }));
    settle();
}

void HomeTest::pushCancelled(const QString& orderId) {
    const qsizetype before = posted.count(kCompleteCancelOrderNotification);
    ASSERT_EQ(service->pushEvent({{"event", "cancelled"}, {"orderId", orderId}}), 1);
    ASSERT_TRUE(waitUntil([&] { return posted.count(kCompleteCancelOrderNotification) > before; }));
    settle();
}

void HomeTest::confirmCancellation() {
    QList<KRCancelOrderView*> shown;
    // Searched from the window, since the card lies over the screens. A card that exists but is
    // not showing is passed over.
    for (KRCancelOrderView* card : window->findChildren<KRCancelOrderView*>()) {
        if (card->isShowing()) {
            shown << card;
        }
    }
    ASSERT_EQ(shown.size(), 1) << "cancellation cards showing";
    tapOn(shown.first()->confirmButton());
    settle();
}

void HomeTest::chooseSegment(int index) {
    // The segments' centres lie half a segment, 43 points, from the middle: on a window 375 wide
    // the taps land at 144.5 and 230.5. An index other than 0 takes the right one.
    tap(window.get(), QPointF(window->bounds().center().x() + (index == 0 ? -43 : 43), 40));
    settle();
}

QStringList HomeTest::broadcastDates() const {
    QStringList dates;
    for (const auto& message : home->homeTableView()->homeMessages()) {
        dates << message->date;
    }
    return dates;
}

QString HomeTest::removeBroadcast(int row) {
    KRHomeTableView* list = home->homeTableView();
    // Read before the tap, because afterwards the row may hold another message or none.
    const QString date = list->homeMessages().at(row)->date;
    list->scrollRectToVisible(list->rectForRowAtIndexPath({0, row}), false);
    settle();
    const ui::TableView* table = list;
    auto* cell = qobject_cast<KRHomeCell*>(table->cellForRowAtIndexPath(ui::IndexPath{0, row}));
    // Not fatal, as the function returns a value; without a cell nothing is tapped and the date is
    // still returned.
    EXPECT_NE(cell, nullptr);
    if (cell) {
        tapOn(cell->deleteMessageButton());
        settle();
    }
    return date;
}

void HomeTest::pullBroadcastsDown() {
    KRHomeTableView* list = home->homeTableView();
    // From the very top a downward drag of 250 points pulls the list past its edge; from further
    // down it would only scroll.
    list->setContentOffset(list->minimumOffset());
    drag(window.get(), QPointF(187, 150), QPointF(187, 400));
}

ui::ViewController* HomeTest::topScreen() const {
    return ViewControllerUtils::currentViewController();
}

void HomeTest::tapOn(ui::View* view) {
    krtest::tapOn(window.get(), view);
}

void HomeTest::tapBarLeft() {
    tap(window.get(), QPointF(20, 42));
}

void HomeTest::tapBarRight() {
    tap(window.get(), QPointF(window->bounds().width() - 15, 42));
}

void HomeTest::settle() {
    // The clock moves first because what it runs may give up a screen, which flushDeletes then
    // deletes. No real time has to pass.
    clock->advance(400);
    flushDeletes();
}

QStringList HomeTest::soundsPlayed() const {
    return krtest::soundsPlayed(sounds);
}

QStringList HomeTest::messages() const {
    return krtest::hudTexts(window.get());
}

void HomeTest::clearMessages() {
    // Long enough for the messages on the window to time out, so that a later look finds only new
    // ones.
    clock->advance(2000);
    flushDeletes();
}

// Looks under home only and polls, since an alert may come with a later reply. Should several be
// visible, the last one found is returned.
ui::AlertView* HomeTest::shownAlert() {
    ui::AlertView* shown = nullptr;
    const bool found = waitUntil([&] {
        for (ui::AlertView* alert : home->findChildren<ui::AlertView*>()) {
            if (alert->isVisible()) {
                shown = alert;
            }
        }
        return shown != nullptr;
    });
    return found ? shown : nullptr;
}

}  // namespace krtest

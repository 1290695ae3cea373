#include "AppWalkTest.h"

#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Defaults/Defaults.h"
#include "QtPrinters.h"
#include "Reachability/Reachability.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <ostream>
#include <string>

namespace offwork {

using krtest::waitUntil;

const QString kOffWork = QStringLiteral("下班");
const QString kLoginScreen = QStringLiteral("忘记密码?");
const QString kTimedOut = QStringLiteral("请求超时");
const QString kKickOut = QStringLiteral("您的账号在其他设备登陆");
const QString kNotConnected = QStringLiteral("服务器没有连接");

struct Courier {
    const char* phone;
    const char* userKey;
    const char* userId;
};
const Courier kCourier{"13800000000", "dev-user-key-1001", "1001"};
const Courier kAnother{"13512340789", "dev-user-key-1005", "1005"};

// How a start or a stop of work the courier taps never has its answer heard, and how they
// come to be signed in again.
enum class Road {
    // The phone locked and unlocked while the service is slow to answer.
    LockedBeforeTheAnswer,
    // No network and no socket at the tap: the request fails at once. The network comes back.
    DeadZone,
    // The app is killed before the answer, and launched again.
    KilledBeforeTheAnswer,
    // Locked and unlocked before the answer, the reconnection's auto-login refused: a courier
    // logs in again on the login screen.
    AutoLoginRefusedAfterTheLock,
    // The tap in a dead zone, then 设置 → 退出: a courier logs in again once the network is
    // back.
    LoggedOutInTheDeadZone,
    // The network up, and no socket to the service at the tap: it refuses the connection (its
    // lookup names a port nothing listens on), and the request fails at once. The service
    // takes the socket again.
    SocketRefused,
    // Locked and unlocked, the tap while the reconnection's auto-login is out: the request waits
    // for the courier's session, and the auto-login's answer never comes. The request is refused
    // unsent once the auto-login has timed out; the auto-login tried again is answered.
    SessionNotBack,
};

class OffWorkTest : public krtest::AppWalkTest {
protected:
    void TearDown() override {
        reach::setStatus(reach::Unknown);
        service->control("POST", "release");
        AppWalkTest::TearDown();
    }

    void logIn(const Courier& courier) {
        signIn(QString::fromLatin1(courier.phone), QString::fromLatin1(courier.userKey));
    }
    // The courier signs in on a fresh phone and taps the rush button: the grab list.
    void atWork() {
        launch();
        passGuide();
        ASSERT_NO_FATAL_FAILURE(logIn(kCourier));
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
        ASSERT_EQ(workAtTheService(kCourier), 1);
    }
    // The phone locked: the way to the background closes the socket, and devservice has let
    // it go, so an answer it still holds goes nowhere.
    void lock() {
        app::Application::shared().setState(app::State::Background);
        ASSERT_TRUE(waitUntil([] { return !quenda()->connected(); }));
        ASSERT_TRUE(waitUntil([] { return service->connectionCount() == 0; }));
    }
    void unlock() { app::Application::shared().setState(app::State::Active); }
    // The next login notice the app posts, the auto-login's or the login screen's, with
    // what it sets going answered.
    [[nodiscard]] bool loggedInAgain(qsizetype loginsBefore) {
        const bool in = walker.heard([&] { return logins() > loginsBefore; }, 60000);
        walker.settle(2000);
        return in;
    }
    // The work state devservice keeps for the courier: 1 at work, 0 off, -1 never set.
    int workAtTheService(const Courier& courier) {
        return AppWalkTest::workAtTheService(QString::fromLatin1(courier.userId));
    }
    // The road after the tap, up to the courier (or next) signing in again.
    void answerNeverHeard(Road road, const Courier& next) {
        switch (road) {
            case Road::LockedBeforeTheAnswer:
                lock();
                unlock();
                break;
            case Road::DeadZone:
                reach::setStatus(reach::ViaWiFi);
                break;
            case Road::SocketRefused:
                service->failLookups(0, service->port());
                break;
            case Road::SessionNotBack:
                break;  // the auto-login tried again signs the courier in
            case Road::LoggedOutInTheDeadZone:
                ASSERT_NO_FATAL_FAILURE(logOutOnSettings());
                reach::setStatus(reach::ViaWiFi);
                walker.settle(1000);
                EXPECT_EQ(requests(3009).size(), 0) << "a stop went for nobody";
                logIn(next);
                break;
            case Road::KilledBeforeTheAnswer:
                ASSERT_NO_FATAL_FAILURE(killed());
                launch();
                EXPECT_FALSE(walker.shows(kOffWork)) << "the launch put the courier at work";
                break;
            case Road::AutoLoginRefusedAfterTheLock:
                service->scriptAutoLogin({403});
                lock();
                // The service is slow as the phone unlocks (a loaded machine, a poor network).
                service->stall(600);
                unlock();
                ASSERT_TRUE(arriveHeard(kLoginScreen)) << seen();
                logIn(next);
                break;
        }
    }
    // The login notices the app has posted since the test began.
    qsizetype logins() const { return posted.count(kUserLoggedInNotification); }
    // The service pushes a new order to every courier; true once the app has heard it.
    [[nodiscard]] bool orderPushed() {
        const qsizetype heard = app.messagesHeard();
        if (service->pushEvent(
                {{"event", "newOrders"}, {"orderIds", QJsonArray{"OD20260302104"}}}) != 1) {
            return false;
        }
        const bool in = walker.heard([&] { return app.messagesHeard() > heard; });
        walker.settle(1000);
        return in;
    }
    // The order pushed, on the grab list.
    bool showsThePushedOrder() const { return walker.showsPart(QStringLiteral("世纪大道")); }
    // The account signs in on another device: the alert, answered, and the login screen.
    void kickedOut() {
        ASSERT_EQ(service->pushRoute(QStringLiteral("onKick"), {}), 1);
        ASSERT_TRUE(walker.heard([&] { return walker.showsPart(kKickOut); })) << seen();
        ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
        ASSERT_TRUE(arrive(kLoginScreen)) << seen();
    }
    // The app's process ends, and its socket with it; here the start operation, which outlives
    // it, signs the stored courier in again on a new socket, and the next launch is answered on
    // it once it has settled.
    void killed() {
        app.quit();
        const qsizetype autoLogins = requests(3006).size();
        quenda()->disconnect();
        ASSERT_TRUE(waitUntil([&] { return requests(3006).size() > autoLogins; }));
        ASSERT_TRUE(waitUntil([] { return quenda()->connected(); }));
        walker.settle(1000);
    }
    // The service refuses the socket from now on, the network up; the one up is dropped.
    void socketRefused() {
        service->failLookups(0, krtest::closedPort());
        ASSERT_EQ(service->drop(), 1);
        ASSERT_TRUE(waitUntil([] { return !quenda()->connected(); }));
        walker.settle(1500);
    }
    // Locked and unlocked: a new socket, and the auto-login out on it, its answer kept back.
    void autoLoginOut() {
        service->fault(3006, QStringLiteral("wait"), {{"count", 1}});
        const qsizetype autoLogins = requests(3006).size();
        lock();
        unlock();
        ASSERT_TRUE(walker.heard([&] { return requests(3006).size() > autoLogins; })) << seen();
        walker.settle(1000);
    }
    // No network, and the socket gone with it.
    void deadZone() {
        reach::setStatus(reach::NotReachable);
        ASSERT_EQ(service->drop(), 1);
        ASSERT_TRUE(waitUntil([] { return !quenda()->connected(); }));
        walker.settle(1500);
    }
    // The app is killed and launched again; the launch's auto-login is answered with code.
    void relaunchAnswered(int code) {
        service->scriptAutoLogin({code});
        const qsizetype autoLogins = requests(3006).size();
        app.quit();
        launch();
        ASSERT_TRUE(walker.heard([&] { return requests(3006).size() > autoLogins; }, 60000))
            << seen();
    }
};

struct Row {
    const char* name;
    Road road;
    // Who signs in next: the courier who tapped, or another courier.
    const Courier* next = &kCourier;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class OwedStop : public OffWorkTest, public ::testing::WithParamInterface<Row> {};

// At work on the grab list, 下班; the stop's answer never comes. The courier's tap decides:
// nothing starts work by itself afterwards (no start at the next login, no grab list at a
// launch), and the stop goes again at the courier's next login, so the service too ends with
// the courier off work. Another courier's login ends the stop unsent. Nothing tells of the
// first stop's own time-out.
TEST_P(OwedStop, GoesAtTheCouriersNextLoginAndNothingStartsWork) {
    const Row& row = GetParam();
    atWork();
    if (HasFatalFailure()) {
        return;
    }
    const qsizetype starts = requests(3007).size();
    const qsizetype heard = soundsPlayed().size();
    const bool inTheDeadZone =
        row.road == Road::DeadZone || row.road == Road::LoggedOutInTheDeadZone;
    if (inTheDeadZone) {
        ASSERT_NO_FATAL_FAILURE(deadZone());
    } else {
        // Its answer is lost, and so, as the service holds the courier, is the stop itself.
        service->fault(3009, QStringLiteral("wait"), {{"count", 1}, {"unhandled", true}});
    }
    ASSERT_TRUE(walker.tap(kOffWork)) << seen();
    ASSERT_TRUE(walker.waitFor([&] { return !walker.shows(kOffWork); })) << seen();
    const qsizetype stopsSent = inTheDeadZone ? 0 : 1;
    if (stopsSent > 0) {
        ASSERT_TRUE(sent(3009));
    }
    walker.settle(1000);

    const qsizetype loginsBefore = logins();
    if (inTheDeadZone) {
        EXPECT_EQ(requests(3009).size(), 0) << "a stop reached the service from a dead zone";
    }
    ASSERT_NO_FATAL_FAILURE(answerNeverHeard(row.road, *row.next));
    ASSERT_TRUE(loggedInAgain(loginsBefore)) << seen();

    const bool same = row.next == &kCourier;
    EXPECT_EQ(requests(3009).size(), stopsSent + (same ? 1 : 0))
        << (same ? "the stop did not go at the login" : "the stop went for another courier");
    EXPECT_EQ(workAtTheService(kCourier), same ? 0 : 1);
    if (!same) {
        EXPECT_EQ(workAtTheService(kAnother), -1) << "the other courier was told to stop";
    }
    EXPECT_EQ(requests(3007).size(), starts) << "work started by itself";
    EXPECT_FALSE(walker.shows(kOffWork)) << seen();
    EXPECT_EQ(soundsPlayed().mid(heard), QStringList{"stop.wav"});
    EXPECT_NE(defaults::value(kStartWorkEnableKey).toInt(), 1);
    // Past the first stop's own time-out.
    EXPECT_FALSE(walker.waitFor([&] { return walker.showsPart(kTimedOut); }, 500)) << seen();
    EXPECT_FALSE(walker.shows(kOffWork)) << seen();
}

INSTANTIATE_TEST_SUITE_P(
    AnswerNeverHeard, OwedStop,
    ::testing::Values(
        Row{"LockedBeforeTheAnswer", Road::LockedBeforeTheAnswer}, Row{"DeadZone", Road::DeadZone},
        Row{"KilledBeforeTheAnswer", Road::KilledBeforeTheAnswer},
        Row{"AutoLoginRefusedAfterTheLock", Road::AutoLoginRefusedAfterTheLock},
        Row{"AutoLoginRefusedAnotherCourierNext", Road::AutoLoginRefusedAfterTheLock, &kAnother},
        Row{"LoggedOutInTheDeadZone", Road::LoggedOutInTheDeadZone},
        Row{"LoggedOutInTheDeadZoneAnotherCourierNext", Road::LoggedOutInTheDeadZone, &kAnother}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// At work (back from a lock, on the order routes the auto-login bound), the reconnection's
// auto-login is refused: the session ends on the login screen, and being at work ends with it.
// The courier who logs in again is on home, off work, as the app and the service (told at that
// login) hold them: an order the service still pushes raises no grab list, a lock and unlock
// later nothing starts work by itself, and the rush button starts it as ever.
TEST_F(OffWorkTest, ARefusedAutoLoginEndsWorkWithTheSession) {
    atWork();
    if (HasFatalFailure()) {
        return;
    }
    qsizetype loginsBefore = logins();
    lock();
    unlock();
    ASSERT_TRUE(loggedInAgain(loginsBefore)) << seen();
    ASSERT_TRUE(walker.shows(kOffWork)) << seen();
    const qsizetype starts = requests(3007).size();
    service->scriptAutoLogin({403});
    ASSERT_EQ(service->drop(), 1);
    ASSERT_TRUE(walker.heard([&] { return walker.shows(kLoginScreen); }, 60000)) << seen();
    walker.settle(1000);
    logIn(kCourier);
    EXPECT_FALSE(walker.shows(kOffWork)) << seen();
    EXPECT_NE(defaults::value(kStartWorkEnableKey).toInt(), 1) << "home off work, stored at work";
    EXPECT_TRUE(sent(3009)) << "the service was not told the courier is off work";
    EXPECT_EQ(workAtTheService(kCourier), 0);

    const qsizetype heard = app.messagesHeard();
    ASSERT_EQ(
        service->pushEvent({{"event", "newOrders"}, {"orderIds", QJsonArray{"OD20260302104"}}}), 1);
    ASSERT_TRUE(walker.heard([&] { return app.messagesHeard() > heard; })) << "no push came";
    walker.settle(1000);
    EXPECT_FALSE(walker.shows(kOffWork)) << "an order pushed put the courier at work: " << seen();

    loginsBefore = logins();
    lock();
    unlock();
    ASSERT_TRUE(loggedInAgain(loginsBefore)) << seen();
    EXPECT_EQ(requests(3007).size(), starts) << "work started by itself";
    EXPECT_FALSE(walker.shows(kOffWork)) << seen();

    ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
    EXPECT_TRUE(arrive(kOffWork)) << seen();
    EXPECT_EQ(requests(3007).size(), starts + 1);
    ASSERT_TRUE(orderPushed()) << "no push came";
    EXPECT_TRUE(showsThePushedOrder()) << "the order never reached the list: " << seen();
}

// How a session ends while the courier is at work on the grab list.
enum class End {
    // The app is killed; the next launch's auto-login is refused.
    RelaunchRefused,
    // 我的 → 设置 → 退出.
    LoggedOut,
    // The account signs in on another device.
    KickedOut,
};

struct EndRow {
    const char* name;
    End end;
    const Courier* next = &kCourier;
};

void PrintTo(const EndRow& row, std::ostream* out) {
    *out << row.name;
}

class SessionEndsAtWork : public OffWorkTest, public ::testing::WithParamInterface<EndRow> {};

// At work, the session ends. Being at work ends with it: the login comes over home, and whoever
// signs in next is off work on every count, the service included: the same courier's login
// tells it, so no order it pushes goes to a courier who sees none. Another courier's login tells
// it nothing for them. Nothing starts work by itself; the rush button starts it as ever.
TEST_P(SessionEndsAtWork, WhoeverSignsInNextIsOffWorkAsTheServiceHoldsThem) {
    const EndRow& row = GetParam();
    atWork();
    if (HasFatalFailure()) {
        return;
    }
    const qsizetype starts = requests(3007).size();
    switch (row.end) {
        case End::RelaunchRefused:
            ASSERT_NO_FATAL_FAILURE(relaunchAnswered(403));
            ASSERT_TRUE(arriveHeard(kLoginScreen)) << seen();
            break;
        case End::LoggedOut:
            ASSERT_NO_FATAL_FAILURE(logOutOnSettings());
            break;
        case End::KickedOut:
            ASSERT_NO_FATAL_FAILURE(kickedOut());
            break;
    }
    EXPECT_EQ(requests(3009).size(), 0) << "a stop went for nobody";
    logIn(*row.next);
    if (HasFatalFailure()) {
        return;
    }
    const bool same = row.next == &kCourier;
    if (same) {
        EXPECT_TRUE(sent(3009)) << "the service was not told the courier is off work";
    }
    EXPECT_FALSE(walker.shows(kOffWork)) << "a grab list under the login: " << seen();
    EXPECT_NE(defaults::value(kStartWorkEnableKey).toInt(), 1) << "home off work, stored at work";
    EXPECT_EQ(workAtTheService(kCourier), same ? 0 : 1);
    if (!same) {
        EXPECT_EQ(requests(3009).size(), 0) << "the other courier was told to stop";
        EXPECT_EQ(workAtTheService(kAnother), -1);
    }

    const qsizetype heard = soundsPlayed().size();
    ASSERT_TRUE(orderPushed()) << "no push came";
    EXPECT_FALSE(walker.shows(kOffWork)) << "an order pushed put the courier at work: " << seen();
    EXPECT_FALSE(soundsPlayed().mid(heard).contains("vorlisha.wav"))
        << "the new-order sound for a courier off work";
    EXPECT_EQ(requests(3007).size(), starts) << "work started by itself";

    ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
    EXPECT_TRUE(arrive(kOffWork)) << seen();
    EXPECT_EQ(requests(3007).size(), starts + 1);
    ASSERT_TRUE(orderPushed()) << "no push came";
    EXPECT_TRUE(showsThePushedOrder()) << "the order never reached the list: " << seen();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SessionEndsAtWork,
    ::testing::Values(EndRow{"RelaunchRefused", End::RelaunchRefused},
                      EndRow{"RelaunchRefusedAnotherCourierNext", End::RelaunchRefused, &kAnother},
                      EndRow{"LoggedOut", End::LoggedOut},
                      EndRow{"LoggedOutAnotherCourierNext", End::LoggedOut, &kAnother},
                      EndRow{"KickedOut", End::KickedOut}),
    [](const ::testing::TestParamInfo<EndRow>& info) { return std::string(info.param.name); });

// What the courier did before the start the row follows.
enum class Before {
    Nothing,
    // At work, 下班 on the road the start then takes: the stop is owed too.
    OffWork,
    // 开始接单 with the socket up, its answer never heard (请求超时): a start is owed that the
    // service may have taken.
    StartTimedOut,
};

struct StartRow {
    const char* name;
    Road road;
    // A start is owed at the next login: the tap's start reached the socket, or one before it
    // did. Otherwise nothing of it left the phone, and the courier was told it failed.
    bool owed;
    Before before = Before::Nothing;
    const Courier* next = &kCourier;
};

void PrintTo(const StartRow& row, std::ostream* out) {
    *out << row.name;
}

class StartTapped : public OffWorkTest, public ::testing::WithParamInterface<StartRow> {};

// On home, 开始接单; the start's answer never comes. A start that went stands: it goes again at
// the courier's next login and the grab list rises with its answer, on the new-order route, with
// the service holding them at work. A session that ends meanwhile ends the start with it: the
// courier who signs in again is off work, and so the service is told; another courier is told
// nothing. Nothing tells of the first start's own time-out. A start that never left the phone
// (no socket at the tap, or the courier's session not back while it waited) the service cannot
// have taken, and the courier was told it failed: they are off work on the screen, in the store
// and at the service through the next login (a stop they owe still goes), and nothing starts work
// until they tap again. An earlier start that went stays owed.
TEST_P(StartTapped, GoesAtTheNextLoginOnlyIfItLeftThePhone) {
    const StartRow& row = GetParam();
    launch();
    passGuide();
    ASSERT_NO_FATAL_FAILURE(logIn(kCourier));
    if (row.before == Before::OffWork) {
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
    }
    const qsizetype starts = requests(3007).size();
    qsizetype heard = soundsPlayed().size();
    if (row.before == Before::StartTimedOut) {
        service->fault(3007, QStringLiteral("wait"), {{"count", 1}});
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
        ASSERT_TRUE(sent(3007));
        ASSERT_TRUE(walker.waitForPart(kTimedOut, 600)) << seen();
        walker.settle(1500);
    }
    bool socketAtTheTap = false;
    switch (row.road) {
        case Road::DeadZone:
            ASSERT_NO_FATAL_FAILURE(deadZone());
            break;
        case Road::SocketRefused:
            ASSERT_NO_FATAL_FAILURE(socketRefused());
            break;
        case Road::SessionNotBack:
            ASSERT_NO_FATAL_FAILURE(autoLoginOut());
            break;
        default:
            service->fault(3007, QStringLiteral("wait"), {{"count", 1}});
            socketAtTheTap = true;
            break;
    }
    if (row.before == Before::OffWork) {
        ASSERT_TRUE(walker.tap(kOffWork)) << seen();
        ASSERT_TRUE(walker.waitFor([&] { return !walker.shows(kOffWork); })) << seen();
        walker.settle(1500);
        heard = soundsPlayed().size();
    }
    // Counted before the tap: where the courier's session is not back in time, its next try
    // signs them in while the word that the start failed still shows.
    const qsizetype loginsBefore = logins();
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
    if (socketAtTheTap) {
        ASSERT_TRUE(sent(3007, int(starts) + 1));
    } else {
        // At once, or once the wait for the courier's session is over.
        EXPECT_TRUE(walker.waitForPart(kNotConnected, 600)) << seen();
        if (!row.owed) {
            EXPECT_EQ(defaults::value(kStartWorkEnableKey).toInt(),
                      row.before == Before::OffWork ? 2 : 0)
                << "stored as owed";
        }
    }
    walker.settle(1500);
    EXPECT_FALSE(walker.shows(kOffWork)) << seen();

    ASSERT_NO_FATAL_FAILURE(answerNeverHeard(row.road, *row.next));
    ASSERT_TRUE(loggedInAgain(loginsBefore)) << seen();

    if (!row.owed) {
        const bool stopOwed = row.before == Before::OffWork;
        EXPECT_EQ(requests(3007).size(), starts) << "a start the courier was told failed went";
        EXPECT_EQ(requests(3009).size(), stopOwed ? 1 : 0) << "the stop owed";
        EXPECT_FALSE(walker.shows(kOffWork)) << "the grab list rose by itself: " << seen();
        EXPECT_EQ(defaults::value(kStartWorkEnableKey).toInt(), 0) << "stored other than off work";
        EXPECT_EQ(workAtTheService(kCourier), stopOwed ? 0 : -1);
        EXPECT_EQ(soundsPlayed().mid(heard), QStringList{});
        ASSERT_TRUE(orderPushed()) << "no push came";
        EXPECT_FALSE(walker.shows(kOffWork)) << "an order pushed put the courier at work";

        ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
        EXPECT_TRUE(arrive(kOffWork)) << seen();
        EXPECT_EQ(requests(3007).size(), starts + 1);
        EXPECT_EQ(workAtTheService(kCourier), 1);
        EXPECT_EQ(soundsPlayed().mid(heard), QStringList{"start.wav"});
    } else if (row.road != Road::AutoLoginRefusedAfterTheLock) {
        ASSERT_TRUE(arriveHeard(kOffWork)) << "the start did not go at the login: " << seen();
        EXPECT_EQ(workAtTheService(kCourier), 1);
        EXPECT_EQ(soundsPlayed().mid(heard), QStringList{"start.wav"});
        ASSERT_TRUE(orderPushed()) << "no push came";
        EXPECT_TRUE(showsThePushedOrder()) << "the order never reached the list: " << seen();
    } else {
        const bool same = row.next == &kCourier;
        EXPECT_EQ(requests(3009).size(), same ? 1 : 0)
            << (same ? "the service was not told the courier is off work"
                     : "the stop went for another courier");
        EXPECT_EQ(workAtTheService(kCourier), same ? 0 : 1);
        EXPECT_FALSE(walker.shows(kOffWork)) << seen();
        ASSERT_TRUE(orderPushed()) << "no push came";
        EXPECT_FALSE(walker.shows(kOffWork)) << "an order pushed put the courier at work";
    }
    // Past the first start's own time-out.
    EXPECT_FALSE(walker.waitFor([&] { return walker.showsPart(kTimedOut); }, 500)) << seen();
}

INSTANTIATE_TEST_SUITE_P(
    AnswerNeverHeard, StartTapped,
    ::testing::Values(
        StartRow{"LockedBeforeTheAnswer", Road::LockedBeforeTheAnswer, true},
        StartRow{"KilledBeforeTheAnswer", Road::KilledBeforeTheAnswer, true},
        StartRow{"AutoLoginRefusedAfterTheLock", Road::AutoLoginRefusedAfterTheLock, true},
        StartRow{"AutoLoginRefusedAnotherCourierNext", Road::AutoLoginRefusedAfterTheLock, true,
                 Before::Nothing, &kAnother},
        StartRow{"DeadZone", Road::DeadZone, false},
        StartRow{"SocketRefused", Road::SocketRefused, false},
        StartRow{"SessionNotBack", Road::SessionNotBack, false},
        StartRow{"DeadZoneAfterOffWork", Road::DeadZone, false, Before::OffWork},
        StartRow{"DeadZoneAfterAStartTimedOut", Road::DeadZone, true, Before::StartTimedOut}),
    [](const ::testing::TestParamInfo<StartRow>& info) { return std::string(info.param.name); });

// 下班, the stop's answer lost, the app killed; the stop goes again at the next launch's
// auto-login and the service refuses it. The service holds the courier at work, and so does the
// app: the grab list is back, and the orders the service pushes reach it.
TEST_F(OffWorkTest, AStopRefusedAfterARelaunchBringsTheListBackWithItsOrders) {
    atWork();
    if (HasFatalFailure()) {
        return;
    }
    service->fault(3009, QStringLiteral("wait"), {{"count", 1}, {"unhandled", true}});
    ASSERT_TRUE(walker.tap(kOffWork)) << seen();
    ASSERT_TRUE(sent(3009));
    walker.settle(1000);
    ASSERT_FALSE(walker.shows(kOffWork)) << seen();
    ASSERT_NO_FATAL_FAILURE(killed());

    service->fault(3009, QStringLiteral("body"),
                   {{"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}},
                    {"count", 1},
                    {"unhandled", true}});
    const qsizetype loginsBefore = logins();
    launch();
    ASSERT_TRUE(loggedInAgain(loginsBefore)) << seen();
    ASSERT_EQ(requests(3009).size(), 2) << "the stop did not go at the login";
    ASSERT_TRUE(arriveHeard(kOffWork)) << "the refused stop left home shown: " << seen();
    EXPECT_EQ(workAtTheService(kCourier), 1);
    ASSERT_TRUE(orderPushed()) << "no push came";
    EXPECT_TRUE(showsThePushedOrder()) << "the order never reached the list: " << seen();
}

// 下班, and the service keeps its answer until the stop times out, the socket still up: the stop
// is owed, and nothing is out. An order the service pushes meanwhile reaches nobody, neither a
// grab list nor the new-order sound; the stop goes again at the next login.
TEST_F(OffWorkTest, AnOrderPushedWhileTheStopIsOwedReachesNobody) {
    atWork();
    if (HasFatalFailure()) {
        return;
    }
    service->fault(3009, QStringLiteral("wait"), {{"count", 1}, {"unhandled", true}});
    const qsizetype heard = soundsPlayed().size();
    ASSERT_TRUE(walker.tap(kOffWork)) << seen();
    ASSERT_TRUE(sent(3009));
    ASSERT_TRUE(walker.waitForPart(kTimedOut, 500)) << seen();
    walker.settle(1500);

    ASSERT_TRUE(orderPushed()) << "no push came";
    EXPECT_FALSE(walker.shows(kOffWork)) << "a grab list rose over a courier off work";
    EXPECT_EQ(soundsPlayed().mid(heard), QStringList{"stop.wav"});

    const qsizetype loginsBefore = logins();
    lock();
    unlock();
    ASSERT_TRUE(loggedInAgain(loginsBefore)) << seen();
    EXPECT_EQ(requests(3009).size(), 2) << "the stop did not go at the login";
    EXPECT_EQ(workAtTheService(kCourier), 0);
}

}  // namespace offwork

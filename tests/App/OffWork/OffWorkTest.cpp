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

struct Courier {
    const char* phone;
    const char* userKey;
    const char* userId;
};
const Courier kCourier{"13800000000", "dev-user-key-1001", "1001"};
const Courier kAnother{"13512340789", "dev-user-key-1005", "1005"};

class OffWorkTest : public krtest::AppWalkTest {
protected:
    void TearDown() override {
        reach::setStatus(reach::Unknown);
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
        return service->control("GET", QStringLiteral("work"))
            .value("work")
            .toObject()
            .value(QString::fromLatin1(courier.userId))
            .toInt(-1);
    }
    // The login notices the app has posted since the test began.
    qsizetype logins() const { return posted.count(kUserLoggedInNotification); }
};

// How the stop of work the courier's 下班 sends never has its answer heard.
enum class Road {
    // The phone locked and unlocked while the service is slow to answer.
    LockedBeforeTheAnswer,
    // No network and no socket when 下班 is tapped: the stop fails at once. The network
    // comes back.
    DeadZone,
    // The app is killed before the answer, and launched again.
    KilledBeforeTheAnswer,
    // Locked and unlocked before the answer, the reconnection's auto-login refused: a courier
    // logs in again on the login screen.
    AutoLoginRefusedAfterTheLock,
};

struct Row {
    const char* name;
    Road road;
    // Who signs in next: the courier who tapped 下班, or another courier.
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
    if (row.road == Road::DeadZone) {
        reach::setStatus(reach::NotReachable);
        ASSERT_EQ(service->drop(), 1);
        ASSERT_TRUE(waitUntil([] { return !quenda()->connected(); }));
        walker.settle(1500);
    } else {
        // Its answer is lost, and so, as the service holds the courier, is the stop itself.
        service->fault(3009, QStringLiteral("wait"), {{"count", 1}, {"unhandled", true}});
    }
    ASSERT_TRUE(walker.tap(kOffWork)) << seen();
    ASSERT_TRUE(walker.waitFor([&] { return !walker.shows(kOffWork); })) << seen();
    const qsizetype stopsSent = row.road == Road::DeadZone ? 0 : 1;
    if (stopsSent > 0) {
        ASSERT_TRUE(sent(3009));
    }
    walker.settle(1000);

    const qsizetype loginsBefore = logins();
    switch (row.road) {
        case Road::LockedBeforeTheAnswer:
            lock();
            unlock();
            break;
        case Road::DeadZone:
            reach::setStatus(reach::ViaWiFi);
            break;
        case Road::KilledBeforeTheAnswer: {
            app.quit();
            // The process that ends takes its socket along; here the start operation that
            // lives on brings it back, and the next launch is answered on it once it settled.
            const qsizetype autoLogins = requests(3006).size();
            quenda()->disconnect();
            ASSERT_TRUE(waitUntil([&] { return requests(3006).size() > autoLogins; }));
            ASSERT_TRUE(waitUntil([] { return quenda()->connected(); }));
            walker.settle(1000);
            launch();
            EXPECT_FALSE(walker.shows(kOffWork)) << "the launch put the courier at work";
            break;
        }
        case Road::AutoLoginRefusedAfterTheLock:
            service->scriptAutoLogin({403});
            lock();
            // The service is slow as the phone unlocks (a loaded machine, a poor network).
            service->stall(600);
            unlock();
            ASSERT_TRUE(arriveHeard(kLoginScreen)) << seen();
            logIn(*row.next);
            break;
    }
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
    ::testing::Values(Row{"LockedBeforeTheAnswer", Road::LockedBeforeTheAnswer},
                      Row{"DeadZone", Road::DeadZone},
                      Row{"KilledBeforeTheAnswer", Road::KilledBeforeTheAnswer},
                      Row{"AutoLoginRefusedAfterTheLock", Road::AutoLoginRefusedAfterTheLock},
                      Row{"AutoLoginRefusedAnotherCourierNext", Road::AutoLoginRefusedAfterTheLock,
                          &kAnother}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// At work (back from a lock, on the order routes the auto-login bound), the reconnection's
// auto-login is refused: the session ends on the login screen, and being at work ends with it.
// The courier who logs in again is on home, off work, as the app holds them: an order the
// service still pushes raises no grab list, a lock and unlock later nothing starts work by
// itself, and the rush button starts it as ever.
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
}

}  // namespace offwork

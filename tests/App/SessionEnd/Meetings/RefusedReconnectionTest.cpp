#include "AppWalkTest.h"

#include "Base/AppNotifications.h"
#include "Defaults/Defaults.h"
#include "Store/KRLocalUserInfoUtils.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <ostream>
#include <string>

namespace refusedreconnection {

const QString kOffWork = QStringLiteral("下班");
const QString kLoginScreen = QStringLiteral("忘记密码?");
const QString kKickOut = QStringLiteral("您的账号在其他设备登陆");

// What the courier is shown once the reconnection's auto-login is answered.
enum class Outcome { StillAtWork, KickOutAlert, LoginScreen };

struct Row {
    const char* name;
    // What devservice answers the auto-logins after the drop, in turn.
    QList<int> codes;
    Outcome outcome;
    // The first answer comes with a body that is no dictionary (devservice signs nobody in
    // with it), and the auto-login sent after it is answered as usual.
    bool firstNoDictionary = false;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class AtWork : public krtest::AppWalkTest {
protected:
    // Courier 1001 signs in on the login screen and goes to work: the grab list.
    void atWork() {
        launch();
        passGuide();
        ASSERT_NO_FATAL_FAILURE(
            signIn(QStringLiteral("13800000000"), QStringLiteral("dev-user-key-1001")));
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
    }
};

class RefusedReconnection : public AtWork, public ::testing::WithParamInterface<Row> {};

// At work on the grab list, the service drops the socket and answers the reconnection's
// auto-login: a refusal is read as one, whatever the courier's earlier sign-in left stored.
// 201 (the account signed in elsewhere while the socket was down) brings the kick-out alert,
// any other refusal the login screen; 200 keeps the courier at work, signed in on the new
// connection. An answer that is no dictionary signs nobody in: the auto-login goes again.
TEST_P(RefusedReconnection, EndsTheSessionUnlessTheServiceSignsTheCourierIn) {
    const Row& row = GetParam();
    atWork();
    if (HasFatalFailure()) {
        return;
    }

    service->scriptAutoLogin(row.codes);
    if (row.firstNoDictionary) {
        service->fault(3006, QStringLiteral("non-object-body"), {{"count", 1}});
    }
    const qsizetype answered = row.codes.size() + (row.firstNoDictionary ? 1 : 0);
    const qsizetype autoLogins = requests(3006).size();
    ASSERT_EQ(service->drop(), 1);
    ASSERT_TRUE(
        walker.heard([&] { return requests(3006).size() >= autoLogins + row.codes.size(); }, 90000))
        << requests(3006).size();
    // The last answer in (an auto-login sent again goes at once), and what it brings on screen.
    walker.settle(3000);

    switch (row.outcome) {
        case Outcome::StillAtWork: {
            EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
            EXPECT_TRUE(walker.shows(kOffWork)) << seen();
            EXPECT_FALSE(walker.showsPart(kKickOut)) << seen();
            // Heard on the new connection: an order pushed to every courier comes to the list.
            ASSERT_EQ(service->pushEvent(
                          {{"event", "newOrders"}, {"orderIds", QJsonArray{"OD20260302104"}}}),
                      1);
            EXPECT_TRUE(walker.heard([&] { return walker.showsPart(QStringLiteral("世纪大道")); }))
                << seen();
            // Signed in on it: the service grants the courier an order of theirs.
            ASSERT_TRUE(walker.tapBeside(QStringLiteral("接单"), QStringLiteral("科苑路88号")))
                << seen();
            EXPECT_TRUE(walker.waitForText(QStringLiteral("抢单成功"))) << seen();
            EXPECT_EQ(requests(3006).size(), autoLogins + answered);
            break;
        }
        case Outcome::KickOutAlert:
            EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
            ASSERT_TRUE(walker.showsPart(kKickOut)) << seen();
            ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
            EXPECT_TRUE(arrive(kLoginScreen)) << seen();
            EXPECT_TRUE(KRLocalUserInfoUtils::getLocalUserKey().isNull()) << "the courier is gone";
            break;
        case Outcome::LoginScreen:
            EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
            EXPECT_TRUE(arrive(kLoginScreen)) << seen();
            EXPECT_FALSE(walker.showsPart(kKickOut)) << seen();
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    DropAtWork, RefusedReconnection,
    ::testing::Values(Row{"Answered200", {200}, Outcome::StillAtWork},
                      Row{"Answered201", {201}, Outcome::KickOutAlert},
                      Row{"Answered403", {403}, Outcome::LoginScreen},
                      Row{"Answered500", {500}, Outcome::LoginScreen},
                      Row{"Answered204AtItsLimit", QList<int>(31, 204), Outcome::LoginScreen},
                      // Sent again, as an auto-login left unanswered is.
                      Row{"AnsweredWithNoDictionary", {500}, Outcome::StillAtWork, true}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Who signs in on the login screen while the auto-login is out.
struct LateRow {
    const char* name;
    // What devservice answers the auto-login, once the next courier is in.
    int code;
    // None: the answer comes while the kick-out's alert is still up.
    const char* phone;
    const char* userKey;
    int userId;
};

void PrintTo(const LateRow& row, std::ostream* out) {
    *out << row.name;
}

class LateAutoLoginAnswer : public AtWork, public ::testing::WithParamInterface<LateRow> {};

// At work, the service drops the socket and keeps the reconnection's auto-login waiting. The
// courier is kicked out meanwhile and a courier signs in on the login screen, on the socket the
// kick-out left open. The auto-login's answer, come then, is the session's that sent it: the
// courier now signed in stays signed in, on home, with their own record. Come while the
// kick-out's alert is up, it leaves the kick-out to end the session as a kick-out does: one
// alert, and the courier's work and record cleared once it is answered.
TEST_P(LateAutoLoginAnswer, ActsOnlyForTheSessionThatSentIt) {
    const LateRow& row = GetParam();
    atWork();
    if (HasFatalFailure()) {
        return;
    }
    service->scriptAutoLogin({row.code});
    service->fault(3006, QStringLiteral("wait"), {{"count", 1}});
    const qsizetype autoLogins = requests(3006).size();
    ASSERT_EQ(service->drop(), 1);
    ASSERT_TRUE(walker.heard([&] { return requests(3006).size() > autoLogins; })) << seen();
    const QJsonArray heldAutoLogin = service->messagesOn(QStringLiteral("c.h.b_auto_login"));
    ASSERT_FALSE(heldAutoLogin.isEmpty());
    const qint64 heldId = qint64(heldAutoLogin.last()["id"].toDouble());

    ASSERT_EQ(service->pushRoute(QStringLiteral("onKick"), {}), 1);
    ASSERT_TRUE(walker.heard([&] { return walker.showsPart(kKickOut); })) << seen();
    const auto release = [&] {
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(walker.heard([&] { return app.handled(heldId); })) << "the answer never came";
        walker.settle(2000);
    };
    if (!row.phone) {
        release();
        ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
        ASSERT_TRUE(arrive(kLoginScreen)) << seen();
        EXPECT_FALSE(walker.showsPart(kKickOut)) << seen();
        // Off work, and a stop owed to the courier's next login.
        EXPECT_EQ(defaults::value(kStartWorkEnableKey).toInt(), 2);
        EXPECT_TRUE(KRLocalUserInfoUtils::getLocalUserKey().isNull()) << "the courier is gone";
        return;
    }
    ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
    ASSERT_TRUE(arrive(kLoginScreen)) << seen();
    ASSERT_NO_FATAL_FAILURE(
        signIn(QString::fromLatin1(row.phone), QString::fromLatin1(row.userKey)));
    ASSERT_TRUE(KRLocalUserInfoUtils::userLoggedIn());

    release();
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
    EXPECT_EQ(KRLocalUserInfoUtils::getUserId(), QJsonValue(row.userId));
    EXPECT_EQ(KRLocalUserInfoUtils::getLocalUserKey(), QString::fromLatin1(row.userKey));
    EXPECT_FALSE(walker.shows(kLoginScreen)) << seen();
    EXPECT_FALSE(walker.showsPart(kKickOut)) << seen();
}

INSTANTIATE_TEST_SUITE_P(
    AfterKickOutAndLogin, LateAutoLoginAnswer,
    ::testing::Values(
        LateRow{"Refused403_AnotherCourier", 403, "13512340789", "dev-user-key-1005", 1005},
        LateRow{"InUse201_AnotherCourier", 201, "13512340789", "dev-user-key-1005", 1005},
        LateRow{"Refused403_TheSameCourier", 403, "13800000000", "dev-user-key-1001", 1001},
        LateRow{"Refused403_WhileTheKickOutShows", 403, nullptr, nullptr, 0},
        LateRow{"InUse201_WhileTheKickOutShows", 201, nullptr, nullptr, 0}),
    [](const ::testing::TestParamInfo<LateRow>& info) { return std::string(info.param.name); });

}  // namespace refusedreconnection

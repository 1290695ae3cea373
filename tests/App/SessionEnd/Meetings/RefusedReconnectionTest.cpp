#include "AppWalkTest.h"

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
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class RefusedReconnection : public krtest::AppWalkTest,
                            public ::testing::WithParamInterface<Row> {};

// At work on the grab list, the service drops the socket and answers the reconnection's
// auto-login: a refusal is read as one, whatever the courier's earlier sign-in left stored.
// 201 (the account signed in elsewhere while the socket was down) brings the kick-out alert,
// any other refusal the login screen; 200 keeps the courier at work, with pushes arriving.
TEST_P(RefusedReconnection, EndsTheSessionUnlessTheServiceSignsTheCourierIn) {
    const Row& row = GetParam();
    launch();
    passGuide();
    ASSERT_TRUE(logInAs(QStringLiteral("13800000000"), QStringLiteral("123456"),
                        QStringLiteral("dev-user-key-1001")))
        << seen();
    walker.settle(2000);
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
    ASSERT_TRUE(arrive(kOffWork)) << seen();

    service->scriptAutoLogin(row.codes);
    const qsizetype autoLogins = requests(3006).size();
    ASSERT_EQ(service->drop(), 1);
    ASSERT_TRUE(
        walker.heard([&] { return requests(3006).size() >= autoLogins + row.codes.size(); }, 90000))
        << requests(3006).size();
    // The last answer in, and what it brings on screen.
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
                      Row{"Answered204AtItsLimit", QList<int>(31, 204), Outcome::LoginScreen}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace refusedreconnection

#include "AppWalkTest.h"

#include "Application/Application.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Reachability/Reachability.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <ostream>
#include <string>

namespace sessionendconnection {

using krtest::waitUntil;

const QString kLookup = QStringLiteral("actions/b_find_server");
const QString kAutoLogin = QStringLiteral("c.h.b_auto_login");
const QString kUserKey = QStringLiteral("dev-user-key-1001");

// How the courier's session ends, or pauses, on purpose.
enum class Close { SettingsLogout, StopAtBackground };
// What is still to come when it does.
enum class Pending {
    // The service dropped the socket, and the start's reconnection is looking the server up
    // (devservice keeps the answer back until the close is done).
    ReconnectionsLookup,
    // The same, its lookup answered with a port that refuses the connection: the attempt
    // waits out its connect time-out.
    RefusedConnection,
    // Nothing: the network goes away and comes back after the close.
    NetworksReturn,
};

struct Row {
    const char* name;
    Close close;
    Pending pending;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class SessionEndConnection : public krtest::AppWalkTest, public ::testing::WithParamInterface<Row> {
protected:
    void TearDown() override {
        // A lookup still kept back is answered in this test: devservice's reset would forget
        // it unanswered, and the next test would wait on it for ever.
        service->control("POST", "release");
        EXPECT_TRUE(waitUntil([] { return krtest::httpAnswersAwaited() == 0; }));
        AppWalkTest::TearDown();
    }
    // Messages devservice received on route (a socket route, or "actions/..." for HTTP) from
    // index from on.
    int countFrom(int from, const QString& route) {
        const QJsonArray all = service->messages();
        int count = 0;
        for (qsizetype i = from; i < all.size(); ++i) {
            count += all[i]["route"].toString() == route ? 1 : 0;
        }
        return count;
    }
    // WebSockets opened to devservice from index from of its record of peers on.
    int socketsOpenedFrom(int from) {
        const QJsonArray peers = service->peers();
        int opened = 0;
        for (qsizetype i = from; i < peers.size(); ++i) {
            opened += peers[i]["upgrade"].toBool() ? 1 : 0;
        }
        return opened;
    }
    // The app has nothing on its way (no lookup, no socket being opened, no request waiting
    // for its reply), and devservice has what it sent.
    void settled() {
        ASSERT_TRUE(waitUntil(krtest::LaunchedApp::awaitsNothing));
        idle();
    }
    void close(Close how) {
        if (how == Close::SettingsLogout) {
            // A few seconds of the clock: the held lookup's own time-out (20 s) is far off.
            ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal"))) << seen();
            ASSERT_TRUE(arrive(QStringLiteral("设置"))) << seen();
            // The page's requests fail on the closed socket, and their message goes first.
            walker.settle(1500);
            ASSERT_TRUE(walker.tap(QStringLiteral("设置")));
            ASSERT_TRUE(arrive(QStringLiteral("退出当前账号"))) << seen();
            ASSERT_TRUE(walker.tap(QStringLiteral("退出当前账号")));
            walker.settle(500);
            ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
            ASSERT_TRUE(arrive(QStringLiteral("忘记密码?"))) << seen();
        } else {
            app::Application::shared().setState(app::State::Background);
        }
    }
};

// A close of the courier's own (the settings screen's logout, a stop as the app goes to the
// background) while the start would still bring the socket up, by a lookup devservice has
// not answered yet or by the network's return: devservice's own record shows no socket opened
// and no auto-login sent after the close, not even once the clock has gone past every time-out
// and retry. Back in the foreground, the start signs the courier in again.
TEST_P(SessionEndConnection, SocketClosedOnPurposeStaysClosed) {
    const Row& row = GetParam();
    launch();
    passGuide();
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("13800000000"), kUserKey));
    ASSERT_TRUE(quenda()->connected());

    if (row.pending != Pending::NetworksReturn) {
        if (row.pending == Pending::ReconnectionsLookup) {
            service->fault(30000, QStringLiteral("wait"), {{"count", 1}});
        } else {
            service->failLookups(0, krtest::closedPort());
        }
        const int from = int(service->messages().size());
        ASSERT_EQ(service->drop(), 1);
        ASSERT_TRUE(waitUntil([&] { return countFrom(from, kLookup) == 1; }))
            << "the reconnection looks the server up";
        if (row.pending == Pending::RefusedConnection) {
            settled();
        }
        // The courier is told of the drop, and the message goes after its second.
        walker.settle(1500);
    }
    const int from = int(service->messages().size());
    const int peersFrom = int(service->peers().size());
    close(row.close);
    if (row.pending == Pending::ReconnectionsLookup) {
        ASSERT_EQ(releaseAwaited(), 1);
    } else if (row.pending == Pending::NetworksReturn) {
        reach::setStatus(reach::NotReachable);
        reach::setStatus(reach::ViaWiFi);
    }
    settled();
    EXPECT_EQ(socketsOpenedFrom(peersFrom), 0);
    EXPECT_EQ(countFrom(from, kAutoLogin), 0);
    // Past the connect time-out, the lookup's retry and minutes of back-off.
    walker.settle(10 * 60 * 1000, 5000);
    settled();
    EXPECT_EQ(countFrom(from, kLookup), 0);
    EXPECT_EQ(socketsOpenedFrom(peersFrom), 0);
    EXPECT_EQ(countFrom(from, kAutoLogin), 0);
    EXPECT_FALSE(quenda()->connected());

    if (row.close == Close::StopAtBackground) {
        service->failLookups(0, service->port());
        app::Application::shared().setState(app::State::Active);
        ASSERT_TRUE(waitUntil([&] { return countFrom(from, kAutoLogin) == 1; }));
        settled();
        EXPECT_EQ(socketsOpenedFrom(peersFrom), 1);
        EXPECT_EQ(requests(3006).last().value("userKey").toString(), kUserKey);
        EXPECT_TRUE(quenda()->connected());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClosedOnPurpose, SessionEndConnection,
    ::testing::Values(Row{"LogoutWhileTheReconnectionLooksUp", Close::SettingsLogout,
                          Pending::ReconnectionsLookup},
                      Row{"StopWhileTheReconnectionLooksUp", Close::StopAtBackground,
                          Pending::ReconnectionsLookup},
                      Row{"StopWhileTheReconnectionWaitsOnARefusedConnection",
                          Close::StopAtBackground, Pending::RefusedConnection},
                      Row{"StopThenTheNetworkLostAndBack", Close::StopAtBackground,
                          Pending::NetworksReturn}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace sessionendconnection

#include "../../Account/Entry/AccountTest.h"

#include "Base/Lib/Quenda/Quenda.h"
#include "JsonText.h"
#include "Network/KRConnect.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Network/KRStartEntity.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

// A program of its own: the start operation exists once per process, and its first start
// here finds no courier stored, as a launch onto the login screen does. Until a courier
// signs in with a stored key, the start has never connected on its own.
namespace {

using krtest::waitUntil;

const QString kSignedIn = QStringLiteral("{}");
const QString kDisconnected = QStringLiteral("error 2002 服务器断开连接");
const QString kUserKey = QStringLiteral("dev-user-key-1001");

class ReconnectTest : public krtest::AccountTest {
protected:
    enum class Beginning { LoginScreen, AutoLoginDone, AutoLoginOut };
    enum class Loss { Drop, Cut, Restart, Unanswered };

    // The start answers its first caller for the whole process.
    static krtest::InterfaceRecorder& starts() {
        static auto* const recorder = new krtest::InterfaceRecorder();
        return *recorder;
    }
    static KRInterface& starter() {
        static auto* const facade = new KRInterface(&starts());
        return *facade;
    }
    // The start's own attempt has looked the server up twice in vain.
    static bool lookupFailed() {
        const KRConnect* kept = KRStartEntity::instanceWithDelegate(nullptr)->connectAttempt();
        return kept && kept->connectingStatus() == KRConnect::LookupFailed;
    }
    void SetUp() override {
        AccountTest::SetUp();
        static const bool launched = [] {
            starter().interfaceWithType(0x00);
            return true;
        }();
        Q_UNUSED(launched);
    }
    QStringList startReports() const {
        QStringList out;
        for (const krtest::InterfaceRecorder::Report& report : starts().reports) {
            out.append(report.error ? QStringLiteral("error %1 %2")
                                          .arg(report.error.code())
                                          .arg(report.error.domain())
                                    : krtest::jsonText(report.result.value_or(QJsonObject())));
        }
        return out;
    }
    int countFrom(int first, const QString& route) {
        const QJsonArray all = service->messages();
        int count = 0;
        for (qsizetype i = first; i < all.size(); ++i) {
            count += all[i]["route"].toString() == route;
        }
        return count;
    }

    // Nobody signed in, the socket closed, devservice fresh and the start's reports cleared.
    void clean() {
        KRLocalUserInfoUtils::removeLocalUserInfo();
        KRNetInstance::netInstance()->quenda()->disconnect();
        if (!service->isRunning()) {
            ASSERT_TRUE(service->restart());
        }
        service->reset();
        starts().reports.clear();
        posted.clear();
    }
    void begin(Beginning beginning) {
        if (beginning == Beginning::LoginScreen) {
            logInThroughScreen("13800000000", "123456");
            ASSERT_TRUE(starts().reports.isEmpty());
            return;
        }
        if (beginning == Beginning::AutoLoginOut) {
            service->fault(3006, "no-reply", {{"count", 1}});
        }
        KRLocalUserInfoUtils::setLocalUserInfo(QJsonObject{
            {"userId", 1001}, {"userKey", kUserKey}, {"phone", "13800000000"}, {"auth", 3}});
        // As the launch leaves it: signed in only once the auto-login succeeds.
        KRLocalUserInfoUtils::updateUserAutoLogin(false);
        service->setSigningUserKey(kUserKey);
        starter().interfaceWithType(0x00);
        if (beginning == Beginning::AutoLoginDone) {
            ASSERT_TRUE(starts().waitFor(2));
            ASSERT_EQ(startReports(), (QStringList{"{\"autoLogin\":1}", kSignedIn}));
        } else {
            // Home is open on {"autoLogin": 1} while the auto-login is still out.
            ASSERT_TRUE(
                waitUntil([] { return !service->messagesOn("c.h.b_auto_login").isEmpty(); }));
            ASSERT_EQ(startReports(), QStringList{"{\"autoLogin\":1}"});
            ASSERT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
        }
        starts().reports.clear();
    }
    // Takes the service away as the row says; the index of its first message afterwards.
    int lose(Loss loss) {
        int from = int(service->messages().size());
        switch (loss) {
            case Loss::Drop:
            case Loss::Cut:
                EXPECT_EQ(service->drop(loss == Loss::Cut), 1);
                break;
            case Loss::Restart: {
                service->stop();
                // Looked up in vain while it is away, again 3 s later, and it is back after 5.
                EXPECT_TRUE(waitUntil(lookupFailed));
                const qsizetype retries = quiet.lines().filter("定时重连服务器").size();
                clock->advance(5000);
                EXPECT_EQ(quiet.lines().filter("定时重连服务器").size(), retries + 1);
                EXPECT_TRUE(waitUntil(lookupFailed));
                EXPECT_TRUE(service->restart());
                service->setSigningUserKey(kUserKey);
                from = 0;
                clock->advance(3000);
                break;
            }
            case Loss::Unanswered:
                clock->advance(20000);
                break;
        }
        return from;
    }
};

// The session began on the login screen, with an auto-login that has completed, or with one
// still out while home is already open; then the service goes away. The start notices, looks
// the server up, reconnects and signs the courier in again, telling its caller once.
TEST_F(ReconnectTest, SessionIsSignedInAgainWhicheverWayItBegan) {
    struct Case {
        const char* name;
        Beginning beginning;
        Loss loss;
        QString notice;  // what the start's caller is told first
        int lookups;     // by the reconnection
    };
    // The login-screen rows come first, while the start has never connected on its own.
    const Case cases[] = {
        {"login screen, dropped", Beginning::LoginScreen, Loss::Drop, kDisconnected, 1},
        {"login screen, cut", Beginning::LoginScreen, Loss::Cut, kDisconnected, 1},
        {"login screen, restarted", Beginning::LoginScreen, Loss::Restart, kDisconnected, 1},
        {"auto-login done, dropped", Beginning::AutoLoginDone, Loss::Drop, kDisconnected, 1},
        {"auto-login done, restarted", Beginning::AutoLoginDone, Loss::Restart, kDisconnected, 1},
        {"auto-login out, dropped", Beginning::AutoLoginOut, Loss::Drop, kDisconnected, 1},
        {"auto-login out, cut", Beginning::AutoLoginOut, Loss::Cut, kDisconnected, 1},
        {"auto-login out, restarted", Beginning::AutoLoginOut, Loss::Restart, kDisconnected, 1},
        // The socket stays up: the auto-login goes out on it again.
        {"auto-login out, unanswered", Beginning::AutoLoginOut, Loss::Unanswered,
         "error 2001 请求超时", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] {
            clean();
            begin(c.beginning);
            const int from = lose(c.loss);

            ASSERT_TRUE(starts().waitFor(2));
            settle();
            EXPECT_EQ(startReports(), (QStringList{c.notice, kSignedIn}));
            EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
            EXPECT_EQ(countFrom(from, "actions/b_find_server"), c.lookups);
            EXPECT_EQ(countFrom(from, "c.h.b_auto_login"), 1);

            // The courier's requests are answered again.
            krtest::InterfaceRecorder later;
            KRInterface info(&later);
            info.interfaceWithType(0x33);
            ASSERT_TRUE(later.waitFor(1));
            EXPECT_FALSE(later.reports[0].error) << later.reports[0].error.domain().toStdString();
        }();
    }
}

// Going to the background (a stop) or logging out closes the socket under an auto-login
// still out: the courier wanted it closed, so nothing is told and
// nothing reconnects, not even when that auto-login's time would have run out.
TEST_F(ReconnectTest, ClosingTheSocketOnPurposeUnderAPendingAutoLoginIsLeftClosed) {
    struct Case {
        const char* name;
        int type;
    };
    for (const Case& c : {Case{"stop", 0x40}, Case{"logout", 0x34}}) {
        SCOPED_TRACE(c.name);
        [&] {
            clean();
            begin(Beginning::AutoLoginOut);
            const int from = int(service->messages().size());
            krtest::InterfaceRecorder closing;
            KRInterface(&closing).interfaceWithType(c.type);
            ASSERT_TRUE(
                waitUntil([] { return !KRNetInstance::netInstance()->quenda()->connected(); }));
            clock->advance(20000);
            settle();
            EXPECT_EQ(startReports(), QStringList{});
            EXPECT_EQ(countFrom(from, "actions/b_find_server"), 0);
            EXPECT_EQ(countFrom(from, "c.h.b_auto_login"), 0);
            EXPECT_FALSE(KRNetInstance::netInstance()->quenda()->connected());
        }();
    }
}

// The service answers a signed-in courier's auto-login with "try another server": the start's
// own attempt closes the socket and looks the server up again. That close is the client's own,
// so it is neither told as a lost connection nor answered with a second reconnection.
TEST_F(ReconnectTest, AFreshLookupAfterTryAnotherServerIsTheOnlyReconnection) {
    clean();
    begin(Beginning::AutoLoginDone);
    const int from = int(service->messages().size());
    service->scriptAutoLogin({204});
    starter().interfaceWithType(0x00);
    ASSERT_TRUE(starts().waitFor(2));
    settle();
    EXPECT_EQ(startReports(), (QStringList{"{\"autoLogin\":1}", kSignedIn}));
    EXPECT_EQ(countFrom(from, "actions/b_find_server"), 1);
    EXPECT_EQ(countFrom(from, "c.h.b_auto_login"), 2);
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
}

}  // namespace

/*
 * Drives the start operation of one KRInterface against a scripted service and checks three
 * things: the reports its caller gets, the messages the service logged, and the flags left in the
 * store. The recorder, the facade and the start entity live for the whole process, so reports are
 * cleared before each part that counts them. Most cases follow one path: a stored record,
 * {"autoLogin":1} inside the call, a server lookup, a socket, then an auto-login whose reply
 * decides the next report. Network work runs by itself and is waited for, while retries and
 * time-outs hang on a clock the test moves by hand.
 */
#include "ConnectTest.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Network/KRStartEntity.h"
#include "Reachability/Reachability.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace {

using krtest::waitUntil;

constexpr int kStart = 0x00;
// What a successful auto-login reports: an empty object, as opposed to an error or an "autoLogin"
// answer.
const QString kEmpty = QStringLiteral("{}");
// What a start with a usable user key reports before it returns; it says that an auto-login is
// under way, not that it succeeded.
const QString kOne = QStringLiteral("{\"autoLogin\":1}");

class StartTest : public krtest::ConnectTest {
protected:
    // The start answers its first caller for the whole process, so every test here shares
    // one caller.
    static krtest::InterfaceRecorder& reports() {
        // Allocated once and not deleted: the start entity goes on reporting to this recorder
        // after the fixture of a single test is gone.
        static auto* const recorder = new krtest::InterfaceRecorder();
        return *recorder;
    }
    static KRInterface& starter() {
        static auto* const facade = new KRInterface(&reports());
        // Made here with that caller, whichever test runs first.
        KRStartEntity::instanceWithDelegate(facade);
        return *facade;
    }
    // The null delegate does no harm to the shared caller, because SetUp has already made the
    // entity through starter() and the first caller is kept. It has to be called after SetUp for
    // that reason.
    static KRConnect* keptAttempt() {
        return KRStartEntity::instanceWithDelegate(nullptr)->connectAttempt();
    }
    void SetUp() override {
        ConnectTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // Made before the test body runs, so that a test which brings a caller of its own still
        // finds reports() as the one that is answered.
        starter();
        // The recorder outlives the tests. Reports left by an earlier one would count towards
        // waitFor() and satisfy it too early.
        reports().reports.clear();
    }
    void start() { starter().interfaceWithType(kStart); }
    // Starts with the seeded courier stored and waits until the auto-login has succeeded.
    void signIn() {
        storeRecord();
        start();
        ASSERT_TRUE(reports().waitFor(2));
        ASSERT_EQ(described(reports()), (QStringList{kOne, kEmpty}));
        // Cleared so that the calling test compares just what happens after the sign-in.
        reports().reports.clear();
    }
};

TEST_F(StartTest, WithoutAUserKeyAnswersZeroAtOnceAndSendsNothing) {
    struct Case {
        const char* name;
        QJsonValue userKey;  // undefined: no record at all
    };
    // A key made of blanks counts as no key, so a record that holds " \n" is answered like a
    // missing record.
    const Case cases[] = {{"no record", QJsonValue::Undefined}, {"blank key", " \n"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reports().reports.clear();
        KRLocalUserInfoUtils::removeLocalUserInfo();
        if (!k.userKey.isUndefined()) {
            QJsonObject record = accountRecord();
            record["userKey"] = k.userKey;
            KRLocalUserInfoUtils::setLocalUserInfo(record);
        }
        // A later caller's start is answered to the first caller.
        krtest::InterfaceRecorder later;
        KRInterface other(&later);
        other.interfaceWithType(kStart);
        EXPECT_EQ(described(reports()), QStringList{"{\"autoLogin\":0}"}) << "before returning";
        EXPECT_TRUE(later.reports.isEmpty());
        // Not even the server lookup goes out: without a key the start ends with its answer.
        EXPECT_TRUE(service->messages().isEmpty());
        EXPECT_FALSE(socketConnected());
    }
    EXPECT_TRUE(reach::isMonitoring()) << "the first start watches reachability";
}

TEST_F(StartTest, StoredRecordAutoLogsInThenReportsEmptyWithTheFlagSet) {
    storeRecord();
    KRLocalUserInfoUtils::updateUserAutoLogin(false);  // as the last run left it in background
    start();
    EXPECT_EQ(described(reports()), QStringList{kOne}) << "before returning";
    krtest::InterfaceRecorder& recorder = reports();
    // Looks at the flag at the moment of the report. The check after the wait could not tell
    // whether the flag was set before or after the caller was told.
    recorder.onReport = [](KRInterface*, const KRResult& result, const KRError&) {
        if (result && result->isEmpty()) {
            EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn()) << "flag set before the report";
        }
    };
    ASSERT_TRUE(recorder.waitFor(2));
    // The recorder is shared by the process, so a hook left in place would also run during later
    // tests.
    recorder.onReport = nullptr;
    EXPECT_EQ(described(recorder), (QStringList{kOne, kEmpty}));
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
    EXPECT_EQ(lookups(), 1);
    const QJsonArray sent = autoLogins();
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = sent[0]["body"].toObject();
    EXPECT_EQ(body["code"].toInt(), 3006);
    EXPECT_EQ(body["userKey"].toString(), "dev-user-key-1001");
    EXPECT_EQ(body["userId"], QJsonValue(1001)) << "of the kind the login reply gave";
    EXPECT_EQ(sent[0]["sign"].toString(), "default") << "not logged in until it succeeds";

    // Started again with the socket up: the auto-login goes out as well as {"autoLogin": 1}.
    // (The service logs the socket message on its own time, so it is waited for.)
    recorder.reports.clear();
    start();
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(described(recorder), (QStringList{kOne, kEmpty}));
    EXPECT_TRUE(waitUntil([this] { return autoLogins().size() == 2; }, 10000));
    EXPECT_EQ(lookups(), 1) << "the connected socket is used as it is";
}

// Each scripted code answers one auto-login, and once the script is used up the service accepts. A
// 204 closes the socket and starts over with a new lookup; another refusal ends the attempt with a
// report. Three 204s therefore take 3 + 1 = 4 lookups and 4 auto-logins.
TEST_F(StartTest, AutoLoginRepliesDecideTheAnswer) {
    struct Case {
        const char* name;
        QList<int> codes;
        QString last;  // the report after {"autoLogin": 1}
        int lookups;   // one per connection made
    };
    // One more than the client puts up with: the first thirty 204s each lead to a reconnect, and
    // the thirty-first is answered with {"autoLogin":0} after 31 lookups.
    QList<int> thirtyOne;
    for (int i = 0; i < 31; ++i) {
        thirtyOne.append(204);
    }
    const Case cases[] = {
        {"in use elsewhere", {201}, "{\"autoLogin\":2}", 1},
        {"three 204s, then success", {204, 204, 204}, kEmpty, 4},
        {"another code after a 204", {204, 500}, "{\"autoLogin\":0}", 2},
        {"thirty-one 204s give up", thirtyOne, "{\"autoLogin\":0}", 31},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KRLocalUserInfoUtils::removeLocalUserInfo();
        // A socket left open by the case before would be used as it is, and the lookup count would
        // come out one too low.
        KRNetInstance::netInstance()->quenda()->disconnect();
        service->reset();
        reports().reports.clear();
        service->scriptAutoLogin(k.codes);
        // Signed in before, as when the socket dropped: the answer decides whether the courier
        // still is.
        storeRecord();
        start();
        // The long limit is for the case of thirty-one 204s, which goes through 31 lookups and
        // connections before its second report.
        ASSERT_TRUE(reports().waitFor(2, 60000));
        EXPECT_EQ(described(reports()), (QStringList{kOne, k.last}));
        EXPECT_EQ(KRLocalUserInfoUtils::userLoggedIn(), k.last == kEmpty);
        EXPECT_EQ(lookups(), k.lookups) << "each 204 closes the socket and looks up again";
        // The scripted replies, plus the accepted one that follows them when the case ends in
        // success: 3 + 1 = 4 for three 204s, 31 + 0 for the give-up.
        EXPECT_EQ(autoLogins().size(), k.codes.size() + (k.last == kEmpty ? 1 : 0));
        EXPECT_FALSE(flag("NeedDisconnectServer"));
    }
    // The count went back to 0 with the give-up: one 204 now reconnects again.
    reports().reports.clear();
    service->reset();
    service->scriptAutoLogin({204});
    KRLocalUserInfoUtils::updateUserAutoLogin(false);
    start();
    ASSERT_TRUE(reports().waitFor(2));
    // Had the count stayed at its limit, this single 204 would have ended in {"autoLogin":0}.
    // Instead the second auto-login is accepted.
    EXPECT_EQ(described(reports()), (QStringList{kOne, kEmpty}));
    EXPECT_EQ(autoLogins().size(), 2);
}

// The service tells a user id from its decimal text: a record holding the other kind is not
// the courier it knows.
TEST_F(StartTest, AutoLoginSendsTheIdOfTheKindTheServiceGave) {
    struct Case {
        const char* name;
        QJsonValue userId;
        QString last;
    };
    const Case cases[] = {
        {"number, as the login reply had it", 1001, kEmpty},
        {"its text", QStringLiteral("1001"), "{\"autoLogin\":0}"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KRLocalUserInfoUtils::removeLocalUserInfo();
        KRNetInstance::netInstance()->quenda()->disconnect();
        service->reset();
        reports().reports.clear();
        QJsonObject record = accountRecord();
        record["userId"] = k.userId;
        KRLocalUserInfoUtils::setLocalUserInfo(record);
        KRLocalUserInfoUtils::updateUserAutoLogin(false);
        start();
        ASSERT_TRUE(reports().waitFor(2));
        EXPECT_EQ(described(reports()), (QStringList{kOne, k.last}));
        const QJsonArray sent = autoLogins();
        ASSERT_EQ(sent.size(), 1);
        // QJsonValue compares the kind as well as the content, so a number turned into text on its
        // way to the service would fail here.
        EXPECT_EQ(sent[0]["body"]["userId"], k.userId);
    }
}

TEST_F(StartTest, LostNetworkReportsAndItsReturnReconnectsOnce) {
    signIn();
    reach::setStatus(reach::NotReachable);
    // Compared without waiting: the loss is reported inside setStatus(), and the flag that asks
    // for a reconnect is already set when it returns.
    EXPECT_EQ(described(reports()), QStringList{"error 2000 网络不可用"});
    EXPECT_TRUE(flag("NeedRefreshConnect"));

    reach::setStatus(reach::ViaWiFi);
    EXPECT_FALSE(flag("NeedRefreshConnect"));
    ASSERT_TRUE(reports().waitFor(2));
    EXPECT_EQ(described(reports()), (QStringList{"error 2000 网络不可用", kEmpty}));
    // One from the sign-in and one from the return of the network, the second over the socket that
    // had stayed open.
    EXPECT_EQ(autoLogins().size(), 2);
    EXPECT_EQ(lookups(), 1) << "the socket was still up";

    // Reachable again without a loss in between: nothing.
    reach::setStatus(reach::ViaWWAN);
    // A change from one reachable kind to another finds the flag already cleared, so the counts
    // stay at the two auto-logins and two reports made so far.
    EXPECT_EQ(autoLogins().size(), 2);
    EXPECT_EQ(reports().reports.size(), 2);
}

TEST_F(StartTest, DroppedAndRestartedServiceIsReconnectedAndLoggedInAgain) {
    signIn();
    // Dropped by the service: reported, then reconnected at once.
    ASSERT_EQ(service->drop(), 1);
    ASSERT_TRUE(reports().waitFor(2));
    EXPECT_EQ(described(reports()), (QStringList{"error 2002 服务器断开连接", kEmpty}));

    // Killed: both lookups fail, and a new attempt follows every 3 seconds.
    reports().reports.clear();
    service->stop();
    ASSERT_TRUE(reports().waitFor(1));
    EXPECT_EQ(described(reports()), QStringList{"error 2002 服务器断开连接"});
    // The attempt shows status 2 once both its lookups have failed, and the three seconds run from
    // there. Moving the clock earlier would spend the time before the retry is due to be timed.
    ASSERT_TRUE(waitUntil([] { return keptAttempt()->connectingStatus() == 2; }, 10000));
    clock->advance(3000);
    EXPECT_TRUE(log.contains("定时重连服务器"));
    // The service is still stopped, so the timed attempt fails as well and the next one is timed
    // in turn.
    ASSERT_TRUE(waitUntil([] { return keptAttempt()->connectingStatus() == 2; }, 10000));

    ASSERT_TRUE(service->restart());
    clock->advance(3000);
    ASSERT_TRUE(reports().waitFor(2));
    EXPECT_EQ(described(reports()), (QStringList{"error 2002 服务器断开连接", kEmpty}));
    EXPECT_TRUE(socketConnected());
    // The sign-in and the first reconnect had already sent two, so this count covers just what the
    // restarted service received.
    EXPECT_EQ(autoLogins().size(), 1);

    // The log line says that a key is stored without giving it; the loop below checks that the key
    // itself stands in no line of the log.
    EXPECT_TRUE(log.contains("断开连接判断自动重连::<userKey>:<stored>"));
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains("dev-user-key-1001")) << line.toStdString();
    }
}

TEST_F(StartTest, LookupFailingTwiceTriesAgainThreeSecondsLater) {
    // Both lookups of the first attempt fail. The third, made by the attempt three seconds later,
    // is answered.
    service->failLookups(2);
    storeRecord();
    start();
    ASSERT_TRUE(waitUntil([] { return keptAttempt()->connectingStatus() == 2; }, 10000));
    EXPECT_EQ(lookups(), 2);
    EXPECT_EQ(described(reports()), QStringList{kOne}) << "a failed lookup is not reported";
    // Stops one millisecond short of the retry, so the next step of 1 shows that the pause is
    // exactly 3000.
    clock->advance(2999);
    EXPECT_FALSE(log.contains("定时重连服务器"));
    clock->advance(1);
    ASSERT_TRUE(reports().waitFor(2));
    EXPECT_EQ(described(reports()), (QStringList{kOne, kEmpty}));
    EXPECT_EQ(lookups(), 3);
}

TEST_F(StartTest, LookupNamingAHostTheSettingsDoNotAllowIsAFailedLookup) {
    // Stands for a setting that is left out, so that what the client does without it is tested.
    const QJsonValue absent(QJsonValue::Undefined);
    struct Case {
        const char* name;
        QJsonValue socketHosts;
        QJsonValue socketScheme;
        QString lookupHost;
        bool allowed;
    };
    // The host is compared as text: "localhost" is refused although it names the same machine as
    // 127.0.0.1. The scheme is taken as it stands too, so "wss " with its trailing blank is not
    // wss. A missing or empty list allows just the action server's own host.
    const Case cases[] = {
        {"another loopback address", absent, absent, "127.0.0.2", false},
        {"another name for this machine", absent, absent, "localhost", false},
        {"no host at all", absent, absent, "", false},
        {"the action server's host left out of the list", QJsonArray{"sockets.example.test"},
         absent, "127.0.0.1", false},
        {"a scheme that is neither ws nor wss", absent, "wss ", "127.0.0.1", false},
        {"a scheme that is no text", absent, 1, "127.0.0.1", false},
        {"an empty list means the action server's host", QJsonArray{}, "ws", "127.0.0.1", true},
        {"a host the list names", QJsonArray{"sockets.example.test", "127.0.0.1"}, absent,
         "127.0.0.1", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        service->reset();
        service->setLookupHost(k.lookupHost);
        setServerSetting("socketHosts", k.socketHosts);
        setServerSetting("socketScheme", k.socketScheme);
        reports().reports.clear();
        storeRecord();
        start();
        if (k.allowed) {
            ASSERT_TRUE(reports().waitFor(2));
            EXPECT_EQ(described(reports()), (QStringList{kOne, kEmpty}));
            EXPECT_EQ(autoLogins().size(), 1);
            // An allowed case ends with a live socket. Left open, it would be used by the next
            // start, which would then make no lookup.
            KRLocalUserInfoUtils::removeLocalUserInfo();
            KRNetInstance::netInstance()->quenda()->disconnect();
            continue;
        }
        ASSERT_TRUE(waitUntil([] { return keptAttempt()->connectingStatus() == 2; }, 10000));
        EXPECT_EQ(lookups(), 2) << "the second try of the attempt";
        EXPECT_FALSE(socketConnected());
        EXPECT_EQ(service->connectionCount(), 0);
        EXPECT_TRUE(autoLogins().isEmpty());
        EXPECT_EQ(described(reports()), QStringList{kOne});
        clock->advance(2999);
        EXPECT_EQ(lookups(), 2);
        clock->advance(1);
        // The second attempt also tries twice, which makes 2 + 2 = 4 lookups.
        ASSERT_TRUE(waitUntil([this] { return lookups() == 4; }, 10000)) << "tried again";
        // Waits for the second attempt to end as well, so that it does not run on into the next
        // case, whose reset starts the counts again.
        ASSERT_TRUE(waitUntil([] { return keptAttempt()->connectingStatus() == 2; }, 10000));
        EXPECT_TRUE(autoLogins().isEmpty());
    }
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains("dev-user-key-1001")) << line.toStdString();
    }
    EXPECT_TRUE(
        log.contains("server lookup named a socket host the settings do not allow: "
                     "\"127.0.0.2\""));
}

TEST_F(StartTest, WssSettingNeverOpensThePlainSocketDevserviceServes) {
    setServerSetting("socketScheme", "wss");
    storeRecord();
    start();
    // The handshake goes out as TLS, which the plain server cannot answer.
    ASSERT_TRUE(waitUntil([this] { return log.contains("sio.handshake"); }, 10000));
    EXPECT_TRUE(keptAttempt()->isWaiting());
    // Ends the wait for the handshake. The new attempt follows without the three-second pause that
    // comes after failed lookups.
    clock->advance(5000);
    ASSERT_TRUE(waitUntil([this] { return lookups() == 2; }, 10000)) << "a new attempt at once";
    EXPECT_EQ(service->connectionCount(), 0);
    EXPECT_TRUE(autoLogins().isEmpty());
    EXPECT_EQ(described(reports()), QStringList{kOne});
}

TEST_F(StartTest, ConnectionThatNeverOpensEndsInTheTimeOutAndARetry) {
    int closed = 0;
    // Counts the reports of status 0, which the socket gives when it has closed; this is how the
    // test learns of the refusal.
    const QMetaObject::Connection watch =
        QObject::connect(KRNetInstance::netInstance(), &KRNetInstance::socketStatusChanged,
                         [&closed](qint64 status) { closed += status == 0 ? 1 : 0; });
    // No lookup fails here: the answer is good but names a port on which nothing listens.
    service->failLookups(0, krtest::closedPort());
    storeRecord();
    KRLocalUserInfoUtils::updateUserAutoLogin(false);
    start();
    ASSERT_TRUE(waitUntil([&closed] { return closed > 0; }, 10000)) << "refused";
    EXPECT_TRUE(keptAttempt()->isWaiting()) << "the refusal does not end the wait";
    clock->advance(5000);
    ASSERT_TRUE(waitUntil([this] { return lookups() == 2; }, 10000)) << "a new attempt at once";
    EXPECT_EQ(described(reports()), QStringList{kOne});
    // The lambda holds a reference to a local variable, while the sender lives on after the test;
    // a later status change would write to a variable that is gone.
    QObject::disconnect(watch);
}

}  // namespace

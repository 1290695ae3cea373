#include "../../Account/Entry/AccountTest.h"

#include "Base/Lib/Quenda/Quenda.h"
#include "JsonText.h"
#include "Network/KRConnect.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Network/KRRetrySchedule.h"
#include "Network/KRStartEntity.h"
#include "RawWebSocketServer.h"
#include "Reachability/Reachability.h"
#include "SocketIO/Client.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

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
    enum class Outage {
        AutoLoginsUnanswered,
        LookupsFailing,
        ConnectionsRefused,
        ConnectionsClosedAsTheyOpen,
    };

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
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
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
    int countFrom(int first, const QString& route) { return int(sentAt(first, route).size()); }
    // When each message on route from the first-th on was sent, in the order devservice
    // received them: the manual clock's time, read from the "time" every body carries (the
    // time of day to the millisecond, on a 12-hour clock), so from one reading of the log.
    QList<qint64> sentAt(int first, const QString& route) {
        constexpr qint64 kHalfDayMs = 12 * 3600 * 1000LL;
        const auto ofHalfDay = [](int hour, int minute, int second, int ms) {
            return ((hour % 12 * 60 + minute) * 60 + second) * 1000LL + ms;
        };
        const qint64 now = clock->nowMs();
        const QTime timeNow = QDateTime::fromMSecsSinceEpoch(now).time();
        const qint64 nowOfHalfDay =
            ofHalfDay(timeNow.hour(), timeNow.minute(), timeNow.second(), timeNow.msec());
        const QJsonArray all = service->messages();
        QList<qint64> times;
        for (qsizetype i = first; i < all.size(); ++i) {
            if (all[i]["route"].toString() != route) {
                continue;
            }
            const QString text = all[i]["body"]["time"].toString();
            const auto field = [&text](int at, int length) { return text.mid(at, length).toInt(); };
            EXPECT_EQ(text.size(), 9)
                << "time \"" << text.toStdString() << "\" on " << route.toStdString();
            const qint64 sent = ofHalfDay(field(0, 2), field(2, 2), field(4, 2), field(6, 3));
            // Sent within the last twelve hours of the clock.
            times << now - ((nowOfHalfDay - sent) % kHalfDayMs + kHalfDayMs) % kHalfDayMs;
        }
        return times;
    }
    // The tries among the messages on route from the first-th on, each at the time its
    // messages were sent: perTry messages make one try, all sent at one moment. Messages
    // spaced apart are separate tries, however they would pair up by position: nothing then.
    std::optional<QList<qint64>> triesAt(int first, const QString& route, int perTry) {
        const QList<qint64> sent = sentAt(first, route);
        QList<qint64> tries;
        for (qsizetype i = 0; i < sent.size(); i += perTry) {
            const qsizetype end = std::min(i + perTry, sent.size());
            if (end - i < perTry || sent[end - 1] != sent[i]) {
                ADD_FAILURE() << "try " << tries.size() + 1 << " on " << route.toStdString() << ": "
                              << end - i << " of its " << perTry << " messages, the last "
                              << (sent[end - 1] - sent[i]) / 1000.0 << " s after the first";
                return std::nullopt;
            }
            tries << sent[i];
        }
        return tries;
    }
    // The tries of a phase from begun to end, each at its own time: never two closer than
    // shortestMs, and never longestMs without one.
    static void expectSpaced(const QList<qint64>& tries, qint64 begun, qint64 end,
                             qint64 shortestMs, qint64 longestMs) {
        qint64 last = begun;
        for (qsizetype i = 0; i < tries.size(); ++i) {
            const qint64 at = tries[i];
            ASSERT_LE(at - last, longestMs) << "no try in the " << (at - last) / 1000.0
                                            << " s to second " << (at - begun) / 1000.0;
            if (i > 0) {
                ASSERT_GE(at - last, shortestMs) << "tries " << (at - last) / 1000.0
                                                 << " s apart at second " << (at - begun) / 1000.0;
            }
            last = at;
        }
        EXPECT_LE(end - last, longestMs) << "no try in the last " << (end - last) / 1000.0 << " s";
    }
    // A predicate that holds once a line holding text has been logged, from now on.
    std::function<bool()> logs(const QString& text) {
        auto next = std::make_shared<qsizetype>(quiet.lines().size());
        auto seen = std::make_shared<bool>(false);
        return [this, text, next, seen] {
            const QStringList& lines = quiet.lines();
            for (; !*seen && *next < lines.size(); ++*next) {
                *seen = lines[*next].contains(text);
            }
            return *seen;
        };
    }

    // A stop (0x40) or a logout (0x34) as the courier makes it: the socket it closes, with
    // what is out on it, is closed by the test's hand.
    static void closeOnPurpose(krtest::InterfaceRecorder& closing, int type) {
        const krtest::SocketCloses::ByTheTest ours;
        KRInterface(&closing).interfaceWithType(type);
    }
    static bool retryWaiting() {
        return KRStartEntity::instanceWithDelegate(nullptr)->retryWaiting();
    }
    // What the start logs when it sets a retry to its longest wait.
    static QString longestWait() {
        return QStringLiteral("<wait>:<%1 s>").arg(KRRetrySchedule::kLongestWaitMs / 1000);
    }

    // Nobody signed in, the socket closed, devservice fresh and the start's reports cleared.
    void clean() {
        closingServer.reset();
        closesByTheServer.reset();
        KRLocalUserInfoUtils::removeLocalUserInfo();
        disconnectSocket();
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
    // The errors the app shows the courier: all the start reports but "no network".
    QStringList shown() const {
        QStringList out;
        for (const QString& report : startReports()) {
            if (report.startsWith("error ") && !report.startsWith("error 2000 ")) {
                out.append(report);
            }
        }
        return out;
    }
    // The courier's session begins and the service becomes unreachable as the row says, for
    // as long as the row lasts; the index of its first message of the outage.
    int beginOutage(Outage outage) {
        clean();
        // The socket outlives hours of the manual clock (its heartbeat's time-out runs on it).
        service->setHeartbeat(6 * 3600, 25);
        if (outage == Outage::AutoLoginsUnanswered) {
            // It takes the socket and answers no auto-login from the one out on.
            begin(Beginning::AutoLoginOut);
            service->fault(3006, "no-reply");
            return int(service->messages().size());
        }
        begin(Beginning::AutoLoginDone);
        if (outage == Outage::LookupsFailing) {
            service->failLookups(1 << 30);
        } else if (outage == Outage::ConnectionsRefused) {
            service->failLookups(0, krtest::closedPort());
        } else {
            // A socket server that connects the client and closes at once, every time: each
            // close, with the auto-login sent on it, is the test's own.
            closesByTheServer = std::make_unique<krtest::SocketCloses::ByTheTest>();
            closingServer = std::make_unique<krtest::RawWebSocketServer>(
                QList<QByteArray>{krtest::RawWebSocketServer::frame(0x1, "1::"),
                                  krtest::RawWebSocketServer::frame(
                                      0x8, krtest::RawWebSocketServer::closePayload(1000))});
            service->failLookups(0, closingServer->port());
        }
        const int from = int(service->messages().size());
        EXPECT_EQ(service->drop(), 1);
        EXPECT_TRUE(waitUntil([] { return !starts().reports.isEmpty(); })) << "the drop seen";
        return from;
    }
    // The service is reached again as before the outage.
    void comeBack(Outage outage) {
        if (outage == Outage::AutoLoginsUnanswered) {
            // The next auto-login is answered, and those after it as usual.
            service->fault(3006, "body", {{"body", QJsonObject{{"code", 200}}}, {"count", 1}});
        } else {
            service->failLookups(0, service->port());
        }
        // From here on every socket request is answered by devservice, and waited for.
        closingServer.reset();
        closesByTheServer.reset();
    }
    std::unique_ptr<krtest::RawWebSocketServer> closingServer;
    std::unique_ptr<krtest::SocketCloses::ByTheTest> closesByTheServer;
    // The socket requests sent when the network last came to rest.
    qint64 settledRequests_ = 0;
    // Moves the clock on by up to ms, straight to each timer in turn (each fires at its own
    // time, and an idle stretch costs nothing), ending early once done() holds; whether it
    // holds (true without one). Before each timer, what the last one started has had its
    // outcome, as the network would see it: a lookup its answer, a connection its opening or
    // refusal (the test's own socket server's its closing too), a socket request its arrival
    // at the service and the reply, if the service sends one.
    bool run(qint64 ms, const std::function<bool()>& done = {}) {
        const qint64 end = clock->nowMs() + ms;
        for (;;) {
            if (!networkSettled()) {
                return false;
            }
            if (done && done()) {
                return true;
            }
            if (clock->nowMs() >= end) {
                return !done;
            }
            const qint64 next = clock->nextDueMs();
            clock->advanceTo(next < 0 ? end : std::clamp(next, clock->nowMs(), end));
        }
    }
    bool networkSettled() {
        const auto* socket = KRNetInstance::netInstance()->quenda()->findChild<sio::Client*>();
        if (!socket) {
            ADD_FAILURE() << "no socket client";
            return false;
        }
        // The test's own socket server closes every connection it opens.
        const bool closing = bool(closingServer);
        if (!waitUntil([socket, closing] {
                const sio::Client::State state = socket->state();
                return krtest::httpAnswersAwaited() == 0 &&
                       state != sio::Client::State::Connecting &&
                       !(closing && state == sio::Client::State::Connected);
            })) {
            ADD_FAILURE() << "the network never came to rest";
            return false;
        }
        if (requestsSent() != settledRequests_) {
            // The test's own socket server answers nothing.
            if (!closingServer && !allAnswered()) {
                ADD_FAILURE() << "a socket request never reached devservice";
                return false;
            }
            settledRequests_ = requestsSent();
        }
        return true;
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
            closeOnPurpose(closing, c.type);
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

// The same closes while an outage's retry waits for its time, on the socket still up (its
// auto-logins unanswered) or with the socket down (its connections refused): the waiting
// retry is dropped with the rest.
TEST_F(ReconnectTest, ClosingTheSocketOnPurposeDropsAWaitingRetry) {
    struct Case {
        const char* name;
        int type;
        Outage outage;
    };
    const Case cases[] = {
        {"stop, socket up", 0x40, Outage::AutoLoginsUnanswered},
        {"stop, socket down", 0x40, Outage::ConnectionsRefused},
        {"logout, socket up", 0x34, Outage::AutoLoginsUnanswered},
        {"logout, socket down", 0x34, Outage::ConnectionsRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] {
            beginOutage(c.outage);
            // Long into the outage (its waits at their longest), and then into one of its
            // waits.
            const auto longest = logs(longestWait());
            ASSERT_TRUE(run(10 * 60 * 1000, [&] { return longest() && retryWaiting(); }))
                << "no retry waiting its longest wait";
            starts().reports.clear();
            const int from = int(service->messages().size());
            krtest::InterfaceRecorder closing;
            closeOnPurpose(closing, c.type);
            ASSERT_TRUE(
                waitUntil([] { return !KRNetInstance::netInstance()->quenda()->connected(); }));
            // Well past any wait and any time-out the dropped retry could have led to.
            ASSERT_TRUE(run(10 * 60 * 1000));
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

// The service cannot be reached for an hour, in one of the ways a try can fail: it takes the
// socket and leaves every auto-login unanswered (each times out after 20 s), or after a drop
// every lookup fails, or every lookup names a port that refuses the connection (given up
// after 5 s). The start keeps trying, never twice within 3 s and never leaving 30 s without
// a try, and tells the courier once rather than at every try. The service then comes back
// just after a try has gone out, the worst moment: the courier is signed in again within
// 30 s.
TEST_F(ReconnectTest, AnHourLongOutageIsTriedEveryFewSecondsAndEndsWithinHalfAMinute) {
    struct Case {
        const char* name;
        Outage outage;
        const char* counted;  // what devservice receives at each try
        int perTry;
        QString told;
    };
    const Case cases[] = {
        {"auto-logins unanswered", Outage::AutoLoginsUnanswered, "c.h.b_auto_login", 1,
         "error 2001 请求超时"},
        // Each try looks the server up twice.
        {"lookups failing", Outage::LookupsFailing, "actions/b_find_server", 2, kDisconnected},
        {"connections refused", Outage::ConnectionsRefused, "actions/b_find_server", 1,
         kDisconnected},
        {"connections closed as they open", Outage::ConnectionsClosedAsTheyOpen,
         "actions/b_find_server", 1, kDisconnected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] {
            const int from = beginOutage(c.outage);
            const qint64 begun = clock->nowMs();
            ASSERT_TRUE(run(3600 * 1000));
            const std::optional<QList<qint64>> tries = triesAt(from, c.counted, c.perTry);
            ASSERT_TRUE(tries) << "the hour's messages make no tries";
            expectSpaced(*tries, begun, clock->nowMs(), 3000, 30000);
            if (HasFatalFailure()) {
                return;
            }
            EXPECT_EQ(shown(), QStringList{c.told});

            // Back just after the next try went out.
            ASSERT_TRUE(run(30000, logs(QStringLiteral("定时重连服务器"))))
                << "no try in the 30 s after the hour";
            const std::optional<QList<qint64>> after = triesAt(from, c.counted, c.perTry);
            ASSERT_TRUE(after && !after->isEmpty());
            ASSERT_EQ(after->last(), clock->nowMs()) << "the try went out just now";
            comeBack(c.outage);
            const qint64 back = clock->nowMs();
            ASSERT_TRUE(run(60000, [this] { return startReports().contains(kSignedIn); }))
                << "not signed in again within a minute";
            EXPECT_LE(clock->nowMs() - back, 30000) << "ms until signed in again";
            EXPECT_EQ(startReports(), (QStringList{c.told, kSignedIn}));
        }();
    }
}

// Every lookup names a socket server that connects the client and closes at once: no try
// waits for a time-out, so each follows the last by its wait alone, never less than 3 s and
// never more than the longest wait.
TEST_F(ReconnectTest, ConnectionsClosedAsTheyOpenAreTriedNoMoreThanOnceIn3s) {
    const int from = beginOutage(Outage::ConnectionsClosedAsTheyOpen);
    const qint64 begun = clock->nowMs();
    ASSERT_TRUE(run(600 * 1000));
    // One lookup a try; the first went out at once on the drop.
    const QList<qint64> tries = triesAt(from, "actions/b_find_server", 1).value_or(QList<qint64>());
    ASSERT_FALSE(tries.isEmpty());
    EXPECT_EQ(tries.first(), begun) << "the first try at once";
    expectSpaced(tries, begun, clock->nowMs(), 3000, 8000);
    EXPECT_EQ(shown(), QStringList{kDisconnected});
}

// A long outage, long enough for the waits between tries to have reached their longest, ends
// with an auto-login answered, the network's return or a new start; or the session it was
// keeping ends with a login on the login screen (as after a kick-out), a logout or a stop.
// What comes next is tried at once again, and told again. Here the socket then drops.
TEST_F(ReconnectTest, AfterAnOutageEndsTheNextLossIsToldAndTriedAtOnce) {
    enum class End {
        Answered,
        NetworkBack,
        Started,
        LoggedIn,
        LoggedOutThenIn,
        StoppedThenStarted
    };
    struct Case {
        const char* name;
        End end;
        bool triedAtOnce;  // the end itself tries the auto-login again, on the socket still up
    };
    const Case cases[] = {
        {"an auto-login answered", End::Answered, false},
        {"the network back", End::NetworkBack, true},
        {"a new start", End::Started, true},
        {"a login", End::LoggedIn, false},
        {"a logout, then a login", End::LoggedOutThenIn, false},
        {"a stop, then a start", End::StoppedThenStarted, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] {
            beginOutage(Outage::AutoLoginsUnanswered);
            ASSERT_TRUE(run(15 * 60 * 1000, logs(longestWait())))
                << "the waits never reached their longest";
            ASSERT_EQ(shown(), QStringList{"error 2001 请求超时"});
            int from = int(service->messages().size());
            krtest::InterfaceRecorder closing;
            switch (c.end) {
                case End::Answered:
                    // The next auto-login, whenever it comes, is answered; the ones after are
                    // not.
                    service->fault(3006, "body",
                                   {{"body", QJsonObject{{"code", 200}}}, {"count", 1}});
                    ASSERT_TRUE(run(600 * 1000, KRLocalUserInfoUtils::userLoggedIn));
                    EXPECT_EQ(startReports(), (QStringList{"error 2001 请求超时", kSignedIn}));
                    service->fault(3006, "no-reply");
                    break;
                case End::NetworkBack:
                    reach::setStatus(reach::NotReachable);
                    reach::setStatus(reach::ViaWiFi);
                    break;
                case End::Started:
                    starter().interfaceWithType(0x00);
                    break;
                case End::LoggedIn:
                    logInThroughScreen("13800000000", "123456");
                    break;
                case End::LoggedOutThenIn:
                    closeOnPurpose(closing, 0x34);
                    logInThroughScreen("13800000000", "123456");
                    break;
                case End::StoppedThenStarted:
                    // Off to the background and back, as the app does it.
                    KRLocalUserInfoUtils::updateUserAutoLogin(false);
                    closeOnPurpose(closing, 0x40);
                    starter().interfaceWithType(0x00);
                    break;
            }
            if (c.triedAtOnce) {
                // Tried at once, without the clock moving.
                ASSERT_TRUE(waitUntil([&] { return countFrom(from, "c.h.b_auto_login") == 1; }));
            }
            starts().reports.clear();
            from = int(service->messages().size());

            EXPECT_EQ(service->drop(), 1);
            ASSERT_TRUE(waitUntil([&] { return countFrom(from, "c.h.b_auto_login") == 1; }));
            EXPECT_EQ(shown(), QStringList{kDisconnected});
            EXPECT_EQ(countFrom(from, "actions/b_find_server"), 1);
        }();
    }
}

}  // namespace

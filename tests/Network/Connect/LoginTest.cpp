#include "Base/Lib/Quenda/Quenda.h"
#include "CannedHttpServer.h"
#include "ConnectTest.h"
#include "Defaults/Defaults.h"
#include "Network/KRConnect.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Network/KRRequest.h"
#include "Reachability/Reachability.h"
#include "SocketIO/Client.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QNetworkReply>
#include <algorithm>

namespace {

using krtest::waitUntil;

constexpr int kLogin = 0x01;
constexpr int kLogout = 0x34;
constexpr int kStop = 0x40;
constexpr int kBindOtherLogin = 0x73;
const QString kPhone = QStringLiteral("13800000000");
const QString kPwdDigest = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");  // "123456"

class LoginTest : public krtest::ConnectTest {
protected:
    QJsonObject loginBody() {
        const QJsonArray sent = service->messagesOn("c.h.b_login");
        return sent.isEmpty() ? QJsonObject() : sent.last()["body"].toObject();
    }
    krtest::InterfaceRecorder recorder;
};

TEST_F(LoginTest, LoginConnectsFirstAndItsReplyBecomesTheStoredRecord) {
    KRInterface login(&recorder);
    login.interfaceWithType(kLogin, {{"phone", kPhone}, {"pwd", "123456"}});
    ASSERT_TRUE(recorder.waitFor(1));
    ASSERT_FALSE(recorder.reports[0].error);
    const QJsonObject reply = *recorder.reports[0].result;
    EXPECT_EQ(reply["userKey"].toString(), "dev-user-key-1001");
    EXPECT_EQ(reply["site"].toString(), "张江站") << "every field as it came";
    EXPECT_EQ(lookups(), 1);
    const QJsonObject body = loginBody();
    EXPECT_EQ(body["code"].toInt(), 3000);
    EXPECT_EQ(body["pwd"].toString(), kPwdDigest);
    EXPECT_EQ(body["devType"].toInt(), 1);
    EXPECT_TRUE(body.contains("devId"));
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn()) << "the entity stores nothing";

    // What the login screen does with it.
    KRLocalUserInfoUtils::setLocalUserInfo(reply);
    EXPECT_EQ(KRLocalUserInfoUtils::getLocalUserKey(), "dev-user-key-1001");
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());

    // Socket up: the login goes out at once, no lookup. With "NeedDisconnectServer" the
    // socket is closed and the server looked up again first.
    struct Case {
        bool needDisconnect;
        int lookups;
    };
    for (const Case k : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(k.needDisconnect);
        recorder.reports.clear();
        defaults::setValue("NeedDisconnectServer", k.needDisconnect);
        login.interfaceWithType(kLogin, {{"phone", kPhone}, {"pwd", "123456"}});
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_FALSE(recorder.reports[0].error) << recorder.reports[0].error.domain().toStdString();
        EXPECT_EQ(lookups(), k.lookups);
    }
}

TEST_F(LoginTest, FailuresBecomeErrorsAndNothingIsRetried) {
    struct Case {
        const char* name;
        QString pwd;
        reach::Status reach;
        int lookupFailures;
        bool deadSocketPort;
        QString error;
        int lookups;
        int logins;
        // The lookup names the live socket's port plus 2^32: an int cut from it would be
        // that port, the number itself names none.
        bool portPastAnInt = false;
    };
    const Case cases[] = {
        {"wrong password", "654321", reach::Unknown, 0, false, "202 账号或密码错误", 1, 1},
        {"empty password", "", reach::Unknown, 0, false, "202 账号或密码错误", 1, 1},
        {"no network", "123456", reach::NotReachable, 0, false, "2000 网络不可用", 0, 0},
        {"lookup fails twice", "123456", reach::ViaWiFi, 2, false, "2001 网络错误", 2, 0},
        {"socket never opens", "123456", reach::ViaWWAN, 0, true, "2001 连接超时", 1, 0},
        {"port past an int", "123456", reach::ViaWiFi, 0, true, "2001 连接超时", 1, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KRNetInstance::netInstance()->quenda()->disconnect();
        service->reset();
        recorder.reports.clear();
        reach::setStatus(k.reach);
        if (k.portPastAnInt) {
            service->control("POST", "lookup",
                             {{"fail", 0}, {"port", qint64(service->port()) + (qint64(1) << 32)}});
        } else {
            service->failLookups(k.lookupFailures, k.deadSocketPort ? krtest::closedPort() : 0);
        }
        KRInterface login(&recorder);
        login.interfaceWithType(kLogin, {{"phone", kPhone}, {"pwd", k.pwd}});
        if (k.deadSocketPort) {
            // The refused socket closes after the time-out is armed; that must not end the wait.
            int closings = 0;
            QObject watch;
            QObject::connect(KRNetInstance::netInstance(), &KRNetInstance::socketStatusChanged,
                             &watch, [&closings](qint64 status) { closings += status == 0; });
            ASSERT_TRUE(waitUntil([&closings] { return closings > 0; }, 10000));
            EXPECT_TRUE(recorder.reports.isEmpty()) << "waits for its time-out";
            clock->advance(5000);
        }
        ASSERT_TRUE(recorder.waitFor(1));
        ASSERT_EQ(recorder.reports.size(), 1);
        const KRError& error = recorder.reports[0].error;
        EXPECT_EQ(QStringLiteral("%1 %2").arg(error.code()).arg(error.domain()), k.error);
        EXPECT_EQ(lookups(), k.lookups);
        const QJsonArray logins = service->messagesOn("c.h.b_login");
        ASSERT_EQ(logins.size(), k.logins);
        if (k.pwd.isEmpty()) {
            const QJsonObject body = logins[0]["body"].toObject();
            EXPECT_EQ(body["phone"].toString(), kPhone);
            EXPECT_FALSE(body.contains("pwd") || body.contains("devId") || body.contains("devType"))
                << "the list ends at the missing digest";
        }
    }
}

// A close of the client's own making while the login waits for its socket, or for the server
// lookup that names it (the app going to the background sends stop, a logout, another
// attempt's fresh lookup) leaves no connection and no time-out to come: the login ends there
// as one the server cut off, once. A lookup answered afterwards connects nothing for it.
TEST_F(LoginTest, CloseWhileTheLoginWaitsForItsSocketEndsTheLogin) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    enum class Waiting { ForItsSocket, ForItsLookup };
    KRInterface closer(nullptr);
    std::shared_ptr<KRConnect> fresh;
    const Case cases[] = {
        {"stop", [&] { closer.interfaceWithType(kStop); }},
        {"logout", [&] { closer.interfaceWithType(kLogout); }},
        {"another attempt's fresh lookup",
         [&] {
             defaults::setValue("NeedDisconnectServer", true);
             fresh = KRConnect::connectWithDelegate(nullptr);
             fresh->connect();
             defaults::setValue("NeedDisconnectServer", false);
         }},
    };
    for (const Waiting waiting : {Waiting::ForItsSocket, Waiting::ForItsLookup}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            SCOPED_TRACE(waiting == Waiting::ForItsSocket ? "for its socket" : "for its lookup");
            // A socket host that accepts the connection and never answers the handshake.
            krtest::CannedHttpServer silent{QByteArray()};
            service->failLookups(0, silent.port());
            if (waiting == Waiting::ForItsLookup) {
                service->fault(30000, "wait", {{"count", 1}});
            }
            const int lookups = this->lookups();
            recorder.reports.clear();
            KRInterface login(&recorder);
            login.interfaceWithType(kLogin, {{"phone", kPhone}, {"pwd", "123456"}});
            // Where lookups made after the login's own send a connection.
            krtest::CannedHttpServer elsewhere{QByteArray()};
            if (waiting == Waiting::ForItsSocket) {
                ASSERT_TRUE(waitUntil([&] { return silent.requests() == 1; }, 10000));
            } else {
                ASSERT_TRUE(waitUntil([&] { return this->lookups() == lookups + 1; }));
                service->failLookups(0, elsewhere.port());
            }
            ASSERT_TRUE(recorder.reports.isEmpty()) << "still waiting";
            k.close();
            ASSERT_EQ(described(recorder), QStringList{"error 2002 服务器断开连接"});
            if (waiting == Waiting::ForItsLookup) {
                ASSERT_EQ(releaseAwaited(), 1);
                ASSERT_TRUE(waitUntil([] { return krtest::httpAnswersAwaited() == 0; }));
                // The late answer names the silent host: a connection it started would reach
                // it with its handshake, which is waited for.
                const auto* socket =
                    KRNetInstance::netInstance()->quenda()->findChild<sio::Client*>();
                ASSERT_NE(socket, nullptr);
                const auto handshakeToSilent = [&] {
                    const auto replies = socket->findChildren<QNetworkReply*>();
                    return std::any_of(replies.begin(), replies.end(), [&](QNetworkReply* r) {
                        return !r->isFinished() && r->url().port() == silent.port();
                    });
                };
                ASSERT_TRUE(
                    waitUntil([&] { return silent.requests() > 0 || !handshakeToSilent(); }));
                EXPECT_EQ(silent.requests(), 0) << "the late answer connected";
            }
            // The lookup of another attempt's close is in before the next case: on a busy
            // machine it would otherwise reach devservice once that case has set its lookups
            // up, and be the one held or counted there.
            ASSERT_TRUE(waitUntil([] { return krtest::httpAnswersAwaited() == 0; }));
            // Nothing more: neither the time-out of the attempt nor a later close is news.
            clock->advance(5000);
            KRNetInstance::netInstance()->quenda()->disconnect();
            ASSERT_TRUE(waitForSocket(false));
            EXPECT_EQ(recorder.reports.size(), 1);
            EXPECT_TRUE(service->messagesOn("c.h.b_login").isEmpty());
        }
    }
}

TEST_F(LoginTest, SecondLoginElsewhereKicksTheFirstOut) {
    KRInterface login(&recorder);
    login.interfaceWithType(kLogin, {{"phone", kPhone}, {"pwd", "123456"}});
    ASSERT_TRUE(recorder.waitFor(1));
    KRLocalUserInfoUtils::setLocalUserInfo(*recorder.reports[0].result);
    krtest::InterfaceRecorder kicks;
    KRInterface kick(&kicks);
    kick.interfaceWithType(kBindOtherLogin);

    // The same account on another device.
    Quenda elsewhere(nullptr);
    elsewhere.connectToHost(service->host(), service->port());
    ASSERT_TRUE(waitUntil([&] { return elsewhere.connected(); }, 10000));
    bool answered = false;
    elsewhere.requestWithRoute(
        "c.h.b_login",
        KRRequest::requestDicWithParam(
            {{"code", 3000}, {"ver", "1.0.0"}, {"phone", kPhone}, {"pwd", kPwdDigest}},
            KRRequest::SocketBody),
        [&answered](const QJsonValue&) { answered = true; });
    ASSERT_TRUE(kicks.waitFor(1));
    EXPECT_TRUE(answered || waitUntil([&answered] { return answered; }, 10000));
    EXPECT_TRUE(KRLocalUserInfoUtils::getLocalUserKey().isNull()) << "record removed";
    EXPECT_FALSE(kicks.reports[0].error);
    elsewhere.disconnect();
}

TEST_F(LoginTest, LogoutAndStopCloseTheSocketAndReportAtOnce) {
    struct Case {
        const char* name;
        int type;
        bool recordKept;
    };
    const Case cases[] = {{"logout", kLogout, false}, {"stop", kStop, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        storeRecord();
        KRLocalUserInfoUtils::updateUserAutoLogin(false);  // as the app does before stopping
        Quenda* socket = KRNetInstance::netInstance()->quenda();
        socket->connectToHost(service->host(), service->port());
        ASSERT_TRUE(waitForSocket(true));
        KRInterface facade(&recorder);
        recorder.reports.clear();
        facade.interfaceWithType(k.type);
        ASSERT_EQ(recorder.reports.size(), 1) << "before returning";
        EXPECT_EQ(recorder.reports[0].result, QJsonObject());
        EXPECT_FALSE(socketConnected());
        EXPECT_EQ(!KRLocalUserInfoUtils::getLocalUserKey().isNull(), k.recordKept);
        // Again with the socket already closed: the same answer.
        facade.interfaceWithType(k.type);
        ASSERT_EQ(recorder.reports.size(), 2);
        EXPECT_EQ(recorder.reports[1].result, QJsonObject());
    }
    EXPECT_TRUE(service->messages().isEmpty()) << "no server call";
}

}  // namespace

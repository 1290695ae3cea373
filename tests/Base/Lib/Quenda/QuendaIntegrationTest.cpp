/*
 * Runs Quenda over a live socket.io connection to devservice and checks framing, replies, pushes,
 * batches, faulty answers, heartbeats and disconnections. A test connects through connectNow,
 * sends requests or binds routes, and makes the service answer, push, misbehave or drop the
 * connection. Two logs collect the outcome: calls holds what the handlers received, and
 * owner.events what the delegate was told. Messages arrive asynchronously, so tests wait for a log
 * to fill before comparing it. The service outlives a single test, which is why each one has to
 * leave it without connections.
 */
#include "Base/Lib/Quenda/Quenda.h"
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "JsonText.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonDocument>

namespace {

// Delegate that writes connection changes down as text. A disconnection without an error gives
// "disconnect"; one with an error adds its domain, as in "disconnect sio.server".
class Owner : public QObject, public QuendaDelegate {
public:
    void QuendaDidConnect(Quenda*) override { events.append("connect"); }
    void QuendaDidDisconnect(Quenda*, const sio::Error& error) override {
        events.append(error.isNull() ? "disconnect" : "disconnect " + error.domain);
    }
    void QuendaDidReceiveMessage(Quenda*, const QJsonValue&) override { ++messages; }
    QStringList events;
    int messages = 0;
};

// The real route client over the real socket.io client, against devservice.
class QuendaIntegrationTest : public krtest::DevServiceTest {
protected:
    void SetUp() override {
        DevServiceTest::SetUp();
        // A fatal assertion in the base set-up returns from that function only, so control comes
        // back here and the failure has to be checked.
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        service->setBare(true);  // bare bodies: the framing is under test here
    }
    // The next test counts the service's connections: this one's must be gone first.
    void TearDown() override {
        quenda.disconnect();
        EXPECT_TRUE(krtest::waitUntil([] { return service->connectionCount() == 0; }));
    }
    bool connectNow() {
        // Some tests connect more than once. Waiting for the count to pass its earlier value keeps
        // an old "connect" event from being taken for the new one.
        const qsizetype before = owner.events.count("connect");
        quenda.connectToHost(service->host(), service->port());
        return krtest::waitUntil([&] { return owner.events.count("connect") > before; }, 10000);
    }
    // Sends a request whose reply is recorded under name.
    void request(const QString& name, const QJsonObject& params,
                 const QString& route = QStringLiteral("c.h.r")) {
        quenda.requestWithRoute(route, params, [this, name](const QJsonValue& body) {
            calls.append(name + " " + krtest::jsonText(body));
        });
    }
    void bind(const QString& route, const QString& name) {
        quenda.onRoute(route, [this, name](const QJsonObject& message) {
            calls.append(name + " " + krtest::jsonText(message.value("body")));
        });
    }
    // Returns as soon as enough calls are in and does not wait for surplus ones; the exact
    // comparison is left to the test.
    bool waitForCalls(qsizetype count) {
        return krtest::waitUntil([&] { return calls.size() >= count; });
    }

    // Must stay declared before quenda: members are destroyed in reverse order, so the client goes
    // while the delegate it points to still exists.
    Owner owner;
    Quenda quenda{&owner};
    QStringList calls;
};

// Keys are in sorted order, as jsonText writes them, so this can be compared as plain text.
const QString kOk = R"({"code":200,"msg":""})";

TEST_F(QuendaIntegrationTest, RequestsAreFramedAsTheServiceReadsThemAndAnswered) {
    ASSERT_TRUE(connectNow());
    request("first", {{"code", 3102}, {"ver", "1.0.0"}, {"name", "张三"}});
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(calls, QStringList{"first " + kOk});

    quenda.notifyWithRoute("c.h.r", {{"code", 3009}});
    request("login", {{"code", 3000}}, "c.h.b_login");
    request("auto", {{"code", 3006}}, "c.h.b_auto_login");
    // Going up to 256 takes the id past what one header character holds, so the second lowest one
    // is used as well.
    for (int i = 4; i <= 256; ++i) {
        request(QString::number(i), {{"code", 3100}, {"n", i}});
    }
    ASSERT_TRUE(waitForCalls(256));

    const QJsonArray received = service->messages();
    // 256 requests and one notify. The notify sits at index 1 and takes no id, so from there on
    // request n is found at index n, and request 256 at index 256.
    ASSERT_EQ(received.size(), 257);
    struct Case {
        int index;
        const char* kind;
        int id;
        const char* route;
        QJsonObject body;
    } cases[] = {
        {0, "request", 1, "c.h.r", {{"code", 3102}, {"ver", "1.0.0"}, {"name", "张三"}}},
        {1, "notify", 0, "c.h.r", {{"code", 3009}}},
        {2, "request", 2, "c.h.b_login", {{"code", 3000}}},
        {3, "request", 3, "c.h.b_auto_login", {{"code", 3006}}},
        {256, "request", 256, "c.h.r", {{"code", 3100}, {"n", 256}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const QJsonObject m = received[c.index].toObject();
        EXPECT_EQ(m["kind"].toString(), c.kind);
        EXPECT_EQ(m["id"].toInt(), c.id);
        EXPECT_EQ(m["route"].toString(), c.route);
        EXPECT_EQ(m["body"].toObject(), c.body);
    }
    // Every request got its own reply; the notify got none.
    EXPECT_EQ(calls.count("256 " + kOk), 1);
    EXPECT_EQ(calls.size(), 256);
}

TEST_F(QuendaIntegrationTest, PushOnARouteBoundTwiceReachesBothHandlersInOrder) {
    // The routes are bound before connecting, so the handlers are in place when the push arrives.
    bind("c.h.b_bind_order", "first");
    bind("c.h.b_bind_order", "second");
    bind("onKick", "kick");
    ASSERT_TRUE(connectNow());
    EXPECT_EQ(service->pushRoute("c.h.b_bind_order", {{"orList", QJsonArray{}}}), 1);
    ASSERT_TRUE(waitForCalls(2));
    EXPECT_EQ(calls, (QStringList{R"(first {"orList":[]})", R"(second {"orList":[]})"}));
}

TEST_F(QuendaIntegrationTest, BatchIsHandledInOrder) {
    bind("onKick", "push");
    ASSERT_TRUE(connectNow());
    // The reply to code 3001 travels in one batch, with a push before it, and a bare string and
    // another push after it. The string is not a message and must leave no trace in calls.
    service->fault(
        3001, "batch",
        {{"before", QJsonArray{QJsonObject{{"route", "onKick"}, {"body", 1}}}},
         {"after", QJsonArray{"skipped", QJsonObject{{"route", "onKick"}, {"body", 2}}}}});
    request("reply", {{"code", 3001}});
    ASSERT_TRUE(waitForCalls(3));
    EXPECT_EQ(calls, (QStringList{"push 1", "reply " + kOk, "push 2"}));
}

TEST_F(QuendaIntegrationTest, NullsAreReplacedAtTheTopLevelOnly) {
    ASSERT_TRUE(connectNow());
    service->fault(3003, "body",
                   {{"body", QJsonDocument::fromJson(
                                 R"({"code":200,"msg":null,"b":{"c":null},"d":[null],"e":5})")
                                 .object()}});
    request("reply", {{"code", 3003}});
    ASSERT_TRUE(waitForCalls(1));
    // Only msg, a direct member of the body, turns into empty text; the nulls inside b and d stay.
    EXPECT_EQ(calls, QStringList{R"(reply {"b":{"c":null},"code":200,"d":[null],"e":5,"msg":""})"});
}

TEST_F(QuendaIntegrationTest, FaultyRepliesEndTheWaitAtMostOnce) {
    // The fault mode, what the faulty request's handler should record, and whether the client
    // should log a message that is not JSON.
    struct Case {
        const char* mode;
        QStringList seen;  // before the next request's normal reply
        bool logged;
    } cases[] = {
        {"no-reply", {}, false},
        {"no-body", {"faulty <none>"}, false},
        {"non-object-body", {R"(faulty "text")"}, false},
        {"duplicate", {"faulty " + kOk}, false},
        {"non-json", {}, true},
    };
    ASSERT_TRUE(connectNow());
    int code = 3010;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        console::Capture log;
        calls.clear();
        // The code goes up before use, so the cases run on 3011 to 3015 and a fault set for one
        // cannot hit the request of another.
        service->fault(++code, c.mode);
        request("faulty", {{"code", code}});
        // The service answers in order: once the next reply is in, the faulty one is too.
        request("next", {{"code", 3000}});
        ASSERT_TRUE(krtest::waitUntil([&] { return calls.contains("next " + kOk); }));
        // With the marker reply taken out, what is left belongs to the faulty request; a duplicate
        // handled twice would show as two entries.
        calls.removeAll("next " + kOk);
        EXPECT_EQ(calls, c.seen);
        EXPECT_EQ(log.contains("Quenda: ignored a message that is not JSON"), c.logged);
        EXPECT_TRUE(quenda.connected());
    }
    // A single connect event means that none of the faults cost the connection.
    EXPECT_EQ(owner.events, QStringList{"connect"});
}

TEST_F(QuendaIntegrationTest, HandlerWaitingAcrossAReconnectStillGetsItsReply) {
    ASSERT_TRUE(connectNow());
    service->fault(3050, "no-reply");
    request("late", {{"code", 3050}});
    // The request has to reach the service before the drop, or it could be lost with the
    // connection and leave no id to read below.
    ASSERT_TRUE(krtest::waitUntil([&] { return service->messagesOn("c.h.r").size() == 1; }));
    const int id = service->messagesOn("c.h.r").at(0).toObject().value("id").toInt();
    EXPECT_EQ(service->drop(), 1);
    ASSERT_TRUE(krtest::waitUntil([&] { return !quenda.connected(); }));
    ASSERT_TRUE(connectNow());
    // Sends the missing reply by hand over the new connection, under the old id. The handler is
    // found by id alone, so it must have survived the disconnection.
    service->push(
        QJsonObject{{"id", id}, {"body", QJsonObject{{"code", 200}, {"x", QJsonValue()}}}});
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(calls, QStringList{R"(late {"code":200,"x":""})"});
}

TEST_F(QuendaIntegrationTest, HeartbeatsKeepTheConnectionAlivePastTheServersTimeOut) {
    // The service asks for a heartbeat every quarter second and drops a client that leaves
    // one unanswered for two seconds; the push comes three seconds after connecting and still
    // finds the connection. The client's own time-out, from the same offer, runs on the manual
    // clock, so a slow machine cannot fire it.
    clk::ManualClockScope clock;
    service->setHeartbeat(2, 0.25);
    bind("onKick", "alive");
    ASSERT_TRUE(connectNow());
    service->push(QJsonObject{{"route", "onKick"}, {"body", 1}}, 3000);
    // A lost connection ends the wait as well, so a failure shows at once instead of running into
    // the time limit.
    ASSERT_TRUE(krtest::waitUntil([&] { return !calls.isEmpty() || !quenda.connected(); }, 10000));
    EXPECT_EQ(calls, QStringList{"alive 1"});
    EXPECT_EQ(owner.events, QStringList{"connect"});
}

TEST_F(QuendaIntegrationTest, ServerSideDropIsReportedAsOneDisconnection) {
    struct Case {
        const char* name;
        bool hard;
        const char* reported;
    } cases[] = {{"goodbye packet", false, "disconnect sio.server"},
                 {"cut connection", true, "disconnect sio.transport"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one owner; clearing its events lets each round expect exactly one
        // connect and one disconnection.
        owner.events.clear();
        ASSERT_TRUE(connectNow());
        // A soft drop is reported under the server's domain, a hard one under the transport's.
        EXPECT_EQ(service->drop(c.hard), 1);
        ASSERT_TRUE(krtest::waitUntil([&] { return owner.events.size() >= 2; }));
        EXPECT_FALSE(quenda.connected());
        // Whatever else the socket reports later is not a second disconnection.
        ASSERT_TRUE(krtest::waitUntil([&] { return service->connectionCount() == 0; }));
        EXPECT_EQ(owner.events, (QStringList{"connect", c.reported}));
    }
}

TEST_F(QuendaIntegrationTest, DisconnectIsReportedBeforeItReturns) {
    ASSERT_TRUE(connectNow());
    int called = 0;
    quenda.disconnectWithCallback([&](Quenda* client) {
        EXPECT_EQ(client, &quenda);
        ++called;
    });
    // There is no wait before this check: both the callback and the delegate must have been called
    // inside disconnectWithCallback. The event carries no domain, because a disconnection the
    // client asks for is not an error.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(owner.events, (QStringList{"connect", "disconnect"}));
    quenda.disconnect();  // not connected: nothing to report
    EXPECT_EQ(owner.events.size(), 2);
}

}  // namespace

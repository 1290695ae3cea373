/*
 * Posts JSON through http::Client to a development service and to canned servers, and checks what
 * reaches the handler. postJson returns before the handler runs, so the tests record each call in
 * an Outcome and run the event loop, or the manual clock for time-outs, until its count rises.
 * They then check the reply or the error's domain and code, and that no second call follows.
 */
#include "CannedHttpServer.h"
#include "Clock/ManualClock.h"
#include "DevServiceTest.h"
#include "Http/Client.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Calls are counted rather than flagged, so that a handler run twice is noticed.
struct Outcome {
    int calls = 0;
    QJsonValue reply;
    http::Error error;
};

// The handler keeps a reference, so the Outcome has to outlive any request that may still answer.
http::Client::JsonHandler recordInto(Outcome& outcome) {
    return [&outcome](const QJsonValue& reply, const http::Error& error) {
        ++outcome.calls;
        outcome.reply = reply;
        outcome.error = error;
    };
}

class HttpClientTest : public krtest::DevServiceTest {
protected:
    void SetUp() override {
        DevServiceTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so control still
        // arrives here and service may not be usable.
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        service->setBare(true);  // bare bodies: the transport is under test here
    }
    QUrl serviceUrl(const QString& path) const {
        return QUrl(
            QStringLiteral("http://%1:%2/%3").arg(service->host()).arg(service->port()).arg(path));
    }

    http::Client client;
};

TEST_F(HttpClientTest, ServerLookupAnswersTheServicesOwnSocketAddress) {
    Outcome outcome;
    client.postJson(serviceUrl("actions/b_find_server"), {{"code", 30000}, {"ver", "1.0.0"}},
                    nullptr, recordInto(outcome));
    EXPECT_EQ(outcome.calls, 0);  // never inside the call
    ASSERT_TRUE(krtest::waitUntil([&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.error.isNull());
    const QJsonObject reply = outcome.reply.toObject();
    EXPECT_EQ(reply["code"].toInt(), 200);
    EXPECT_EQ(reply["host"].toString(), "127.0.0.1");
    EXPECT_EQ(reply["port"].toInt(), service->port());
    // The service saw the JSON body as sent.
    const QJsonObject seen = service->messages().last().toObject();
    EXPECT_EQ(seen["route"].toString(), "actions/b_find_server");
    EXPECT_EQ(seen["body"].toObject(), (QJsonObject{{"code", 30000}, {"ver", "1.0.0"}}));
}

TEST_F(HttpClientTest, FailuresArriveOnceAsTheTransportsOwnDomain) {
    // A port nobody listens on, for the refused connection in the table below.
    const int closedPort = krtest::closedPort();
    // A row fills either canned or url. A code of -1 means that the number is not compared, just
    // the domain.
    struct Case {
        const char* name;
        QByteArray canned;  // empty: the address below is used as it is
        QString url;
        QString domain;
        int code;
    } cases[] = {
        {"unknown action", {}, serviceUrl("actions/b_nothing").toString(), "http.status", 404},
        {"server error", krtest::CannedHttpServer::response(500, "{}"), {}, "http.status", 500},
        {"not JSON", krtest::CannedHttpServer::response(200, "<html>"), {}, "http.json", -1},
        {"empty reply", krtest::CannedHttpServer::response(200, ""), {}, "http.json", -1},
        {"refused",
         {},
         QStringLiteral("http://127.0.0.1:%1/actions/x").arg(closedPort),
         "http.transport",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server is made for each row, but rows with their own url do not contact it. The "-"
        // stands in for an empty array, which would mean a server that never answers.
        krtest::CannedHttpServer canned(c.canned.isEmpty() ? QByteArray("-") : c.canned);
        const QUrl url =
            c.canned.isEmpty()
                ? QUrl(c.url)
                : QUrl(QStringLiteral("http://127.0.0.1:%1/actions/x").arg(canned.port()));
        Outcome outcome;
        client.postJson(url, {{"code", 30001}}, nullptr, recordInto(outcome));
        ASSERT_TRUE(krtest::waitUntil([&] { return outcome.calls > 0; }));
        EXPECT_EQ(outcome.error.domain, c.domain);
        if (c.code >= 0) {
            EXPECT_EQ(outcome.error.code, c.code);
        }
        EXPECT_FALSE(outcome.error.message.isEmpty());
        EXPECT_TRUE(outcome.reply.isUndefined() || outcome.reply.isNull());
        // Gives a second call that is already queued the chance to arrive before the count is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(outcome.calls, 1);
    }
}

TEST_F(HttpClientTest, HungServerIsCutOffAtTheTimeOut) {
    // In force before the request is posted, so that its time-out runs on the manual clock.
    clk::ManualClockScope clock;
    krtest::CannedHttpServer hung{QByteArray()};
    client.setTimeoutMs(20000);
    Outcome outcome;
    client.postJson(QUrl(QStringLiteral("http://127.0.0.1:%1/actions/x").arg(hung.port())), {},
                    nullptr, recordInto(outcome));
    // The request must have reached the server, which takes real time, before the manual clock
    // moves.
    ASSERT_TRUE(krtest::waitUntil([&] { return hung.requests() == 1; }));
    clock->advance(19999);
    EXPECT_EQ(outcome.calls, 0);
    clock->advance(1);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error.domain, "http.timeout");
    // Three more time-out lengths pass; neither a timer still running nor the aborted request may
    // call the handler again.
    clock->advance(60000);
    QCoreApplication::processEvents();
    EXPECT_EQ(outcome.calls, 1);

    // Cut off again and again, the hung server still hears every request after: none of the
    // network library's few connections to it stays taken by a request given up.
    for (int sent = 2; sent <= 8; ++sent) {
        SCOPED_TRACE(sent);
        Outcome again;
        client.postJson(QUrl(QStringLiteral("http://127.0.0.1:%1/actions/x").arg(hung.port())), {},
                        nullptr, recordInto(again));
        ASSERT_TRUE(krtest::waitUntil([&] { return hung.requests() == sent; }))
            << "the hung server never heard request " << sent << ": it heard " << hung.requests();
        // Each request is posted at the current manual time and gets the full 20000 from there,
        // not what was left of an earlier one.
        clock->advance(20000);
        EXPECT_EQ(again.calls, 1);
        EXPECT_EQ(again.error.domain, "http.timeout");
    }
}

TEST_F(HttpClientTest, OutcomeForADestroyedContextGoesNowhere) {
    Outcome outcome;
    auto* context = new QObject();
    client.postJson(serviceUrl("actions/b_find_server"), {}, context, recordInto(outcome));
    // Deleted before the event loop has run, so the request is still open when its context goes.
    delete context;
    Outcome later;
    // An absent call cannot be waited for. A second request to the same service gives the wait an
    // end, and the first one time to answer.
    client.postJson(serviceUrl("actions/b_find_server"), {}, nullptr, recordInto(later));
    ASSERT_TRUE(krtest::waitUntil([&] { return later.calls > 0; }));
    EXPECT_EQ(outcome.calls, 0);
}

}  // namespace

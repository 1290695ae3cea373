/*
 * Checks the process-wide network object through what its users see: the shared clients, the
 * socket status and the HTTP time limit. The tests all use one KRNetInstance, so connection state
 * carries over between them, and the first expects status 0, before anything here has connected.
 * Socket changes come from a local DevService and are collected by StatusLog, while the HTTP limit
 * runs on a manual clock.
 */
#include "CannedHttpServer.h"
#include "Clock/ManualClock.h"
#include "DevService.h"
#include "Network/KRNetInstance.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every notification of the shared status, in order.
struct StatusLog {
    // The lambda captures this and the network object outlives the log, so the destructor must
    // disconnect, or a later status change would append to a destroyed list.
    StatusLog() {
        connection =
            QObject::connect(KRNetInstance::netInstance(), &KRNetInstance::socketStatusChanged,
                             [this](qint64 status) { seen.append(status); });
    }
    ~StatusLog() { QObject::disconnect(connection); }
    QList<qint64> seen;
    QMetaObject::Connection connection;
};

TEST(KRNetInstanceTest, OneInstanceHoldsBothClients) {
    KRNetInstance* net = KRNetInstance::netInstance();
    EXPECT_EQ(KRNetInstance::netInstance(), net);
    ASSERT_NE(net->quenda(), nullptr);
    ASSERT_NE(net->requestManager(), nullptr);
    EXPECT_EQ(KRNetInstance::netInstance()->quenda(), net->quenda());
    EXPECT_EQ(net->socketStatus(), 0);
}

TEST(KRNetInstanceTest, SocketStatusFollowsTheConnectionAndReportsEveryAssignment) {
    krtest::DevService service;
    ASSERT_TRUE(service.start());
    KRNetInstance* net = KRNetInstance::netInstance();
    StatusLog log;
    net->quenda()->connectToHost(service.host(), service.port());
    ASSERT_TRUE(krtest::waitUntil([&] { return !log.seen.isEmpty(); }, 10000));
    EXPECT_EQ(log.seen, QList<qint64>{1});
    EXPECT_EQ(net->socketStatus(), 1);

    // Closing reports 0 before it returns; a server-side drop after a reconnection too.
    net->quenda()->disconnect();
    // No wait here on purpose: the 0 must already be in the log when disconnect() returns.
    EXPECT_EQ(log.seen, (QList<qint64>{1, 0}));
    net->quenda()->connectToHost(service.host(), service.port());
    ASSERT_TRUE(krtest::waitUntil([&] { return log.seen.size() == 3; }, 10000));
    service.drop(true);
    ASSERT_TRUE(krtest::waitUntil([&] { return log.seen.size() == 4; }));
    EXPECT_EQ(log.seen, (QList<qint64>{1, 0, 1, 0}));

    // Two disconnection reports in a row notify twice, both with 0.
    net->QuendaDidDisconnect(net->quenda(), {});
    net->QuendaDidDisconnect(net->quenda(), {});
    EXPECT_EQ(log.seen, (QList<qint64>{1, 0, 1, 0, 0, 0}));
}

TEST(KRNetInstanceTest, HttpActionsAreCutOffAfterTwentySeconds) {
    clk::ManualClockScope clock;
    krtest::CannedHttpServer hung{QByteArray()};
    int calls = 0;
    http::Error error;
    KRNetInstance::netInstance()->requestManager()->postJson(
        QUrl(QStringLiteral("http://127.0.0.1:%1/actions/b_find_server").arg(hung.port())), {},
        nullptr, [&](const QJsonValue&, const http::Error& e) {
            ++calls;
            error = e;
        });
    ASSERT_TRUE(krtest::waitUntil([&] { return hung.requests() == 1; }));
    // The two steps pin the limit to the millisecond: nothing at 19999, one callback at 20000. The
    // result is read straight after advance(), so the callback must run inside it.
    clock->advance(19999);
    EXPECT_EQ(calls, 0);
    clock->advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error.domain, "http.timeout");
}

}  // namespace

#include "CannedHttpServer.h"
#include "ConnectTest.h"
#include "Network/KRInterface.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLoginType = 0x01;

class LoginRetryTest : public krtest::ConnectTest {
protected:
    void logIn(KRInterface& login) {
        login.interfaceWithType(kLoginType, {{"phone", "13800000000"}, {"pwd", "123456"}});
    }
    krtest::InterfaceRecorder recorder;
};

TEST_F(LoginRetryTest, RetryAfterASilentSocketHostSucceedsAtOnceOnAHealthyOne) {
    // A socket host that accepts the connection and never answers the handshake.
    krtest::CannedHttpServer silent{QByteArray()};
    service->failLookups(0, silent.port());
    KRInterface login(&recorder);
    logIn(login);
    ASSERT_TRUE(krtest::waitUntil([&] { return silent.requests() == 1; }, 10000));
    clock->advance(5000);
    ASSERT_EQ(described(recorder), QStringList{"error 2001 连接超时"});

    // The lookup names the healthy host again, and the courier tries once more at once: no
    // time passes, so nothing may wait for the silent host's attempt to run out.
    service->failLookups(0, service->port());
    recorder.reports.clear();
    logIn(login);
    ASSERT_TRUE(recorder.waitFor(1));
    ASSERT_FALSE(recorder.reports[0].error) << recorder.reports[0].error.domain().toStdString();
    EXPECT_EQ(recorder.reports[0].result->value("userKey").toString(), "dev-user-key-1001");
    EXPECT_EQ(service->messagesOn("c.h.b_login").size(), 1);
}

}  // namespace

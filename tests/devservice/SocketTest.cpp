#include "SocketTest.h"

#include "Network/KRServiceConstants.h"
#include "Network/KRSignature.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace devservicesocket {

void SocketTest::SetUp() {
    DevServiceTest::SetUp();
    quenda.connectToHost(service->host(), service->port());
    ASSERT_TRUE(krtest::waitUntil([&] { return quenda.connected(); }, 10000));
}

void SocketTest::TearDown() {
    quenda.disconnect();
}

std::optional<QJsonValue> SocketTest::signedRequest(const QString& route, QJsonObject body) {
    body["sign"] = KRSignature::signWithRequsetDic(body, KRDefaultSignKey());
    std::optional<QJsonValue> reply;
    quenda.requestWithRoute(route, body, [&](const QJsonValue& value) { reply = value; });
    krtest::waitUntil([&] { return reply.has_value() || !service->isRunning(); });
    return reply;
}

}  // namespace devservicesocket

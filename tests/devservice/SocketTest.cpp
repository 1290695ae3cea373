/*
 * Gives the socket tests a connected client whose asynchronous replies come back as plain return
 * values. Each request is signed, sent through Quenda and waited for, and login is just one such
 * request. The client is created only after the base set-up has succeeded, because it needs the
 * service's host and port.
 */
#include "SocketTest.h"

#include "JsonText.h"
#include "Network/KREncryption.h"
#include "Network/KRServiceConstants.h"
#include "Network/KRSignature.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace devservicesocket {

Client::Client(krtest::DevService* service) : service_(service) {
    quenda_.connectToHost(service->host(), service->port());
    EXPECT_TRUE(krtest::waitUntil([&] { return quenda_.connected(); }, 10000));
}

Client::~Client() {
    quenda_.disconnect();
}

std::optional<QJsonValue> Client::signedRequest(const QString& route, QJsonObject body) {
    // The right side is evaluated first, so the signature covers the body without its "sign" key.
    // The body is a copy, and the caller's object stays unsigned.
    body["sign"] = KRSignature::signWithRequsetDic(body, KRDefaultSignKey());
    std::optional<QJsonValue> reply;
    quenda_.requestWithRoute(route, body, [&](const QJsonValue& value) { reply = value; });
    // A service that stops ends the wait early and passes this check with an empty reply;
    // request() then reports the failure.
    EXPECT_TRUE(krtest::waitUntil([&] { return reply.has_value() || !service_->isRunning(); }))
        << "no reply on " << route.toStdString();
    return reply;
}

QJsonObject Client::request(const QString& route, const QJsonObject& body) {
    const std::optional<QJsonValue> reply = signedRequest(route, body);
    EXPECT_TRUE(reply.has_value()) << route.toStdString();
    // Without a reply this is an empty object, so callers can go on reading default values from
    // it.
    return reply.value_or(QJsonValue()).toObject();
}

void Client::logIn(const QString& phone) {
    const QJsonObject reply =
        request("c.h.b_login", {{"code", 3000},
                                {"ver", "1.0.0"},
                                {"phone", phone},
                                {"pwd", KREncryption::stringWithMD5EncryptionString("123456")}});
    ASSERT_EQ(reply.value("code").toInt(), 200) << krtest::jsonText(reply).toStdString();
}

void SocketTest::SetUp() {
    DevServiceTest::SetUp();
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    client = std::make_unique<Client>(service);
}

void SocketTest::TearDown() {
    client.reset();
}

}  // namespace devservicesocket

/*
 * Sends account operations through the facade and compares the body that reached the service with
 * the expected one. The cases show how an operation and its parameters choose the route and the
 * code, and whose value wins when caller and client both supply a key. The last part carries a
 * real captcha from its request through to its check. Bodies are compared as JSON texts after the
 * fields that vary from call to call have been removed.
 */
#include "ChainTest.h"
#include "JsonText.h"
#include "Network/KREncryption.h"
#include "Network/KRInterface.h"
#include "Store/HDeviceIdentifier.h"

#include <gtest/gtest.h>

namespace {

using krtest::jsonText;

class AccountActionsTest : public krtest::ChainTest {
protected:
    // The body the service received for one call, without "time" and "sign". Whether the
    // service accepts what it carries (a captcha it never sent, say) is not asked here.
    QJsonObject sendAndRead(int type, const QJsonObject& param, QString* route = nullptr) {
        // Service log and recorder both start empty, so the first message and the first report
        // belong to this call.
        service->reset();
        recorder.reports.clear();
        KRInterface facade(&recorder);
        facade.interfaceWithType(type, param);
        EXPECT_TRUE(recorder.waitFor(1));
        const QJsonArray all = received();
        EXPECT_EQ(all.size(), 1);
        EXPECT_NE(all[0]["sign"].toString(), "bad");
        if (route) {
            *route = all[0]["route"].toString();
        }
        QJsonObject body = all[0]["body"].toObject();
        // The position is left out along with the time and the signature, so the expected bodies
        // need not know it.
        for (const char* key : {"time", "sign", "lon", "lat"}) {
            body.remove(key);
        }
        return body;
    }
};

TEST_F(AccountActionsTest, CaptchaKindsOneAndTwoGoOverHttpTheOthersOverTheSocket) {
    const QString devId = HDeviceIdentifier::deviceIdentifier();
    // Kinds 3 to 6 go over the socket with the kind less two as type: 5 is sent as 3, and the text
    // "5" is read as the number. Kinds 1 and 2 go over HTTP as they are, and 0, 7 or a missing
    // kind is sent there as 1. A check, operation 0x03, picks its route by the same kind but does
    // not send a type.
    struct Case {
        int operation;
        QJsonValue kind;
        const char* route;
        QJsonObject body;
    } cases[] = {
        {0x02, 1, "actions/b_send_captcha", {{"code", 30001}, {"type", 1}}},
        {0x02, 2, "actions/b_send_captcha", {{"code", 30001}, {"type", 2}}},
        {0x02, 3, "c.h.r", {{"code", 1002}, {"type", 1}}},
        {0x02, 4, "c.h.r", {{"code", 1002}, {"type", 2}}},
        {0x02, 5, "c.h.r", {{"code", 1002}, {"type", 3}}},
        {0x02, 6, "c.h.r", {{"code", 1002}, {"type", 4}}},
        {0x02, 0, "actions/b_send_captcha", {{"code", 30001}, {"type", 1}}},
        {0x02, 7, "actions/b_send_captcha", {{"code", 30001}, {"type", 1}}},
        {0x02, QJsonValue::Undefined, "actions/b_send_captcha", {{"code", 30001}, {"type", 1}}},
        {0x02, "5", "c.h.r", {{"code", 1002}, {"type", 3}}},
        {0x03, 2, "actions/b_auth_captcha", {{"code", 30002}, {"captcha", "1234"}}},
        {0x03, 6, "c.h.r", {{"code", 3003}, {"captcha", "1234"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(jsonText(c.kind).toStdString() + " via " + c.route);
        QJsonObject param{{"phone", "13800000000"}, {"captcha", "1234"}};
        if (!c.kind.isUndefined()) {
            param["type"] = c.kind;
        }
        QString route;
        const QJsonObject body = sendAndRead(c.operation, param, &route);
        // The table holds what differs between the cases; the three fields common to them are
        // added here.
        QJsonObject expected = c.body;
        expected["phone"] = "13800000000";
        expected["devId"] = devId;
        expected["ver"] = "1.0.0";
        EXPECT_EQ(route, c.route);
        EXPECT_EQ(jsonText(body), jsonText(expected));
    }
}

TEST_F(AccountActionsTest, RegistrationResetAndVersionBuildTheirOwnBodies) {
    const QString devId = HDeviceIdentifier::deviceIdentifier();
    const QString digest = KREncryption::stringWithMD5EncryptionString("n3w-pass");
    // Registration keeps the caller's code and ver and adds the devId, while the version check
    // overwrites both and keeps the rest. The reset takes phone, pwd, captcha, capSign and devId
    // in that order and stops at the first one that is missing or empty. An empty pwd thus leaves
    // just the phone, and a missing capSign also costs the devId. Keys outside the list, such as
    // "x", are not sent.
    struct Case {
        const char* name;
        int operation;
        QJsonObject param;
        QJsonObject body;
    } cases[] = {
        {"registration: the caller's keys win",
         0x04,
         {{"phone", "138"}, {"code", 1}, {"ver", "9"}},
         {{"phone", "138"}, {"code", 1}, {"ver", "9"}, {"devId", devId}}},
        {"new version: the entity's keys win",
         0x69,
         {{"code", 1}, {"ver", "9"}, {"app", "ios"}},
         {{"code", 10005}, {"ver", "1.0.0"}, {"app", "ios"}}},
        {"reset: the whole list, password digested",
         0x05,
         {{"phone", "138"}, {"pwd", "n3w-pass"}, {"captcha", "12"}, {"capSign", "cs"}, {"x", 1}},
         {{"code", 30004},
          {"ver", "1.0.0"},
          {"phone", "138"},
          {"pwd", digest},
          {"captcha", "12"},
          {"capSign", "cs"},
          {"devId", devId}}},
        {"reset: an empty password ends the list",
         0x05,
         {{"phone", "138"}, {"pwd", ""}, {"captcha", "12"}, {"capSign", "cs"}},
         {{"code", 30004}, {"ver", "1.0.0"}, {"phone", "138"}}},
        {"reset: no capSign, no devId",
         0x05,
         {{"phone", "138"}, {"pwd", "n3w-pass"}, {"captcha", "12"}},
         {{"code", 30004}, {"ver", "1.0.0"}, {"phone", "138"}, {"pwd", digest}, {"captcha", "12"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonText(sendAndRead(c.operation, c.param)), jsonText(c.body));
    }
    // A successful check is passed on whole: the reset sends its "capSign" on.
    sendAndRead(0x02, {{"phone", "138"}, {"type", 2}});
    // Asks the service for the code it issued to this phone, so that the check below can succeed.
    const QString code =
        service
            ->control("GET", "captchas")[QStringLiteral("captchas")][QStringLiteral("138")]
                                        [QStringLiteral("code")]
            .toString();
    // The captcha request has left its own report here, which would satisfy the wait for the check
    // at once.
    recorder.reports.clear();
    KRInterface facade(&recorder);
    // Sent directly and not through sendAndRead(), which would reset the service between the
    // captcha and its check.
    facade.interfaceWithType(0x03, {{"phone", "138"}, {"captcha", code}, {"type", 2}});
    ASSERT_TRUE(recorder.waitFor(1));
    // Stops the test if the check was answered with an error, since the next line reads the
    // result.
    ASSERT_TRUE(recorder.reports[0].result);
    EXPECT_FALSE(recorder.reports[0].result->value("capSign").toString().isEmpty());
}

}  // namespace

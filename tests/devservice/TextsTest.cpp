/*
 * Exercises sending texts through devservice: who may send, which number lists and contents are
 * accepted, and how scripted refusals take the place of the usual handling. Each send goes over
 * the socket, while the control interface both queues the refusals and lists the texts that were
 * kept. That second route lets a test tell a reply that merely reports success from a text that
 * was really recorded.
 */
#include "QtPrinters.h"
#include "SocketTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

namespace devservicetexts {

// Pads the index to four digits, so index 7 gives "13800000007" and each number has 11 digits for
// counts up to 10000. The list always starts at "13800000000".
QJsonArray numbers(int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QStringLiteral("1380000%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    return list;
}

// Texts to recipients as devservice takes them: operation 3037 in version "1.0.1" from a
// courier logged in on the socket.
class TextsTest : public devservicesocket::SocketTest {
protected:
    QJsonObject send(const QJsonObject& extra) {
        QJsonObject body{{"code", 3037}, {"ver", "1.0.1"}};
        // Keys in extra are written last and so win over the default code and version.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            body[it.key()] = it.value();
        }
        return request("c.h.r", body);
    }
    QJsonArray texts() { return service->control("GET", "texts").value("texts").toArray(); }
};

TEST_F(TextsTest, OnlyALoggedInCourierSendsToOneToFiftyMobileNumbers) {
    EXPECT_EQ(send({{"phone", numbers(1)}}).value("msg").toString(), "请重新登录");
    logIn();
    // Each refused row breaks one rule. The row with content 5 has a valid number, so its refusal
    // can only come from the content. The limit is tested from both sides, with 51 numbers refused
    // and 50 accepted.
    struct Case {
        const char* name;
        QJsonObject body;
        int code;
        QString msg;
    } const cases[] = {
        {"no numbers", {}, 202, "手机号格式错误"},
        {"an empty list", {{"phone", QJsonArray()}}, 202, "手机号格式错误"},
        {"51 numbers", {{"phone", numbers(51)}}, 202, "手机号最多不超过50个"},
        {"ten digits", {{"phone", QJsonArray{"1380013800"}}}, 202, "手机号格式错误"},
        {"grouped digits", {{"phone", QJsonArray{"138-0013-8000"}}}, 202, "手机号格式错误"},
        {"a number, not a text", {{"phone", QJsonArray{13800138000.0}}}, 202, "手机号格式错误"},
        {"a body that is no text", {{"phone", numbers(1)}, {"content", 5}}, 202, "短信内容错误"},
        {"50 numbers", {{"phone", numbers(50)}, {"content", "请取件"}}, 200, ""},
        {"no body", {{"phone", numbers(1)}}, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject reply = send(c.body);
        EXPECT_EQ(reply.value("code").toInt(), c.code);
        EXPECT_EQ(reply.value("msg").toString(), c.msg);
    }
    // One record per number, with the whole text the recipient gets.
    const QJsonArray sent = texts();
    // Only the last two rows were accepted, with 50 numbers and 1 number. A total of 51 also shows
    // that the refused rows left no record.
    ASSERT_EQ(sent.size(), 51);
    EXPECT_EQ(sent[0]["phone"].toString(), "13800000000");
    EXPECT_EQ(sent[0]["message"].toString(), "【Tolvena】顺达快递, 请取件 13800000000。");
    EXPECT_EQ(sent[49]["phone"].toString(), "13800000049");
    // Index 50 is the send without content. The empty content leaves two spaces in a row before
    // the number, which is again the first one of the list.
    EXPECT_EQ(sent[50]["message"].toString(), "【Tolvena】顺达快递,  13800000000。");
    EXPECT_EQ(sent[50]["userId"].toInt(), 1001);
    EXPECT_EQ(sent[50]["succed"].toInt(), 1);
}

TEST_F(TextsTest, ScriptedRefusalsComeFirstAndKeepNothing) {
    logIn();
    // Queues two refusals, and each send uses up one. The empty object has no code or message of
    // its own, so the second send gets the general failure text. The third send finds the queue
    // empty and is handled as usual.
    service->control(
        "POST", "texts",
        {{"refusals", QJsonArray{QJsonObject{{"code", 205}, {"msg", "余额不足"}}, QJsonObject{}}}});
    EXPECT_EQ(send({{"phone", numbers(1)}}), (QJsonObject{{"code", 205}, {"msg", "余额不足"}}));
    EXPECT_EQ(send({{"phone", numbers(1)}}).value("msg").toString(), "短信发送失败");
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(send({{"phone", numbers(1)}}).value("code").toInt(), 200);
    EXPECT_EQ(texts().size(), 1);
}

TEST_F(TextsTest, ASocketWithNobodyLoggedInIsRefusedBeforeAnyScriptedRefusal) {
    // The scripted reply has code 200, so it differs clearly from the login refusal. It must still
    // be in the queue after the first send has been turned away.
    service->control("POST", "texts",
                     {{"refusals", QJsonArray{QJsonObject{{"code", 200}, {"msg", "已发送"}}}}});
    EXPECT_EQ(send({{"phone", numbers(1)}}), (QJsonObject{{"code", 202}, {"msg", "请重新登录"}}));
    logIn();
    EXPECT_EQ(send({{"phone", numbers(1)}}), (QJsonObject{{"code", 200}, {"msg", "已发送"}}))
        << "the scripted refusal waits for a courier's send";
    // Even a scripted reply with code 200 replaces the handling, so no text is recorded.
    EXPECT_TRUE(texts().isEmpty());
}

}  // namespace devservicetexts

#include "JsonText.h"
#include "QtPrinters.h"
#include "SocketTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>

namespace {

// devservice itself under requests that name things it does not have, or that make one of its
// handlers fail: each gets a failure reply of its own and the service stays up for the next.
class RequestHandlingTest : public devservicesocket::SocketTest {
protected:
    // A courier logged in, so the submission below is an ordinary request.
    void SetUp() override {
        SocketTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logIn();
    }
    // The reply body of a signed request, or "<none>" when none came.
    QString request(const QString& route, const QJsonObject& body) {
        const std::optional<QJsonValue> reply = signedRequest(route, body);
        return reply ? krtest::jsonText(*reply) : QStringLiteral("<none>");
    }
    // The service still answers an ordinary request.
    ::testing::AssertionResult stillServing() {
        if (!service->isRunning()) {
            return ::testing::AssertionFailure() << "devservice has exited";
        }
        const QString reply = request("c.h.r", {{"code", 3001}, {"ver", "1.0.0"}});
        if (!reply.contains(R"("code":200)")) {
            return ::testing::AssertionFailure() << "next request got " << reply.toStdString();
        }
        return ::testing::AssertionSuccess();
    }
    struct HttpReply {
        int status = 0;
        QJsonObject body;
    };
    // A POST whatever its status (DevService::control takes anything but 200 for a failure).
    HttpReply post(const QString& path, const QJsonObject& body) {
        return postRaw(path, QJsonDocument(body).toJson());
    }
    HttpReply postRaw(const QString& path, const QByteArray& body) {
        QNetworkRequest req(QUrl(
            QStringLiteral("http://%1:%2/%3").arg(service->host()).arg(service->port()).arg(path)));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = network.post(req, body);
        EXPECT_TRUE(krtest::waitUntil([reply] { return reply->isFinished(); }))
            << "no answer to " << path.toStdString();
        HttpReply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      QJsonDocument::fromJson(reply->readAll()).object()};
        reply->deleteLater();
        return out;
    }

    QNetworkAccessManager network;
};

TEST_F(RequestHandlingTest, RequestOnARouteItDoesNotHaveIsRefusedWith404) {
    // Names every script object answers to, besides one that is merely unknown.
    for (const char* route : {"hasOwnProperty", "constructor", "__proto__", "toString", "c.h.x"}) {
        SCOPED_TRACE(route);
        const QString reply = request(route, {{"code", 3001}, {"ver", "1.0.0"}});
        EXPECT_TRUE(reply.startsWith(R"({"code":404,"msg":"no route \")")) << reply.toStdString();
        EXPECT_TRUE(stillServing());
    }
}

TEST_F(RequestHandlingTest, FaultModeItDoesNotHaveIsRefusedAndTheOperationAnswersAsUsual) {
    int code = 3200;
    for (const char* mode : {"constructor", "hasOwnProperty", "__proto__"}) {
        SCOPED_TRACE(mode);
        ++code;
        const HttpReply refused = post("_control/fault", {{"code", code}, {"mode", mode}});
        EXPECT_EQ(refused.status, 400);
        EXPECT_TRUE(refused.body.value("error").toString().startsWith("fault needs"));
        EXPECT_TRUE(request("c.h.r", {{"code", code}, {"ver", "1.0.0"}}).contains(R"("code":200)"));
        EXPECT_TRUE(stillServing());
    }
}

TEST_F(RequestHandlingTest, WrongKindsWithoutAKindItHasIsRefusedAndTheOperationAnswersAsUsual) {
    const QJsonObject kinds[] = {{}, {{"kind", "constructor"}}, {{"kind", 5}}, {{"kind", "text"}}};
    for (const QJsonObject& kind : kinds) {
        SCOPED_TRACE(krtest::jsonText(kind).toStdString());
        QJsonObject fault = kind;
        fault["code"] = 3044;
        fault["mode"] = "wrong-kinds";
        const HttpReply refused = post("_control/fault", fault);
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.body.value("error"),
                  "wrong-kinds needs a kind: one of numbers-as-texts, texts-as-numbers, null, "
                  "arrays-for-objects, objects-for-arrays, missing-keys, elements, all");
        EXPECT_TRUE(request("c.h.r", {{"code", 3044}, {"ver", "1.0.0"}}).contains(R"("boxId":5)"));
    }
    EXPECT_TRUE(stillServing());
}

TEST_F(RequestHandlingTest, RouteHandlerThatFailsAnswers500WithItsMessage) {
    // A batch fault whose extra frames are no list: making the reply fails.
    service->fault(3210, "batch", {{"before", 5}});
    const QJsonObject reply =
        QJsonDocument::fromJson(request("c.h.r", {{"code", 3210}, {"ver", "1.0.0"}}).toUtf8())
            .object();
    EXPECT_EQ(reply.value("code"), 500);
    EXPECT_TRUE(reply.value("msg").toString().contains("iterable"))
        << krtest::jsonText(reply).toStdString();
    EXPECT_TRUE(stillServing());
}

TEST_F(RequestHandlingTest, HttpHandlerThatFailsAnswers500WithItsMessage) {
    // A JSON packet pushed with a text that is no JSON, while a client is there to get it.
    // The request's own body is fine, so the answer names the handler's failure, not the body.
    const HttpReply pushed =
        post("_control/push", {{"text", "{not json"}, {"message", 1}, {"packet", "json"}});
    EXPECT_EQ(pushed.status, 500);
    EXPECT_TRUE(pushed.body.value("error").toString().contains("JSON"))
        << krtest::jsonText(pushed.body).toStdString();
    EXPECT_NE(pushed.body.value("error").toString(), "body is not JSON");
    EXPECT_TRUE(stillServing());
}

// A "wait" fault keeps an action's answer back until the release, as it keeps a socket
// reply, and with a "body" keeps that body back instead (a refusal held); with a count of one
// the next action of the code is answered at once. The record says whether the answer has
// gone out.
TEST_F(RequestHandlingTest, AWaitFaultKeepsAnActionsAnswerUntilTheRelease) {
    service->setBare(true);
    constexpr int kCode = 30005;
    const QJsonObject refusal{{"code", 202}, {"msg", "操作失败"}};
    const struct Case {
        const char* name;
        QJsonObject extra;
        QJsonObject answer;  // empty: the action's own answer
    } cases[] = {
        {"the action's answer", {{"count", 1}}, {}},
        {"a body of the test's", {{"body", refusal}, {"count", 1}}, refusal},
    };
    QNetworkRequest req(QUrl(QStringLiteral("http://%1:%2/actions/b_new_version")
                                 .arg(service->host())
                                 .arg(service->port())));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const auto replied = [](int n) {
        for (const QJsonValue& message : service->messages()) {
            if (message["kind"] == "http" && message["body"]["n"] == n) {
                return QJsonValue(message["replied"]);
            }
        }
        return QJsonValue(QJsonValue::Undefined);
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->fault(kCode, "wait", c.extra);
        const int first = ++n;
        std::unique_ptr<QNetworkReply> held(
            network.post(req, QJsonDocument(QJsonObject{{"code", kCode}, {"n", first}}).toJson()));
        ASSERT_TRUE(krtest::waitUntil([&] { return !replied(first).isUndefined(); }));
        EXPECT_EQ(replied(first), false);
        const int second = ++n;
        const HttpReply next = post("actions/b_new_version", {{"code", kCode}, {"n", second}});
        EXPECT_EQ(next.status, 200);
        EXPECT_EQ(next.body.value("version"), "1.0.0");
        EXPECT_EQ(replied(second), true);

        EXPECT_EQ(service->control("POST", "release").value("released").toInt(), 1);
        ASSERT_TRUE(krtest::waitUntil([&held] { return held->isFinished(); }));
        EXPECT_EQ(held->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QJsonObject answer = QJsonDocument::fromJson(held->readAll()).object();
        if (c.answer.isEmpty()) {
            EXPECT_EQ(answer.value("version"), "1.0.0");
        } else {
            EXPECT_EQ(answer, c.answer) << krtest::jsonText(answer).toStdString();
        }
        EXPECT_EQ(replied(first), true);
    }
}

// An action's code takes the socket's "body" and "no-reply" faults too; the socket's other
// modes leave actions alone.
TEST_F(RequestHandlingTest, AnActionsFaultAnswersItsBodyOrNothing) {
    service->setBare(true);
    constexpr int kCode = 30005;
    const QJsonObject refusal{{"code", 202}, {"msg", "操作失败"}};
    service->fault(kCode, "body", {{"body", refusal}, {"count", 1}});
    HttpReply reply = post("actions/b_new_version", {{"code", kCode}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, refusal);

    service->fault(kCode, "duplicate");
    reply = post("actions/b_new_version", {{"code", kCode}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body.value("version"), "1.0.0");

    // Never answered: the record says so, and the connection stays open until the client
    // gives up.
    service->fault(kCode, "no-reply", {{"count", 1}});
    QNetworkRequest req(QUrl(QStringLiteral("http://%1:%2/actions/b_new_version")
                                 .arg(service->host())
                                 .arg(service->port())));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* unanswered =
        network.post(req, QJsonDocument(QJsonObject{{"code", kCode}, {"n", 3}}).toJson());
    ASSERT_TRUE(krtest::waitUntil([&] {
        for (const QJsonValue& message : service->messages()) {
            if (message["kind"] == "http" && message["body"]["n"] == 3) {
                return message["replied"] == false;
            }
        }
        return false;
    }));
    EXPECT_EQ(post("actions/b_new_version", {{"code", kCode}}).body.value("version"), "1.0.0");
    EXPECT_FALSE(unanswered->isFinished());
    EXPECT_EQ(service->control("POST", "release").value("released").toInt(), 0);
    unanswered->abort();
    unanswered->deleteLater();
    EXPECT_TRUE(stillServing());
}

TEST_F(RequestHandlingTest, ActionItDoesNotHaveIsUnknown) {
    for (const char* action : {"constructor", "hasOwnProperty", "b_no_such_action"}) {
        SCOPED_TRACE(action);
        const HttpReply reply = post(QStringLiteral("actions/") + action, {{"code", 1}});
        EXPECT_EQ(reply.status, 404);
        EXPECT_EQ(reply.body, (QJsonObject{{"code", 404}, {"msg", "unknown action"}}));
    }
    EXPECT_TRUE(stillServing());
}

// The HTTP entries that read a JSON body, each with the refusal in its own error form.
struct BodyEntry {
    const char* path;
    QJsonObject (*refusal)(int status, const char* message);
};
QJsonObject controlRefusal(int, const char* message) {
    return {{"error", message}};
}
QJsonObject actionRefusal(int status, const char* message) {
    return {{"code", status}, {"msg", message}};
}
const BodyEntry kJsonEntries[] = {
    {"_control/push", controlRefusal},
    {"_control/reset", controlRefusal},
    {"_control/fault", controlRefusal},
    {"actions/b_send_captcha", actionRefusal},
};

TEST_F(RequestHandlingTest, BodyThatIsJsonButNoObjectIsRefusedWith400) {
    for (const BodyEntry& entry : kJsonEntries) {
        for (const char* body : {"null", "5", "\"x\"", "[]", "true", " null\n"}) {
            SCOPED_TRACE(std::string(entry.path) + " with " + body);
            const HttpReply reply = postRaw(entry.path, body);
            EXPECT_EQ(reply.status, 400);
            EXPECT_EQ(reply.body, entry.refusal(400, "body is not a JSON object"))
                << krtest::jsonText(reply.body).toStdString();
        }
    }
    EXPECT_TRUE(stillServing());
}

TEST_F(RequestHandlingTest, BodyOverTheLimitIsAnswered413AndTheServiceStaysUp) {
    constexpr qsizetype kLimit = 8 * 1024 * 1024;
    // A JSON object of exactly the limit, and the same with one byte more.
    auto padded = [](qsizetype size) {
        const QByteArray frame = R"({"pad":""})";
        return frame.left(8) + QByteArray(size - frame.size(), 'a') + frame.mid(8);
    };
    // The upload reads its body raw, under the same limit.
    const BodyEntry entries[] = {
        {"_control/reset", controlRefusal},
        {"actions/b_send_captcha", actionRefusal},
        {"service/upload", actionRefusal},
    };
    for (const BodyEntry& entry : entries) {
        SCOPED_TRACE(entry.path);
        const HttpReply over = postRaw(entry.path, padded(kLimit + 1));
        EXPECT_EQ(over.status, 413);
        EXPECT_EQ(over.body, entry.refusal(413, "body over 8388608 bytes"))
            << krtest::jsonText(over.body).toStdString();
        EXPECT_TRUE(stillServing());
    }
    // At the limit the body is read as usual.
    EXPECT_EQ(postRaw("_control/reset", padded(kLimit)).status, 200);
}

// A request on the request route signed with the default key while a courier's key is expected
// is refused, or, as a service that reads it as nobody's does, answered 200 with nothing done;
// the login route takes the default key either way.
TEST_F(RequestHandlingTest, ADefaultKeyRequestWhileACouriersKeyIsExpectedDoesNothing) {
    struct Case {
        const char* what;
        bool nobodys;
        const char* reply;
    };
    const Case cases[] = {
        {"refused", false, R"({"code":401,"msg":"签名错误"})"},
        {"nobody's", true, R"({"code":200,"msg":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service->reset();
        logIn();
        service->setSigningUserKey(QStringLiteral("dev-user-key-1001"));
        service->setDefaultKeyAsNobodys(c.nobodys);
        EXPECT_EQ(
            request("c.h.r", {{"code", 3008}, {"ver", "1.0.0"}, {"orderId", "OD20260302101"}}),
            QString::fromUtf8(c.reply));
        EXPECT_TRUE(service->control("GET", "orders").value("unfinished").toObject().isEmpty())
            << "the order went to a courier who never signed for it";
        const QJsonArray sent = service->messagesOn(QStringLiteral("c.h.r"));
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.last()["sign"].toString(), c.nobodys ? "default" : "bad");
        EXPECT_TRUE(request("c.h.b_login", {{"code", 3000},
                                            {"ver", "1.0.0"},
                                            {"phone", "13800000000"},
                                            {"pwd", "e10adc3949ba59abbe56e057f20f883e"}})
                        .contains(R"("code":200)"));
    }
}

}  // namespace

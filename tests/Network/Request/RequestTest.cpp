#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "CannedHttpServer.h"
#include "ChainTest.h"
#include "JsonText.h"
#include "Network/KREncryption.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Network/KRRequest.h"
#include "Store/KRLastCourier.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <cmath>
#include <limits>

namespace {

using krtest::jsonText;

// 0x76 is a plain socket request ("code" 3070), 0x69 a plain HTTP action ("code" 10005).
constexpr int kSocketType = 0x76;
constexpr int kSocketCode = 3070;
constexpr int kHttpType = 0x69;
constexpr int kHttpCode = 10005;

class RequestTest : public krtest::ChainTest {
protected:
    // One call through a facade of its own; its single report.
    krtest::InterfaceRecorder::Report callAndWait(int type, const QJsonObject& param) {
        const qsizetype before = recorder.reports.size();
        KRInterface facade(&recorder);
        facade.interfaceWithType(type, param);
        EXPECT_TRUE(recorder.waitFor(before + 1));
        return recorder.reports.value(before);
    }
    // Each case of a table begins with the socket up and the courier stored.
    void courierStoredOnTheSocket() {
        if (!KRNetInstance::netInstance()->quenda()->connected()) {
            ASSERT_TRUE(connectSocket());
        }
        logIn("uk-7f3a9c");
    }
    QJsonObject receivedBody(int code) {
        const auto message = receivedWithCode(code);
        EXPECT_TRUE(message) << "code " << code;
        return message ? (*message)["body"].toObject() : QJsonObject();
    }
};

TEST_F(RequestTest, BodyGetsTimePositionAndSignAsTheServiceChecksThem) {
    // Hours on the socket's own timers would end the connection: move the clock without it.
    disconnectSocket();
    clock->advanceTo(QDateTime(QDate(2026, 3, 2), QTime(15, 15, 42, 123)).toMSecsSinceEpoch());
    ASSERT_TRUE(connectSocket());
    // The position is kept in single precision: 121.473701 and 31.230416 travel as the
    // shortest texts of their nearest floats.
    const double lon = 121.4737;
    const double lat = 31.230415;
    const QJsonValue kAbsent(QJsonValue::Undefined);
    struct Case {
        const char* name;
        int type;
        QJsonObject param;
        KRCenterCoordinate::Coordinate here;
        QJsonValue lon, lat;
    } cases[] = {
        {"a valid position is added",
         kSocketType,
         {{"page", 1}},
         {31.230416, 121.473701},
         lon,
         lat},
        {"the caller's time and sign are replaced",
         kSocketType,
         {{"time", "x"}, {"sign", "forged"}},
         {31.230416, 121.473701},
         lon,
         lat},
        {"both given are kept", kSocketType, {{"lon", 1.5}, {"lat", 2.5}}, {31.2, 121.4}, 1.5, 2.5},
        {"one given: both replaced",
         kSocketType,
         {{"lon", 1.5}},
         {31.230416, 121.473701},
         lon,
         lat},
        {"latitude 0 adds nothing", kSocketType, {}, {0, 121.4}, kAbsent, kAbsent},
        {"an HTTP body never has them", kHttpType, {}, {31.230416, 121.473701}, kAbsent, kAbsent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->reset();
        KRCenterCoordinate::setCenterCoordinateWithCoor(c.here);
        const auto report = callAndWait(c.type, c.param);
        EXPECT_FALSE(report.error) << report.error.domain().toStdString();
        const auto message = receivedWithCode(c.type == kSocketType ? kSocketCode : kHttpCode);
        ASSERT_TRUE(message);
        EXPECT_EQ((*message)["sign"].toString(), "default");
        const QJsonObject body = (*message)["body"].toObject();
        EXPECT_EQ(body["time"].toString(), "031542123");
        EXPECT_EQ(jsonText(body.value("lon")), jsonText(c.lon));
        EXPECT_EQ(jsonText(body.value("lat")), jsonText(c.lat));
    }
}

TEST_F(RequestTest, NumbersAndTextsSignAsTheServiceReadsThem) {
    struct Case {
        const char* name;
        QJsonValue value;
        KRCenterCoordinate::Coordinate here;
    } cases[] = {
        {"a million", 1000000.0, {31.230416, 121.473701}},
        {"a millionth", 0.000001, {39.916527, 116.397128}},
        {"exponent form above 1e21", 1e21, {22.543096, 114.057865}},
        {"exponent form below 1e-6", 1e-7, {0.000001, 0.000002}},
        {"negative zero", -0.0, {89.999999, 179.999999}},
        {"shortest round trip", 0.1 + 0.2, {1.5, 2.25}},
        {"past 2^53", 9007199254740993.0, {45.123456, 90.654321}},
        {"largest double", std::numeric_limits<double>::max(), {31.2, 121.4}},
        {"booleans", QJsonArray{true, false}, {31.2, 121.4}},
        {"texts and nesting",
         QJsonArray{"张三 ABC", QJsonArray{1, 2.5}, QJsonObject{}},
         {31.2, 121.4}},
        {"null", QJsonValue::Null, {31.2, 121.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->reset();
        KRCenterCoordinate::setCenterCoordinateWithCoor(c.here);
        const auto report = callAndWait(kSocketType, {{"value", c.value}, {"Upper", "Case"}});
        EXPECT_TRUE(report.result);
        const auto message = receivedWithCode(kSocketCode);
        ASSERT_TRUE(message);
        EXPECT_EQ((*message)["sign"].toString(), "default")
            << jsonText((*message)["body"]).toStdString();
    }
}

TEST_F(RequestTest, LoggedInCourierSignsWithTheUserKeyUntilTheSocketFails) {
    service->setSigningUserKey("uk-7f3a9c");
    logIn("uk-7f3a9c");
    auto report = callAndWait(kSocketType, {});
    EXPECT_TRUE(report.result && !report.error);
    EXPECT_EQ((*receivedWithCode(kSocketCode))["sign"].toString(), "user");

    // Down: the call fails before it returns and the auto-login flag goes.
    disconnectSocket();
    KRInterface facade(&recorder);
    const qsizetype before = recorder.reports.size();
    facade.interfaceWithType(kSocketType, {});
    ASSERT_EQ(recorder.reports.size(), before + 1);
    EXPECT_EQ(recorder.reports.last().error, KRError("服务器没有连接", 2002));
    EXPECT_TRUE(recorder.reports.last().error.neverSent());
    EXPECT_FALSE(recorder.reports.last().result);
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
    // A notify reports nothing, not even then.
    facade.interfaceWithType(0x36, {});
    EXPECT_EQ(recorder.reports.size(), before + 1);

    // Back up, the courier still stored and not signed in again: the call is not signed with
    // the default key, which the service cannot take for them. It waits, and goes with the
    // courier's key once the auto-login has signed them in.
    ASSERT_TRUE(connectSocket());
    service->reset();
    service->setSigningUserKey("uk-7f3a9c");
    const qint64 sentBefore = requestsSent();
    KRInterface later(&recorder);
    later.interfaceWithType(kSocketType, {});
    EXPECT_EQ(requestsSent(), sentBefore) << "sent before the courier was signed in";
    EXPECT_EQ(recorder.reports.size(), before + 1);
    KRLocalUserInfoUtils::updateUserAutoLogin(true);
    KRRequest::signedInOnSocket();
    KRRequest::sessionSettled(true);
    ASSERT_TRUE(recorder.waitFor(before + 2));
    EXPECT_EQ((*receivedWithCode(kSocketCode))["sign"].toString(), "user");
    EXPECT_TRUE(recorder.reports.last().result);
}

// A courier is stored and the auto-login has not signed them in yet (after a trip to the
// background, a lost socket): a call that acts for them waits for the session, for no longer
// than its own time-out. It goes with the courier's key once the session is back, in the
// session it was made in; otherwise it is refused on this side, never sent.
TEST_F(RequestTest, ACallForACourierNotSignedInWaitsForTheSession) {
    enum class Then { SignedIn, Refused, TimedOut, SocketGone, WayOut, CallerGone };
    const struct Case {
        const char* name;
        Then then;
    } cases[] = {
        {"signed in again", Then::SignedIn},
        {"the auto-login refused", Then::Refused},
        {"its own time-out", Then::TimedOut},
        {"the socket gone", Then::SocketGone},
        {"a way out, then another session", Then::WayOut},
        {"its caller gone", Then::CallerGone},
    };
    service->setSigningUserKey("uk-7f3a9c");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(courierStoredOnTheSocket());
        KRLocalUserInfoUtils::updateUserAutoLogin(false);
        recorder.reports.clear();
        const qint64 sentBefore = requestsSent();
        auto facade = std::make_unique<KRInterface>(&recorder);
        facade->interfaceWithType(kSocketType, {{"case", c.name}});
        EXPECT_EQ(KRRequest::waitingForSession(), 1);
        switch (c.then) {
            case Then::SignedIn:
                KRLocalUserInfoUtils::updateUserAutoLogin(true);
                KRRequest::signedInOnSocket();
                KRRequest::sessionSettled(true);
                break;
            case Then::Refused:
                KRRequest::sessionSettled(false);
                break;
            case Then::TimedOut:
                clock->advance(19999);
                EXPECT_TRUE(recorder.reports.isEmpty());
                clock->advance(1);
                break;
            case Then::SocketGone:
                disconnectSocket();
                break;
            case Then::WayOut:
                KRLastCourier::sessionEnded();
                KRLocalUserInfoUtils::updateUserAutoLogin(true);
                KRRequest::signedInOnSocket();
                KRRequest::sessionSettled(true);
                break;
            case Then::CallerGone:
                facade.reset();
                KRLocalUserInfoUtils::updateUserAutoLogin(true);
                KRRequest::signedInOnSocket();
                KRRequest::sessionSettled(true);
                break;
        }
        EXPECT_EQ(KRRequest::waitingForSession(), 0);
        if (c.then == Then::SignedIn) {
            ASSERT_TRUE(recorder.waitFor(1));
            EXPECT_TRUE(recorder.reports[0].result);
            ASSERT_TRUE(replyHandled(kSocketCode));
            EXPECT_EQ(requestsSent(), sentBefore + 1);
            EXPECT_EQ((*receivedWithCode(kSocketCode))["sign"].toString(), "user");
            service->reset();
            service->setSigningUserKey("uk-7f3a9c");
            continue;
        }
        EXPECT_EQ(requestsSent(), sentBefore) << "sent for nobody";
        if (c.then == Then::CallerGone || c.then == Then::WayOut) {
            // Nobody hears it: its caller is gone, or asked in a session that is over.
            EXPECT_TRUE(recorder.reports.isEmpty());
        } else {
            ASSERT_EQ(recorder.reports.size(), 1);
            EXPECT_EQ(recorder.reports[0].error, KRError("服务器没有连接", 2002));
            EXPECT_TRUE(recorder.reports[0].error.neverSent());
        }
    }
}

// A call is on its way to its caller while it waits for the courier's session, or went on the
// socket up now and is unanswered, in the session now: asking again would reach the service
// twice. Answered, gone with its socket, or asked in a session a way out has ended (its answer
// would reach nobody), it is not.
TEST_F(RequestTest, ACallIsOnItsWayOnlyWhileOutOnThisSocketForTheSessionNow) {
    enum class Then { Nothing, Answered, SocketGone, WayOut };
    const struct Case {
        const char* name;
        bool waiting;  // asked before the service knew the courier on the socket
        Then then;
        bool onItsWay;
    } cases[] = {
        {"waiting for the session", true, Then::Nothing, true},
        {"sent, unanswered", false, Then::Nothing, true},
        {"answered", false, Then::Answered, false},
        {"its socket gone", false, Then::SocketGone, false},
        {"its session ended, the socket still up", false, Then::WayOut, false},
    };
    service->setSigningUserKey("uk-7f3a9c");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(courierStoredOnTheSocket());
        KRRequest::signedInOnSocket();
        KRLocalUserInfoUtils::updateUserAutoLogin(!c.waiting);
        service->fault(kSocketCode, "wait", {{"count", 1}});
        KRInterface facade(&recorder);
        facade.interfaceWithType(kSocketType, {});
        if (!c.waiting) {
            ASSERT_TRUE(
                krtest::waitUntil([&] { return receivedWithCode(kSocketCode).has_value(); }));
        }
        switch (c.then) {
            case Then::Nothing:
                break;
            case Then::Answered:
                ASSERT_EQ(releaseAwaited(), 1);
                ASSERT_TRUE(replyHandled(kSocketCode));
                break;
            case Then::SocketGone:
                disconnectSocket();
                break;
            case Then::WayOut:
                KRLastCourier::sessionEnded();
                break;
        }
        EXPECT_EQ(facade.callOutOnThisSocket(kSocketType), c.onItsWay);
        KRRequest::sessionSettled(false);
        service->control("POST", "release");
        service->reset();
        service->setSigningUserKey("uk-7f3a9c");
    }
}

// The socket goes with the courier signed in on it, and another comes up: the auto-login flag
// is still set, but the service does not know the courier on the new socket. A call waits for
// the auto-login there too, and goes once it has signed them in.
TEST_F(RequestTest, ACallOnANewSocketWaitsThoughTheCourierWasSignedIn) {
    service->setSigningUserKey("uk-7f3a9c");
    logIn("uk-7f3a9c");
    disconnectSocket();
    ASSERT_TRUE(connectSocket());
    ASSERT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
    const qint64 sentBefore = requestsSent();
    KRInterface facade(&recorder);
    facade.interfaceWithType(kSocketType, {});
    EXPECT_EQ(requestsSent(), sentBefore) << "sent on a socket nobody is signed in on";
    EXPECT_EQ(KRRequest::waitingForSession(), 1);
    KRRequest::signedInOnSocket();
    KRRequest::sessionSettled(true);
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_TRUE(recorder.reports[0].result);
    EXPECT_EQ((*receivedWithCode(kSocketCode))["sign"].toString(), "user");
}

// What signs the courier in goes at once, with the default key, while they are not signed in:
// the login and the auto-login.
TEST_F(RequestTest, TheLoginsDoNotWaitForTheSession) {
    logIn("uk-7f3a9c");
    KRLocalUserInfoUtils::updateUserAutoLogin(false);
    for (const int route : {1, 2}) {
        SCOPED_TRACE(route);
        const qint64 sentBefore = requestsSent();
        KRRequest request(nullptr);
        request.socketRequstWithType(route, {{"code", 3000}, {"ver", "1.0.0"}});
        EXPECT_EQ(requestsSent(), sentBefore + 1);
        EXPECT_EQ(KRRequest::waitingForSession(), 0);
    }
}

TEST_F(RequestTest, RefusedRepliesBecomeErrorsOfTheirMessageAndCode) {
    struct Case {
        const char* name;
        QJsonObject reply;
        KRError error;  // null: passed on whole as the result
    } cases[] = {
        {"message kept", {{"code", 500}, {"msg", "余额不足"}}, {"余额不足", 500}},
        {"empty message", {{"code", 500}, {"msg", ""}}, {"数据异常", 500}},
        {"no message", {{"code", 403}}, {"数据异常", 403}},
        {"null message", {{"code", 201}, {"msg", QJsonValue::Null}}, {"数据异常", 201}},
        {"blank message kept", {{"code", 500}, {"msg", "  "}}, {"  ", 500}},
        {"no code", {{"msg", "x"}}, {"x", 0}},
        {"code as text", {{"code", "200"}, {"data", 1}}, {}},
        {"success", {{"code", 200}, {"msg", ""}, {"list", QJsonArray{1}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->fault(kSocketCode, "body", {{"body", c.reply}});
        const auto report = callAndWait(kSocketType, {});
        if (c.error) {
            EXPECT_EQ(report.error, c.error) << report.error.domain().toStdString();
            EXPECT_FALSE(report.result);
        } else {
            EXPECT_FALSE(report.error);
            ASSERT_TRUE(report.result);
            EXPECT_EQ(jsonText(*report.result), jsonText(c.reply));
        }
    }
}

TEST_F(RequestTest, TimeOutAfterTwentySecondsAndTheLateReplyIsDropped) {
    service->fault(kSocketCode, "hold");
    KRInterface held(&recorder);
    held.interfaceWithType(kSocketType, {});
    ASSERT_TRUE(krtest::waitUntil([&] { return receivedWithCode(kSocketCode).has_value(); }));
    clock->advance(19999);
    EXPECT_TRUE(recorder.reports.isEmpty());
    clock->advance(1);
    ASSERT_EQ(recorder.reports.size(), 1);
    EXPECT_EQ(recorder.reports[0].error, KRError("请求超时", 2001));
    // It went: the service may have done it.
    EXPECT_FALSE(recorder.reports[0].error.neverSent());

    // The held reply goes out right before the next call's; the client drops it.
    KRInterface next(&recorder);
    next.interfaceWithType(0x33, {});
    ASSERT_TRUE(replyHandled(kSocketCode));
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.reports[1].from, &next);
    clock->advance(60000);
    EXPECT_EQ(recorder.reports.size(), 2);
}

// However a wait ends without its reply (the time-out, a newer call of the kind, the caller
// gone), the socket client keeps nothing for it, and a reply that comes after all reaches
// nobody. A shift on a poor network would otherwise keep one handler per time-out.
TEST_F(RequestTest, AWaitEndedWithoutItsReplyLeavesNothingWaitingAndTheLateReplyIsDropped) {
    enum class Ended { TimedOut, Replaced, CallerGone };
    const struct Case {
        const char* name;
        Ended ended;
    } cases[] = {
        {"time-out", Ended::TimedOut},
        {"a newer call of its kind", Ended::Replaced},
        {"its caller gone", Ended::CallerGone},
    };
    Quenda* quenda = KRNetInstance::netInstance()->quenda();
    ASSERT_NE(quenda, nullptr);
    const int idle = quenda->waitingReplies();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.reports.clear();
        service->fault(kSocketCode, "no-reply", {{"count", 1}});
        const qint64 before = requestsSent();
        auto facade = std::make_unique<KRInterface>(&recorder);
        facade->interfaceWithType(kSocketType, {});
        const qint64 id = requestsSent();
        ASSERT_EQ(id, before + 1);
        ASSERT_TRUE(krtest::waitUntil([&] { return !service->requestsAfter(id - 1).isEmpty(); }));
        EXPECT_EQ(quenda->waitingReplies(), idle + 1);
        switch (c.ended) {
            case Ended::TimedOut:
                clock->advance(krtest::SentRequests::kSocketTimeoutMs);
                ASSERT_EQ(recorder.reports.size(), 1);
                EXPECT_EQ(recorder.reports[0].error, KRError("请求超时", 2001));
                break;
            case Ended::Replaced:
                facade->interfaceWithType(kSocketType, {});
                ASSERT_TRUE(recorder.waitFor(1));
                EXPECT_TRUE(recorder.reports[0].result);
                break;
            case Ended::CallerGone:
                facade.reset();
                break;
        }
        EXPECT_EQ(quenda->waitingReplies(), idle);

        // The reply after all, then a call that is answered after it.
        const qsizetype reports = recorder.reports.size();
        service->push(QJsonObject{{"id", id}, {"body", QJsonObject{{"code", 200}, {"msg", ""}}}});
        KRInterface next(&recorder);
        next.interfaceWithType(0x33, {});
        ASSERT_TRUE(recorder.waitFor(reports + 1));
        EXPECT_EQ(recorder.reports.size(), reports + 1);
        EXPECT_EQ(recorder.reports.last().from, &next);
        EXPECT_EQ(quenda->waitingReplies(), idle);
    }
}

TEST_F(RequestTest, OnlyTheLatestCallOfATypeReports) {
    service->fault(3033, "hold");
    KRInterface facade(&recorder);
    facade.interfaceWithType(0x33, {{"n", 1}});
    ASSERT_TRUE(krtest::waitUntil([&] { return receivedWithCode(3033).has_value(); }));
    service->fault(3033, "body", {{"body", QJsonObject{{"code", 200}, {"n", 2}}}});
    facade.interfaceWithType(0x33, {{"n", 2}});
    // Both replies arrive, the held first; only the second call's reaches the caller.
    ASSERT_TRUE(replyHandled(3033, 1));
    ASSERT_TRUE(replyHandled(3033, 2));
    ASSERT_EQ(recorder.reports.size(), 1);
    EXPECT_EQ(recorder.reports[0].from, &facade);
    EXPECT_EQ(recorder.reports[0].result->value("n").toInt(), 2);
}

TEST_F(RequestTest, HttpFailuresCarryTheTransportDomain) {
    struct Case {
        const char* name;
        QByteArray response;
        KRError error;
        qint64 advanceMs = 0;
    } cases[] = {
        {"status outside 2xx",
         krtest::CannedHttpServer::response(500, "{}"),
         {"http.status", 2001}},
        {"not JSON", krtest::CannedHttpServer::response(200, "<html>"), {"http.json", 2001}},
        {"JSON but no object", krtest::CannedHttpServer::response(200, "[1]"), {"网络错误", 2001}},
        {"no answer in 20 s", QByteArray(), {"http.timeout", 2001}, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        krtest::CannedHttpServer server(c.response);
        setServerAddress("actionBase",
                         QStringLiteral("http://127.0.0.1:%1/actions/").arg(server.port()));
        recorder.reports.clear();
        KRInterface facade(&recorder);
        facade.interfaceWithType(kHttpType, {});
        ASSERT_TRUE(krtest::waitUntil([&] { return server.requests() == 1; }));
        clock->advance(c.advanceMs);
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_EQ(recorder.reports[0].error, c.error)
            << recorder.reports[0].error.domain().toStdString();
        EXPECT_FALSE(recorder.reports[0].error.neverSent());
        EXPECT_FALSE(recorder.reports[0].result);
    }
}

TEST_F(RequestTest, FacadeRelaysOnlyWhatItShould) {
    KRInterface facade(&recorder);
    for (const int type : {0x0A, 0x7F, 0x89, -1}) {
        facade.interfaceWithType(type, {{"page", 1}});
        EXPECT_EQ(facade.type(), type);
        EXPECT_EQ(facade.entityOfType(type), nullptr);
    }

    // A caller gone before the answer: nothing reaches anyone, nothing breaks.
    auto gone = std::make_unique<krtest::InterfaceRecorder>();
    KRInterface orphan(gone.get());
    orphan.interfaceWithType(kSocketType, {});
    gone.reset();

    // A caller that starts the same call again from inside its report replaces the entity
    // that is reporting.
    int again = 0;
    recorder.onReport = [&](KRInterface* from, const KRResult&, const KRError&) {
        if (from == &facade && again++ < 2) {
            facade.interfaceWithType(kSocketType, {});
        }
    };
    facade.interfaceWithType(kSocketType, {});
    ASSERT_TRUE(recorder.waitFor(3));
    for (const auto& report : recorder.reports) {
        EXPECT_EQ(report.from, &facade);
        EXPECT_TRUE(report.result);
    }
    EXPECT_NE(facade.entityProperty("pauseBackgroundEntity"), nullptr);
    EXPECT_EQ(facade.entityProperty("pauseBackgroundEntity")->entityClass(),
              "PauseBackgroundEntity");
    EXPECT_EQ(received("request").size(), 4) << "the orphan's call went out too";
}

}  // namespace

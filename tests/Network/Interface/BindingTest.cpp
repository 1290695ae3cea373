#include "ChainTest.h"
#include "JsonText.h"
#include "Network/KRInterface.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using krtest::jsonText;

constexpr int kBindOrder = 0x35;  // "c.h.b_bind_order"
constexpr int kBindRedPacket = 0x88;

class BindingTest : public krtest::ChainTest {
protected:
    // Pushes on route and waits until the client has handed that push to the route's
    // listeners: whatever it causes has happened by then.
    void pushAndSettle(const QString& route, const QJsonObject& body) {
        const int before = pushesHandled(route);
        ASSERT_EQ(service->pushRoute(route, body), 1);
        ASSERT_TRUE(krtest::waitUntil([&] { return pushesHandled(route) > before; }));
    }
    void TearDown() override {
        // Listeners outlive their binders; leave no route bound for the next test.
        for (const int type : {0x35, 0x58, 0x60, 0x86, 0x87, 0x88}) {
            KRInterface(nullptr).interfaceWithType(type, {{"on", 0}});
        }
        ChainTest::TearDown();
    }
    QList<QJsonObject> resultsFrom(const KRInterface& facade) const {
        QList<QJsonObject> out;
        for (const auto& report : recorder.reports) {
            if (report.from == &facade) {
                EXPECT_FALSE(report.error);
                out.append(report.result.value_or(QJsonObject{{"none", true}}));
            }
        }
        return out;
    }
};

TEST_F(BindingTest, BindersHearPushesUntilTheRouteIsUnbound) {
    KRInterface first(&recorder);
    KRInterface second(&recorder);
    first.interfaceWithType(kBindOrder, {{"on", 1}});
    first.interfaceWithType(kBindOrder, {{"on", "1"}});  // rebinding moves delivery, no double
    second.interfaceWithType(kBindOrder, {{"on", 1}});
    pushAndSettle("c.h.b_bind_order",
                  {{"orList", QJsonArray{QJsonObject{{"orderId", "A"}}}}, {"code", 500}});
    const QJsonObject expected{{"orList", QJsonArray{QJsonObject{{"orderId", "A"}}}},
                               {"code", 200}};
    EXPECT_EQ(resultsFrom(first), QList<QJsonObject>{expected});
    EXPECT_EQ(resultsFrom(second), QList<QJsonObject>{expected});
    EXPECT_TRUE(received().isEmpty()) << "binding sends nothing";

    // A push without a body is just the code.
    recorder.reports.clear();
    ASSERT_EQ(service->push(QJsonObject{{"route", "c.h.b_bind_order"}}), 1);
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(resultsFrom(first), (QList<QJsonObject>{QJsonObject{{"code", 200}}}));

    // Anyone's unbind (here with no parameter at all) silences every binder of the route.
    recorder.reports.clear();
    KRInterface third(&recorder);
    third.interfaceWithType(kBindOrder);
    pushAndSettle("c.h.b_bind_order", {{"orList", QJsonArray{}}});
    EXPECT_TRUE(recorder.reports.isEmpty());
}

TEST_F(BindingTest, RedPacketRouteNeedsItsTrailingBlank) {
    KRInterface binder(&recorder);
    binder.interfaceWithType(kBindRedPacket, {{"on", 1}});
    pushAndSettle("onRedPacketChanged", {{"amount", 1}});
    EXPECT_TRUE(recorder.reports.isEmpty());
    pushAndSettle("onRedPacketChanged ", {{"amount", 12.5}});
    EXPECT_EQ(resultsFrom(binder), (QList<QJsonObject>{{{"amount", 12.5}, {"code", 200}}}));
}

TEST_F(BindingTest, KickOutRemovesTheCourierRecordBeforeTheBinderHears) {
    logIn("uk-1");
    KRInterface binder(&recorder);
    bool loggedInWhenHeard = true;
    recorder.onReport = [&](KRInterface*, const KRResult&, const KRError&) {
        loggedInWhenHeard = !KRLocalUserInfoUtils::getUserId().isUndefined();
    };
    binder.interfaceWithType(0x73, {{"on", 0}});  // binds whatever it is given
    pushAndSettle("onKick", {});
    ASSERT_EQ(resultsFrom(binder).size(), 1);
    EXPECT_FALSE(loggedInWhenHeard);
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());

    // The kick-out listener is never unbound by the tests; released, it stays silent.
}

}  // namespace

/*
 * Sets two couriers' sockets against one devservice to check how offered orders are handed out:
 * what is offered depends on the courier, the first grab takes the order out of both lists, and
 * later grabs get the refusal's text. What was granted is read back through the service's control
 * endpoint, and a reset clears it. A second test checks the activities and the page addresses they
 * carry.
 */
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "SocketTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <memory>

namespace devservicegrab {

// One courier's socket to devservice.
class Courier : public devservicesocket::Client {
public:
    using Client::Client;
    // Asks the service anew at each call, so grabs made in between show. A reply without orList
    // reads as an empty offer, so the refusal before login is checked by its msg.
    QStringList offered() {
        QStringList ids;
        const QJsonObject reply = request("c.h.r", {{"code", 3051}, {"ver", "1.0.1"}});
        for (const QJsonValue& order : reply.value("orList").toArray()) {
            ids << order["orderId"].toString();
        }
        return ids;
    }
    // Folds the outcome into one text, "granted" for code 200 and the service's msg otherwise, so
    // a single comparison covers both the result and its reason.
    QString grab(const QString& orderId) {
        const QJsonObject reply =
            request("c.h.r", {{"code", 3008}, {"ver", "1.0.0"}, {"orderId", orderId}});
        return reply.value("code").toInt() == 200 ? QStringLiteral("granted")
                                                  : reply.value("msg").toString();
    }
};

// The orders devservice offers each courier and grants to the first to grab them.
class GrabTest : public krtest::DevServiceTest {
protected:
    console::Capture quiet;
};

TEST_F(GrabTest, AnOfferedOrderGoesToTheFirstCourierToGrabIt) {
    Courier first(service);
    Courier second(service);
    // This has to run before the logins below, while the socket has no courier yet.
    EXPECT_EQ(first.request("c.h.r", {{"code", 3051}, {"ver", "1.0.1"}}).value("msg"),
              "请重新登录");
    first.logIn("13800000000");   // 1001
    second.logIn("13700000000");  // 1003
    // OD20260302101 stands in both offers, which makes it the order to contend for.
    EXPECT_EQ(first.offered(), (QStringList{"OD20260302101", "OD20260302102", "OD20260302103"}));
    EXPECT_EQ(second.offered(), QStringList{"OD20260302101"});

    EXPECT_EQ(second.grab("OD20260302102"), "订单已被抢") << "not offered to this courier";
    EXPECT_EQ(first.grab("OD20260302101"), "granted");
    EXPECT_EQ(second.grab("OD20260302101"), "订单已被抢");
    EXPECT_EQ(first.grab("OD20260302101"), "订单已被抢") << "granted once";
    EXPECT_EQ(first.grab("NO-SUCH-ORDER"), "订单已被抢");
    EXPECT_EQ(second.offered(), QStringList{});
    EXPECT_EQ(first.offered(), (QStringList{"OD20260302102", "OD20260302103"}));
    // Granted orders are listed by courier id. The whole object is compared, so the refused grabs
    // must have left nothing, neither an entry for 1003 nor the unknown order.
    const QJsonObject unfinished = service->control("GET", "orders").value("unfinished").toObject();
    EXPECT_EQ(unfinished, (QJsonObject{{"1001", QJsonArray{"OD20260302101"}}}));

    service->reset();
    EXPECT_TRUE(service->control("GET", "orders").value("unfinished").toObject().isEmpty());
}

TEST_F(GrabTest, ActivitiesPointAtThisServicesPages) {
    Courier courier(service);
    courier.logIn("13800000000");
    const QJsonArray activities =
        courier.request("c.h.r", {{"code", 3054}, {"ver", "1.0.0"}}).value("acList").toArray();
    ASSERT_EQ(activities.size(), 2);
    // The port is asked of the running service, since the expected address depends on it.
    const QString base = QStringLiteral("http://127.0.0.1:%1/res/").arg(service->port());
    EXPECT_EQ(activities[0]["url"], base + "res/acts/202603/sprint.html");
    EXPECT_EQ(activities[0]["des"], "三月接单冲刺，多接多得");
    // A missing value or one that is not text reads as empty, so it fails here as well.
    for (const char* key : {"acId", "img", "time"}) {
        EXPECT_FALSE(activities[1][key].toString().isEmpty()) << key;
    }
}
}  // namespace devservicegrab

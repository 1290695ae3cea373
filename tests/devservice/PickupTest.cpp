/*
 * Follows an order through devservice as couriers see it: offered, grabbed, picked up with a
 * number and a fee, awaiting payment, finished or cancelled. The tests log sockets in, move orders
 * along with requests, and compare the unfinished list, the finished pages and the detail of the
 * same order with one another. Control requests then show what the service stored and that a reset
 * clears it. The steps depend on one another, since a pick-up is accepted only from the courier
 * who has the order and only once.
 */
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "SocketTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace devservicepickup {

// One courier's socket to devservice, with the calls of the courier's own orders.
class Courier : public devservicesocket::Client {
public:
    using Client::Client;
    QJsonObject detail(const QString& orderId) {
        return request("c.h.r", {{"code", 3012}, {"ver", "1.0.1"}, {"orderId", orderId}});
    }
    // The number and the fee are taken as QJsonValue so that a test can send a wrong kind, such as
    // the fee as the text "12.34".
    QJsonObject confirm(const QString& orderId, const QJsonValue& number,
                        const QJsonValue& outlay) {
        return request("c.h.r", {{"code", 3013},
                                 {"ver", "1.0.0"},
                                 {"orderId", orderId},
                                 {"number", number},
                                 {"outlay", outlay},
                                 {"ePay", 0}});
    }
    // A refusal has no data array and comes out as an empty list, the same as a courier with no
    // orders.
    QJsonArray unfinished() {
        return request("c.h.r", {{"code", 3100}, {"ver", "1.0.0"}}).value("data").toArray();
    }
    QJsonObject finished(const QJsonValue& page) {
        return request("c.h.r", {{"code", 3101}, {"ver", "1.0.0"}, {"page", page}});
    }
    QJsonObject remind(const QString& orderId) {
        return request("c.h.r", {{"code", 3053}, {"ver", "1.0.0"}, {"orderId", orderId}});
    }
    // The reply is dropped, so whether the grab worked has to be seen from a later detail or
    // unfinished list.
    void grab(const QString& orderId) {
        request("c.h.r", {{"code", 3008}, {"ver", "1.0.0"}, {"orderId", orderId}});
    }
};

// The bytes at an address, fetched on a real event loop with a bound.
QByteArray fetch(const QString& address) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(address)));
    QEventLoop loop;
    // The reply finishes through the event loop, which starts running below, so the signal cannot
    // slip by before this connection is made.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 20 seconds, so a server that does not answer cannot hang the test run.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    // An error, an HTTP status such as 404 included, gives empty bytes, so a check on how the
    // content starts fails cleanly.
    const QByteArray bytes = reply->error() == QNetworkReply::NoError ? reply->readAll() : "";
    delete reply;
    return bytes;
}

class PickupTest : public krtest::DevServiceTest {
protected:
    console::Capture quiet;
};

// One order is looked at three ways: its entry in the grab list, its detail while offered, and its
// detail after the grab. The grab must add the grab time and keep the listed values.
TEST_F(PickupTest, DetailCarriesTheGrabListsValuesAndTheSendersPictureIsServed) {
    Courier courier(service);
    EXPECT_EQ(courier.detail("OD20260302101").value("code").toInt(), 202) << "not logged in";
    courier.logIn("13800000000");  // 1001

    QJsonObject listed;
    for (const QJsonValue& order :
         courier.request("c.h.r", {{"code", 3051}, {"ver", "1.0.1"}}).value("orList").toArray()) {
        if (order["orderId"] == "OD20260302101") {
            listed = order.toObject();
        }
    }
    // With no entry found, the comparison loop below would run zero times and pass without
    // checking a thing.
    ASSERT_FALSE(listed.isEmpty());
    const QJsonObject offered = courier.detail("OD20260302101");
    EXPECT_EQ(offered.value("code").toInt(), 200);
    EXPECT_EQ(offered.value("rTime").toString(), "") << "no grab time before the grab";
    courier.grab("OD20260302101");
    const QJsonObject detail = courier.detail("OD20260302101");

    // A key the detail lacks reads as undefined, which equals no listed value, so a dropped field
    // fails here as well as a changed one.
    for (auto it = listed.begin(); it != listed.end(); ++it) {
        EXPECT_EQ(detail.value(it.key()), it.value()) << "as listed: " << it.key().toStdString();
    }
    // Kinds count as much as values: the cost is the text "12", the weight the number 2.9. The
    // times are fixed milliseconds. rTime is 1200000 after sTime, twenty minutes, so a grab time
    // taken from the machine's clock would not match.
    const QJsonObject expected{{"sAddr", "上海市/浦东新区/张江镇/科苑路88号"},
                               {"sDetail", "3号楼201室"},
                               {"sPhone", "13911110001"},
                               {"sName", "张三"},
                               {"time", "1772433000000"},
                               {"sTime", "1772413800000"},
                               {"rTime", "1772415000000"},
                               {"cost", "12"},
                               {"weight", 2.9},
                               {"tip", 0},
                               {"ePay", 0}};
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        EXPECT_EQ(detail.value(it.key()), it.value()) << it.key().toStdString();
    }
    EXPECT_FALSE(detail.value("mark").toString().isEmpty());
    // The service's own note of who was offered the order must not reach a courier.
    EXPECT_FALSE(detail.contains("offeredTo"));

    const QString icon = detail.value("sIcon").toString();
    // The port is known only once the service runs, so the expected start of the address is built
    // from it.
    EXPECT_TRUE(icon.startsWith(QStringLiteral("http://127.0.0.1:%1/").arg(service->port())))
        << icon.toStdString();
    // These are the first four bytes of the PNG signature. The hex escape ends at the P, which is
    // no hex digit.
    EXPECT_TRUE(fetch(icon).startsWith("\x89PNG")) << "the picture is served";
    EXPECT_EQ(courier.detail("OD20260302102").value("sIcon").toString(), "")
        << "a sender without a picture";
    EXPECT_EQ(courier.detail("NO-SUCH-ORDER").value("code").toInt(), 202);
}

// Two orders are grabbed and one is picked up, so the other shows that a pick-up changes its own
// order and nothing else in the list.
TEST_F(PickupTest, APickUpIsTakenOnceAndLeavesTheOrderAwaitingPayment) {
    Courier first(service);
    Courier other(service);
    first.logIn("13800000000");  // 1001
    other.logIn("13700000000");  // 1003
    first.grab("OD20260302101");
    first.grab("OD20260302103");

    QJsonArray unfinished = first.unfinished();
    ASSERT_EQ(unfinished.size(), 2);
    EXPECT_EQ(unfinished.at(0)["orderId"], "OD20260302101");
    EXPECT_EQ(unfinished.at(0)["type"], 0);
    EXPECT_EQ(unfinished.at(0)["orderNum"], "");
    EXPECT_EQ(unfinished.at(0)["time"], "1772433000000");

    struct Case {
        const char* name;
        Courier* courier;
        const char* orderId;
        QJsonValue number;
        QJsonValue outlay;
        int code;
    };
    // The order of the rows matters. The first five must be refused and leave the order untouched,
    // or the sixth could not succeed, and the seventh is refused because the sixth went through.
    // Each of the first five has one thing wrong, with the other values as in the accepted row.
    const Case cases[] = {
        {"not this courier's order", &other, "OD20260302101", "SF1234567890", 12.34, 202},
        {"an order not grabbed", &first, "OD20260302102", "SF1234567890", 12.34, 202},
        {"no number", &first, "OD20260302101", "", 12.34, 202},
        {"no fee", &first, "OD20260302101", "SF1234567890", 0, 202},
        {"the fee as text", &first, "OD20260302101", "SF1234567890", "12.34", 202},
        {"the courier's own order", &first, "OD20260302101", "SF1234567890", 12.34, 200},
        {"the same again", &first, "OD20260302101", "SF999", 5, 202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject reply = c.courier->confirm(c.orderId, c.number, c.outlay);
        EXPECT_EQ(reply.value("code").toInt(), c.code);
        if (c.code != 200) {
            EXPECT_FALSE(reply.value("msg").toString().isEmpty());
        }
    }

    unfinished = first.unfinished();
    ASSERT_EQ(unfinished.size(), 2);
    // A picked-up order stays in the unfinished list and keeps its place; its type goes from 0 to
    // 1 and its number is filled in.
    EXPECT_EQ(unfinished.at(0)["type"], 1) << "awaiting payment";
    EXPECT_EQ(unfinished.at(0)["orderNum"], "SF1234567890");
    EXPECT_EQ(unfinished.at(1)["type"], 0);
    // The whole object is compared, so it also shows that the refused repeat with SF999 and 5 did
    // not overwrite the first pick-up, and that no other order was stored.
    const QJsonObject kept = service->control("GET", "orders").value("pickedUp").toObject();
    EXPECT_EQ(kept, (QJsonObject{{"OD20260302101",
                                  QJsonObject{{"number", "SF1234567890"}, {"outlay", 12.34}}}}));
    EXPECT_EQ(first.detail("OD20260302101").value("number"), "SF1234567890");

    service->reset();
    EXPECT_TRUE(service->control("GET", "orders").value("pickedUp").toObject().isEmpty());
}

// This courier holds four orders without having grabbed them. The expected rows put those first
// and the one grabbed here last, and no reply may show the service's own held field.
TEST_F(PickupTest, HeldOrdersComeBeforeGrabsWithTheirOwnUrgencyAndDetails) {
    Courier holder(service);
    Courier stranger(service);
    holder.logIn("13700000000");    // 1003
    stranger.logIn("13800000000");  // 1001
    holder.grab("OD20260302101");
    struct Row {
        const char* orderId;
        int type;
        const char* orderNum;
        int now;
        double tip;
        const char* time;
    };
    const Row rows[] = {
        {"OD20260302201", 0, "", 1, 0, "1772437500000"},  // urgent by its hold, no tip
        {"OD20260302202", 0, "", 0, 0, ""},
        {"OD20260302203", 0, "", 1, 3, "1772441100000"},
        {"OD20260302204", 1, "YT9000000001", 0, 0, "1772430000000"},
        {"OD20260302101", 0, "", 0, 0, "1772433000000"},  // the grab, last
    };
    const QJsonArray unfinished = holder.unfinished();
    // The loop below indexes the expected rows by the reply's length, so a longer list has to stop
    // the test here.
    ASSERT_EQ(unfinished.size(), std::size(rows));
    for (qsizetype i = 0; i < unfinished.size(); ++i) {
        const Row& row = rows[i];
        const QJsonObject item = unfinished.at(i).toObject();
        SCOPED_TRACE(row.orderId);
        EXPECT_EQ(item["orderId"], row.orderId);
        EXPECT_EQ(item["type"], row.type);
        EXPECT_EQ(item["orderNum"], row.orderNum);
        EXPECT_EQ(item["now"], row.now);
        EXPECT_EQ(item["tip"].toDouble(), row.tip);
        EXPECT_EQ(item["time"], row.time);
        EXPECT_FALSE(item.contains("held"));
        const QJsonObject detail = holder.detail(row.orderId);
        EXPECT_EQ(detail.value("code").toInt(), 200);
        EXPECT_FALSE(detail.contains("held"));
        // A held order has a grab time from the start, whereas one merely offered has an empty
        // text there.
        EXPECT_FALSE(detail.value("rTime").toString().isEmpty()) << "the holder's own order";
    }
    EXPECT_EQ(holder.detail("OD20260302204").value("number"), "YT9000000001");
    EXPECT_TRUE(stranger.unfinished().isEmpty());
    EXPECT_EQ(stranger.detail("OD20260302201").value("msg"), "订单不存在")
        << "another courier's order";
    // The three confirmations send the same number and fee. Refused for a stranger, refused for an
    // order already awaiting payment and accepted for the holder, they show that owner and state
    // decide.
    EXPECT_EQ(stranger.confirm("OD20260302201", "SF1", 5).value("code").toInt(), 202);
    EXPECT_EQ(holder.confirm("OD20260302204", "SF1", 5).value("code").toInt(), 202)
        << "awaiting payment already";
    EXPECT_EQ(holder.confirm("OD20260302201", "SF1", 5).value("code").toInt(), 200);
}

// The pages are gathered into one list first, so that the order, the ids and the details can be
// checked across the page boundary.
TEST_F(PickupTest, TwentySevenFinishedOrdersTwentyAPageEachWithItsDetail) {
    Courier courier(service);
    courier.logIn("13800000000");  // 1001
    QJsonArray all;
    for (int page : {1, 2, 3}) {
        const QJsonArray data = courier.finished(page).value("data").toArray();
        // 27 orders make pages of 20 and 7. A page past the end is an empty list.
        EXPECT_EQ(data.size(), page == 1 ? 20 : page == 2 ? 7 : 0) << page;
        for (const QJsonValue& item : data) {
            all.append(item);
        }
    }
    ASSERT_EQ(all.size(), 27);
    EXPECT_EQ(all.first()["orderId"], "F1001-01");
    EXPECT_EQ(all.last()["orderId"], "F1001-27");
    QList<int> types;
    for (int i = 0; i < 4; ++i) {
        types << all.at(i)["type"].toInt();
    }
    EXPECT_EQ(types, (QList<int>{0, 1, 2, 7}));
    // Newest first, an hour apart.
    EXPECT_EQ(all.at(0)["time"].toString().toLongLong() - all.at(1)["time"].toString().toLongLong(),
              3600 * 1000);

    struct Case {
        int index;
        int status;
        int pay;
        int cAward;
        const char* company;
    };
    // The four rows stand for the first four entries, whose types were checked above as 0, 1, 2
    // and 7. The last is the one with status 4, and so the one that must have a reason and a time
    // of closing.
    const Case cases[] = {{0, 3, 1, 3, "顺达快递"},
                          {1, 3, 1, 1, ""},
                          {2, 3, 0, 0, "远通速运"},
                          {3, 4, 0, 0, "顺达快递"}};
    for (const Case& c : cases) {
        const QJsonObject item = all.at(c.index).toObject();
        SCOPED_TRACE(item["orderId"].toString().toStdString());
        const QJsonObject detail = courier.detail(item["orderId"].toString());
        EXPECT_EQ(detail["code"], 200);
        EXPECT_EQ(detail["status"], c.status);
        EXPECT_EQ(detail["pay"], c.pay);
        EXPECT_EQ(detail["cAward"], c.cAward);
        EXPECT_EQ(detail["company"], c.company);
        EXPECT_EQ(detail["number"], item["orderNum"]) << "as listed";
        EXPECT_EQ(detail["gTime"], item["time"]);
        // The list joins the sender's two address parts with a slash but the receiver's two
        // without one, so the two lines are built differently on purpose.
        EXPECT_EQ(detail["sAddr"].toString() + "/" + detail["sDetail"].toString(), item["send"]);
        EXPECT_EQ(detail["rAddr"].toString() + detail["rDetail"].toString(), item["receive"]);
        // Both sides are truth values: with status 3 the reason must be empty, with status 4 it
        // must not be.
        EXPECT_EQ(detail["closeReason"].toString().isEmpty(), c.status != 4);
        EXPECT_EQ(detail["closeTime"].toString().isEmpty(), c.status != 4);
    }

    Courier other(service);
    other.logIn("13700000000");  // 1003
    EXPECT_EQ(other.detail("F1001-01")["code"], 202) << "another courier's order";
    EXPECT_EQ(other.finished(1)["data"].toArray().first()["orderId"], "F1003-01");
}

// Reminders are accepted for a finished order and a grabbed one, and refused for an order the
// courier does not have. A cancellation pushed afterwards takes the grabbed order off the list.
TEST_F(PickupTest, RemindersAreKeptAndACancelledGrabLeavesTheUnfinishedOrders) {
    Courier courier(service);
    courier.logIn("13800000000");  // 1001
    courier.grab("OD20260302101");
    courier.grab("OD20260302102");
    EXPECT_EQ(courier.remind("F1001-03")["code"], 200);
    EXPECT_EQ(courier.remind("OD20260302102")["code"], 200);
    EXPECT_EQ(courier.remind("OD20260302104")["code"], 202) << "not the courier's";
    const QJsonArray reminded = service->control("GET", "orders")["reminded"].toArray();
    // The refused reminder left no entry, and the accepted two are in the order they were sent.
    ASSERT_EQ(reminded.size(), 2);
    EXPECT_EQ(reminded[0]["orderId"], "F1001-03");
    EXPECT_EQ(reminded[1]["orderId"], "OD20260302102");

    // The cancellation comes from the service's side, with no request by the courier. The other
    // grabbed order must stay in the list.
    service->pushEvent({{"event", "cancelled"}, {"orderId", "OD20260302102"}});
    const QJsonArray unfinished = courier.unfinished();
    ASSERT_EQ(unfinished.size(), 1);
    EXPECT_EQ(unfinished[0]["orderId"], "OD20260302101");
    service->reset();
    EXPECT_TRUE(service->control("GET", "orders")["reminded"].toArray().isEmpty());
}

}  // namespace devservicepickup

/*
 * Logs couriers in over sockets to a running devservice and checks that operations on a courier's
 * records answer the right login and touch that courier's records alone. Replies are compared
 * first, then the service's own lists are read through control requests, since a reply does not
 * show what was stored. The sockets in a test share one service, so state builds up from request
 * to request: ids come from earlier replies, and the later counts rest on the exact number of
 * texts, calls and reminders made before them.
 */
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "JsonText.h"
#include "QtPrinters.h"
#include "SocketTest.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

namespace devserviceownrecords {

// A courier's socket to devservice, with the operations of the courier's own records.
class Courier : public devservicesocket::Client {
public:
    using Client::Client;
    // The code replaces one already in the body, while the version is filled in only when the
    // caller gave none: op(3033, {{"ver", "1.0.1"}}) keeps 1.0.1, and messages(1) goes out as
    // 1.0.0.
    QJsonObject op(int code, QJsonObject body = {}) {
        body.insert("code", code);
        if (!body.contains("ver")) {
            body.insert("ver", "1.0.0");
        }
        return request("c.h.r", body);
    }
    // Gives the whole reply, because the tests need the total in tNum as well as the page in
    // mesList.
    QJsonObject messages(int page) { return op(3040, {{"page", page}}); }
    // Gives the list alone. A reply without a data array comes out as an empty list, so callers
    // check the size before they index it.
    QJsonArray callRecords(int page) { return op(3069, {{"page", page}})["data"].toArray(); }
    QJsonArray recordings(const QString& phone) {
        return op(3071, {{"phone", phone}})["data"].toArray();
    }
};

// Each element of a list, read with one key.
QStringList column(const QJsonArray& list, const char* key) {
    // The order of the list is kept. Going through QVariant turns texts and numbers alike into
    // text, and an element without the key adds an empty string, so the result has as many entries
    // as the list.
    QStringList values;
    for (const QJsonValue& item : list) {
        values << item[key].toVariant().toString();
    }
    return values;
}

// The entries of cusList are JSON texts rather than nested objects, so the customer is serialised
// here and then sent as a string.
QString customerText(const QString& name, const QString& phone) {
    return QString::fromUtf8(
        QJsonDocument(
            QJsonObject{
                {"name", name}, {"phone", phone}, {"avatar", ""}, {"addr", ""}, {"mark", ""}})
            .toJson(QJsonDocument::Compact));
}

// Who asks: the operations of a courier's own records answer only the courier logged in on
// the socket, and only with that courier's records.
class OwnRecordsTest : public krtest::DevServiceTest {
protected:
    // A key the answer does not have also gives an empty array, so the key has to match the
    // control entry's own field name.
    QJsonArray controlList(const char* what, const char* key) {
        return service->control("GET", what).value(key).toArray();
    }
    console::Capture quiet;
};

// The table is run before any login, then the stored lists are read, and only then does the same
// socket log in. A login any earlier would make the refusals meaningless.
TEST_F(OwnRecordsTest, ASocketWithNobodyLoggedInIsRefusedEveryOperationAndChangesNothing) {
    struct Case {
        int code;
        const char* ver;
        QJsonObject body;
    };
    // The version stands in its own column because some operations are sent as 1.0.1 and others as
    // 1.0.0. The bodies carry plausible values, so that the missing login is what gets refused and
    // not a missing field.
    const Case cases[] = {
        // captchas and account changes on the socket
        {1002, "1.0.0", {{"phone", "13800000000"}, {"type", 3}}},
        {3003, "1.0.0", {{"phone", "13800000000"}, {"captcha", "123456"}}},
        {3031, "1.0.0", {}},
        {3025, "1.0.1", {}},
        {3022, "1.0.0", {}},
        {3023, "1.0.0", {}},
        {3024, "1.0.0", {}},
        // certification
        {3004, "1.0.0", {}},
        {3035,
         "1.0.0",
         {{"provId", "310000"}, {"townId", "310100"}, {"areaId", "310115"}, {"corId", "7"}}},
        {3001, "1.0.0", {{"workId", "SD1"}}},
        // home, notifications, the grab list and the courier's orders
        {3072, "1.0.0", {}},
        {3033, "1.0.1", {}},
        {3103, "1.0.1", {{"page", 1}}},
        {3007, "1.0.0", {}},
        {3009, "1.0.0", {}},
        {3029, "1.0.0", {{"page", 1}}},
        {3030, "1.0.0", {{"infoId", "1001-2"}}},
        {3055, "1.0.0", {}},
        {3054, "1.0.0", {}},
        {3051, "1.0.1", {}},
        {3008, "1.0.0", {{"orderId", "OD20260302101"}}},
        {3100, "1.0.0", {}},
        {3101, "1.0.0", {{"page", 1}}},
        {3012, "1.0.1", {{"orderId", "OD20260302204"}}},
        {3013, "1.0.0", {{"orderId", "OD20260302201"}, {"number", "SF1"}, {"outlay", 5}}},
        {3053, "1.0.0", {{"orderId", "OD20260302204"}}},
        // texts, message records, calls, recordings and customers
        {3037, "1.0.1", {{"phone", QJsonArray{"13900001111"}}}},
        {3040, "1.0.0", {{"page", 1}}},
        {3041, "1.0.0", {{"mesId", "9004"}}},
        {3058, "1.0.0", {}},
        {3067, "1.0.0", {{"calledPhone", "13900001111"}, {"calledName", ""}}},
        {3068, "1.0.0", {{"id", "7001"}}},
        {3069, "1.0.0", {{"page", 1}}},
        {3071, "1.0.0", {}},
        {3046, "1.0.0", {{"cusList", QJsonArray{customerText("王五", "15012345678")}}}},
        {3061, "1.0.0", {{"cusId", "5001"}, {"phone", "15012345678"}}},
        // parcel tools
        {3057, "1.0.0", {{"scanList", QJsonArray()}}},
        {3056, "1.0.0", {{"type", 1}, {"page", 1}}},
        {3059, "1.0.0", {}},
        {3060, "1.0.0", {{"type", 1}, {"page", 1}}},
        {3062, "1.0.0", {}},
        {3063, "1.0.0", {{"odd", "SD2026030100101"}}},
        {3048, "1.0.0", {{"odd", "SD2026030100101"}}},
        // invitations, wallet and the courier's centre
        {3065, "1.0.0", {}},
        {3066, "1.0.0", {{"page", 1}}},
        {3014, "1.0.1", {}},
        {3015, "1.0.0", {}},
        {3016, "1.0.0", {{"cardId", "3"}}},
        {3017, "1.0.0", {}},
        {3018, "1.0.1", {}},
        {3019, "1.0.0", {{"cardId", "3"}, {"money", 100}}},
        {3020, "1.0.0", {{"page", 1}}},
        {3021, "1.0.0", {{"page", 1}}},
        {3102, "1.0.0", {}},
        {3064, "1.0.0", {{"avatar", "uploads/a.jpeg"}}},
        {3032, "1.0.0", {{"feed", "很好"}}},
    };
    // One socket serves the whole table, so anything an operation left behind on it would still be
    // there for the rows that follow.
    Courier stranger(service);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QJsonObject body = c.body;
        // Set before op() sees the body, so its default version does not come into play.
        body.insert("ver", c.ver);
        // The full text is compared because 202 is also the code for other refusals, such as an
        // unknown order. The message is what tells a missing login apart.
        EXPECT_EQ(krtest::jsonText(stranger.op(c.code, body)),
                  R"({"code":202,"msg":"请重新登录"})");
    }
    // A refusal could still have stored something. The 3067 and 3046 rows, for example, would
    // leave a call and a customer here if they had been carried out.
    EXPECT_TRUE(controlList("texts", "texts").isEmpty());
    EXPECT_TRUE(controlList("calls", "calls").isEmpty());
    EXPECT_TRUE(controlList("customers", "customers").isEmpty());
    EXPECT_TRUE(controlList("feedback", "feedback").isEmpty());
    // The two fields differ in shape: unfinished is an object and reminded an array, so each needs
    // its own conversion before the emptiness check.
    const QJsonObject orders = service->control("GET", "orders");
    EXPECT_TRUE(orders["unfinished"].toObject().isEmpty());
    EXPECT_TRUE(orders["reminded"].toArray().isEmpty());

    // Logged in, the same socket is answered and finds the courier as it was.
    stranger.logIn("13800000000");
    EXPECT_EQ(stranger.op(3033, {{"ver", "1.0.1"}})["auth"], 3) << "not put under review";
    // 37 is the count of seeded texts. Texts a courier sends are added to this total, so a higher
    // number would mean that something had been sent for it.
    EXPECT_EQ(stranger.messages(1)["tNum"], 37);
}

// The second login comes without a logout and on the same socket. It must replace the first for
// replies and for newly stored records alike.
TEST_F(OwnRecordsTest, TheLatestLoginOnASocketIsTheCourierItSpeaksFor) {
    Courier courier(service);
    courier.logIn("13800000000");
    EXPECT_EQ(courier.op(3033, {{"ver", "1.0.1"}})["userId"], 1001);
    courier.logIn("13700000000");
    EXPECT_EQ(courier.op(3033, {{"ver", "1.0.1"}})["userId"], 1003);
    // The request names only the person called. The caller and the user id checked below must
    // therefore come from the login, which by now is the second one.
    EXPECT_EQ(courier.op(3067, {{"calledPhone", "13900001111"}, {"calledName", ""}})["code"], 200);
    const QJsonArray calls = controlList("calls", "calls");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0]["caller"], "13700000000");
    // The stored call has the user id as text, while the 3033 reply above gives it as a number.
    // QJsonValue compares kinds too, so the two forms cannot be swapped.
    EXPECT_EQ(calls[0]["userId"], "1003");
}

// Both couriers stay logged in throughout. The first makes a text, a call, a customer and a
// picked-up order, then each tries the other's records by their real ids before the owners do the
// same with success.
TEST_F(OwnRecordsTest, ACourierNeitherSeesNorChangesAnotherCouriersRecords) {
    Courier first(service);
    Courier holder(service);
    first.logIn("13800000000");   // 1001
    holder.logIn("13700000000");  // 1003, who holds four orders from the start
    // Two numbers in one request make two texts, which is why the first courier's total is 39
    // further down, 37 seeded plus 2.
    ASSERT_EQ(first.op(3037, {{"ver", "1.0.1"},
                              {"phone", QJsonArray{"13900001111", "13900002222"}}})["code"],
              200);
    // The newest text is in front, so this is the one to 13900002222, the last number of the
    // request.
    const QString textId = first.messages(1)["mesList"][0]["mesId"].toString();
    const QString callId =
        first.op(3067, {{"calledPhone", "13900003333"}, {"calledName", "王五"}})["id"].toString();
    const QString customerId =
        first.op(3046, {{"cusList", QJsonArray{customerText("王五", "15012345678")}}})["cusId"]
            .toString();
    // This has to come before the grab: while the order is merely offered, the second courier may
    // read it. The same request is refused in the table below, once the first courier has it.
    ASSERT_EQ(holder.op(3012, {{"ver", "1.0.1"}, {"orderId", "OD20260302101"}})["code"], 200)
        << "offered to both, grabbed by neither";
    ASSERT_EQ(first.op(3008, {{"orderId", "OD20260302101"}})["code"], 200);
    ASSERT_EQ(
        first.op(3013, {{"orderId", "OD20260302101"}, {"number", "SF77"}, {"outlay", 8}})["code"],
        200);
    // With an empty id the refusals below would come about for the wrong reason, so the test stops
    // here if a reply brought none.
    ASSERT_FALSE(textId.isEmpty());
    ASSERT_FALSE(callId.isEmpty());
    ASSERT_FALSE(customerId.isEmpty());

    struct Case {
        const char* name;
        Courier* who;
        int code;
        QJsonObject body;
        QJsonObject reply;
    };
    const QJsonObject done{{"code", 200}, {"msg", ""}};
    auto refused = [](const char* msg) { return QJsonObject{{"code", 202}, {"msg", msg}}; };
    // The refused attempts come before the owners' own. The owners then use the same ids and
    // succeed, which shows that the ids were valid and that ownership made the difference. The two
    // accepted reminders also fix the order of the reminder list checked at the end.
    const Case cases[] = {
        {"another's call stopped", &holder, 3068, {{"id", callId}}, refused("通话不存在")},
        {"another's customer changed",
         &holder,
         3061,
         {{"cusId", customerId}, {"phone", "15099998888"}},
         refused("客户不存在")},
        {"another's text resent", &holder, 3041, {{"mesId", textId}}, refused("短信不存在")},
        {"another's held order reminded",
         &first,
         3053,
         {{"orderId", "OD20260302204"}},
         refused("订单不存在")},
        {"another's picked-up order reminded",
         &holder,
         3053,
         {{"orderId", "OD20260302101"}},
         refused("订单不存在")},
        {"another's picked-up order detailed",
         &holder,
         3012,
         {{"ver", "1.0.1"}, {"orderId", "OD20260302101"}},
         refused("订单不存在")},
        {"another's held order detailed",
         &first,
         3012,
         {{"ver", "1.0.1"}, {"orderId", "OD20260302204"}},
         refused("订单不存在")},
        {"its own call stopped", &first, 3068, {{"id", callId}}, done},
        {"its own customer changed",
         &first,
         3061,
         {{"cusId", customerId}, {"phone", "15099998888"}},
         done},
        {"its own text resent", &first, 3041, {{"mesId", textId}}, done},
        {"its own seeded failed text resent", &first, 3041, {{"mesId", "9004"}}, done},
        {"its own held order awaiting payment reminded",
         &holder,
         3053,
         {{"orderId", "OD20260302204"}},
         done},
        {"its own picked-up order reminded", &first, 3053, {{"orderId", "OD20260302101"}}, done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(krtest::jsonText(c.who->op(c.code, c.body)), krtest::jsonText(c.reply));
    }

    // Texts: each courier's own sent ones in front of its own seeded 37, which carry its own
    // company and number.
    const QJsonObject firstTexts = first.messages(1);
    EXPECT_EQ(firstTexts["tNum"], 39);
    EXPECT_EQ(column(firstTexts["mesList"].toArray(), "phone").mid(0, 2),
              (QStringList{"13900002222", "13900001111"}));
    // The seeded text at index 3 has moved to index 5 behind the two sent ones. The second courier
    // sent none, so its copy is still at index 3 below.
    EXPECT_EQ(firstTexts["mesList"][5]["mesId"], "9004");
    EXPECT_EQ(firstTexts["mesList"][5]["succed"], 1) << "resent";
    const QJsonObject holderTexts = holder.messages(1);
    EXPECT_EQ(holderTexts["tNum"], 37);
    EXPECT_EQ(holderTexts["mesList"][0]["message"],
              "【Tolvena】远通速运, 您的快递已到，请凭取件码100取件 13700000000。");
    // Both couriers have a seeded text with the id 9004. The id alone does not name one record: a
    // resend has to be applied to the asking courier's copy.
    EXPECT_EQ(holderTexts["mesList"][3]["mesId"], "9004");
    EXPECT_EQ(holderTexts["mesList"][3]["succed"], 0)
        << "the other courier's resend is not its own";

    // Calls: each courier's own records and recordings, its own number calling.
    const QJsonArray firstCalls = first.callRecords(1);
    ASSERT_FALSE(firstCalls.isEmpty());
    EXPECT_EQ(firstCalls[0]["called"], "13900003333");
    EXPECT_EQ(firstCalls[0]["caller"], "13800000000");
    const QJsonArray holderCalls = holder.callRecords(1);
    // A page holds 20. With the 7 on the second page this courier has 27 records, all seeded, as
    // it began no call itself.
    ASSERT_EQ(holderCalls.size(), 20);
    EXPECT_EQ(holderCalls[0]["called"], "13711112222") << "the first seeded one";
    EXPECT_EQ(column(holderCalls, "caller"), QStringList(20, "13700000000"));
    EXPECT_EQ(holder.callRecords(2).size(), 7);
    // The call begun above brought a recording with it, which its caller finds and the other
    // courier does not.
    EXPECT_EQ(first.recordings("13900003333").size(), 1);
    EXPECT_TRUE(holder.recordings("13900003333").isEmpty());
    EXPECT_EQ(holder.recordings("13800001111").size(), 2) << "the seeded ones, every courier's";

    // What the service kept, each with its courier.
    const QJsonArray calls = controlList("calls", "calls");
    // The control list holds calls begun during the test and leaves out the seeded ones, so a
    // single entry is expected despite the long pages above.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0]["userId"], "1001");
    EXPECT_TRUE(calls[0]["stopped"].toBool());
    const QJsonArray customers = controlList("customers", "customers");
    ASSERT_EQ(customers.size(), 1);
    EXPECT_EQ(customers[0]["userId"], "1001");
    // The owner's change is in the stored customer, which was created with 15012345678.
    EXPECT_EQ(customers[0]["phone"], "15099998888");
    const QJsonArray reminded = service->control("GET", "orders")["reminded"].toArray();
    // Four reminders were tried and two accepted. They are kept in the order they came in, and the
    // refused ones left no entry.
    EXPECT_EQ(column(reminded, "orderId"), (QStringList{"OD20260302204", "OD20260302101"}));
    EXPECT_EQ(column(reminded, "userId"), (QStringList{"1003", "1001"}));
}

}  // namespace devserviceownrecords

/*
 * Reads, deletes and counts couriers' notifications on one devservice. A deletion changes what
 * later pages and counts show to its courier, and a reset brings the entry back. The helpers hand
 * back the whole reply where a test looks at a refusal, and bare ids where the order of rows is
 * enough. One test puts a scripted fault in the place of the delete to show that nothing is
 * removed behind it.
 */
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "SocketTest.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace devservicenotifications {

// One courier's socket, asking for the notification operations.
class Courier : public devservicesocket::Client {
public:
    using Client::Client;
    // The page is any JSON value, so a test can also send 0, 1.5 or text and see it refused.
    QJsonObject page(const QJsonValue& page) {
        return request("c.h.r", {{"code", 3029}, {"ver", "1.0.0"}, {"page", page}});
    }
    // A reply without infoList gives no ids, just as a page past the end does, so refusals are
    // checked through page instead.
    QStringList ids(int number) {
        QStringList ids;
        for (const QJsonValue& entry : page(number).value("infoList").toArray()) {
            ids << entry["infoId"].toString();
        }
        return ids;
    }
    QJsonObject remove(const QString& infoId) {
        return request("c.h.r", {{"code", 3030}, {"ver", "1.0.0"}, {"infoId", infoId}});
    }
    // An undefined time leaves nlTime out of the request, which is not the same as sending it
    // empty. The count comes back as raw JSON, so a missing nNum cannot pass for 0.
    QJsonValue unread(const QJsonValue& since) {
        QJsonObject body{{"code", 3055}, {"ver", "1.0.0"}};
        if (!since.isUndefined()) {
            body.insert("nlTime", since);
        }
        return request("c.h.r", body).value("nNum");
    }
};

// Each courier's notifications: pages of 20, deletions, and the unread count home reads.
class NotificationsTest : public krtest::DevServiceTest {
protected:
    console::Capture quiet;
};

TEST_F(NotificationsTest, PagesOfTwentyNewestFirstWithTheServicesOwnAndOneWithoutATime) {
    Courier courier(service);
    EXPECT_EQ(courier.page(1).value("msg"), "请重新登录");
    courier.logIn("13800000000");
    // The courier has 45 notifications: 20 on page 1, 20 on page 2, 5 on page 3 and none on page
    // 4.
    const QJsonArray first = courier.page(1).value("infoList").toArray();
    ASSERT_EQ(first.size(), 20);
    EXPECT_EQ(first[0]["infoId"], "1001-1");
    EXPECT_EQ(first[0]["time"], "1772413200000");
    EXPECT_EQ(first[0]["type"], 1);
    // The times are text of 13 digits, too large for a 32-bit int, hence toLongLong.
    EXPECT_GT(first[0]["time"].toString().toLongLong(), first[1]["time"].toString().toLongLong());
    EXPECT_EQ(courier.ids(2).size(), 20);
    const QJsonArray last = courier.page(3).value("infoList").toArray();
    ASSERT_EQ(last.size(), 5);
    // isNull is false for a missing key, so the last entry has to carry its time as an explicit
    // null.
    EXPECT_TRUE(last[4]["time"].isNull());
    EXPECT_TRUE(courier.ids(4).isEmpty());
    for (const QJsonValue& bad : {QJsonValue(0), QJsonValue(1.5), QJsonValue("x")}) {
        EXPECT_EQ(courier.page(bad).value("code"), 202);
    }
}

TEST_F(NotificationsTest, DeletesByIdForItsCourierOnlyAndKeepsTheServicesOwn) {
    Courier first(service);
    Courier second(service);
    first.logIn("13800000000");   // 1001
    second.logIn("13700000000");  // 1003
    EXPECT_EQ(first.remove("1001-2").value("code"), 200);
    // Row 0 is the service's own 1001-1, so with 1001-2 gone 1001-3 moves up to row 1.
    EXPECT_EQ(first.ids(1).value(1), "1001-3");
    EXPECT_EQ(first.remove("1001-2").value("msg"), "消息不存在") << "gone already";
    EXPECT_EQ(first.remove("1001-1").value("msg"), "系统消息不能删除");
    EXPECT_EQ(first.ids(1).value(0), "1001-1");
    // 1001-3 still stands in the first courier's list, so it is refused here for whose it is, not
    // for being gone.
    EXPECT_EQ(second.remove("1001-3").value("msg"), "消息不存在") << "another courier's";
    EXPECT_EQ(second.ids(1).value(1), "1003-2");

    service->reset();
    first.logIn("13800000000");
    EXPECT_EQ(first.ids(1).value(1), "1001-2");
}

// A fault marked "unhandled" answers in the operation's place: the refusal scripted comes
// back and the notification stays listed; the next delete is the service's own again.
TEST_F(NotificationsTest, AnUnhandledFaultAnswersAndDeletesNothing) {
    Courier courier(service);
    courier.logIn("13800000000");
    const QJsonObject refusal{{"code", 202}, {"msg", "删除失败"}};
    // A count of 1 spends the fault on the first delete, so the second one reaches the service and
    // succeeds.
    service->fault(3030, "body", {{"count", 1}, {"unhandled", true}, {"body", refusal}});
    EXPECT_EQ(courier.remove("1001-2"), refusal);
    EXPECT_EQ(courier.ids(1).value(1), "1001-2");
    EXPECT_EQ(courier.remove("1001-2").value("code"), 200);
    EXPECT_EQ(courier.ids(1).value(1), "1001-3");
}

TEST_F(NotificationsTest, UnreadCountsThoseAtOrAfterTheTimeSent) {
    Courier courier(service);
    courier.logIn("13800000000");
    // Twelve hours are 43200000 ms, so the second newest stands at 1772413200000 - 43200000 =
    // 1772370000000. Sending exactly that time counts 2, and one millisecond more counts 1, here
    // sent as a number. A time left out, empty or unreadable counts the 44 that have one.
    struct Case {
        QJsonValue since;
        int count;
    };
    // Twelve hours apart from the newest, 1772413200000; the 45th has no time.
    const Case cases[] = {
        {QJsonValue::Undefined, 44}, {"", 44},
        {"1772413200001", 0},        {"1772413200000", 1},
        {"1772370000000", 2},        {QJsonValue(1772370000001.0), 1},
        {"not a time", 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since.toVariant().toString().toStdString());
        EXPECT_EQ(courier.unread(c.since), c.count);
    }
    // 1001-2 is the second newest, so without it the count from its own time falls from 2 to 1.
    courier.remove("1001-2");
    EXPECT_EQ(courier.unread("1772370000000"), 1) << "a deleted one is not counted";
}

}  // namespace devservicenotifications

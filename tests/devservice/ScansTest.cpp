/*
 * Checks how devservice takes in, deduplicates and lists courier scan records. Batches go up over
 * the fixture's socket, and results are read back either through the paged listing on the same
 * socket or through the service's control interface, which shows everything kept for user 1001.
 * The rows of the first test depend on their order, because each upload meets the records that
 * earlier rows left behind.
 */
#include "QtPrinters.h"
#include "SocketTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace devservicescans {

// One scan record as the client sends it: its compact JSON text.
QString record(int type, const QString& odd, const QString& time) {
    // The result is a string, not an object, so a record is JSON text inside the request's own
    // JSON. The time is also text, in milliseconds since the epoch.
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"type", type}, {"odd", odd}, {"time", time}})
            .toJson(QJsonDocument::Compact));
}

// Scan upload (3057) and scan records (3056) as devservice keeps them, for the courier logged
// in on the socket (user id 1001).
class ScansTest : public devservicesocket::SocketTest {
protected:
    QJsonObject upload(const QJsonValue& scanList) {
        return request("c.h.r", {{"code", 3057}, {"ver", "1.0.0"}, {"scanList", scanList}});
    }
    QJsonObject records(int type, int page) {
        return request("c.h.r", {{"code", 3056}, {"ver", "1.0.0"}, {"type", type}, {"page", page}});
    }
    // Reads through the control interface instead of the socket. A user without an entry yields an
    // empty array, since Qt's conversions turn a missing value into an empty one.
    QJsonArray kept() {
        return service->control("GET", "scans").value("scans").toObject().value("1001").toArray();
    }
};

TEST_F(ScansTest, KeepsEachRecordOncePerCourierAndKind) {
    const QJsonArray batch{record(1, "123", "1772415000000"), record(2, "123", "1772415000000"),
                           record(1, "456", "1772415000001")};
    // This upload comes before login and must store nothing, otherwise the "three records" row
    // below would no longer count 3 new ones.
    EXPECT_EQ(upload(batch).value("msg").toString(), "请重新登录");
    logIn();
    struct Case {
        const char* name;
        QJsonValue scanList;
        int code;
        int count;
    } const cases[] = {
        {"no list", QJsonValue(), 202, 0},
        {"a text that is no record", QJsonArray{"odd=123"}, 202, 0},
        {"kind 7", QJsonArray{record(7, "123", "1772415000000")}, 202, 0},
        {"an empty number", QJsonArray{record(1, "", "1772415000000")}, 202, 0},
        {"an empty batch", QJsonArray(), 200, 0},
        {"three records", batch, 200, 3},
        {"the same batch again", batch, 200, 0},
        {"one known, one new time", QJsonArray{batch[0], record(1, "123", "1772415000002")}, 200,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject reply = upload(c.scanList);
        EXPECT_EQ(reply.value("code").toInt(), c.code);
        // Refused rows carry a count of 0 in the table, but it is not compared.
        if (c.code == 200) {
            EXPECT_EQ(reply.value("count").toInt(), c.count);
        }
    }
    // Three records from the batch plus one with a new time make 4. Type, number and time together
    // identify a record, so "123" is kept under type 1 and type 2 at the same time.
    EXPECT_EQ(kept().size(), 4);
    EXPECT_EQ(kept()[1].toObject(),
              (QJsonObject{{"type", 2}, {"odd", "123"}, {"time", "1772415000000"}}));
}

TEST_F(ScansTest, RecordsOfAKindComeNewestFirstTwentyAPage) {
    logIn();
    // Read once, so the expected times below match the uploaded ones exactly. Record i is i
    // seconds older than SF0, which makes SF0 the newest.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QJsonArray batch;
    for (int i = 0; i < 25; ++i) {
        batch.append(record(4, QStringLiteral("SF%1").arg(i), QString::number(now - i * 1000)));
    }
    // Two days ago: listed, but not counted for today.
    batch.append(record(4, "OLD", QString::number(now - 2 * 24 * 3600 * 1000LL)));
    batch.append(record(3, "OTHER", QString::number(now)));
    ASSERT_EQ(upload(batch).value("code").toInt(), 200);

    const QJsonObject first = records(4, 1);
    // Kind 4 has 26 records, split 20 and 6 over the pages, while tNum leaves out the old one and
    // gives 25.
    EXPECT_EQ(first.value("tNum").toInt(), 25);
    const QJsonArray firstList = first.value("scanList").toArray();
    ASSERT_EQ(firstList.size(), 20);
    EXPECT_EQ(firstList[0].toObject(),
              (QJsonObject{{"odd", "SF0"}, {"time", QString::number(now)}}));
    const QJsonArray second = records(4, 2).value("scanList").toArray();
    ASSERT_EQ(second.size(), 6);
    EXPECT_EQ(second[5].toObject().value("odd").toString(), "OLD");
    EXPECT_TRUE(records(4, 3).value("scanList").toArray().isEmpty());
    // Kind 3 also holds the courier's 25 seeded records of the day.
    EXPECT_EQ(records(3, 1).value("tNum").toInt(), 26);
    // Kind 0 is refused with a code, unlike a page past the end, which is an empty list.
    EXPECT_EQ(records(0, 1).value("code").toInt(), 202);
}

}  // namespace devservicescans

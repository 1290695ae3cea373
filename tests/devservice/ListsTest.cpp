#include "SocketTest.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace devservicelists {

// One of the courier's lists: its name there, its kind where the list has kinds, and its
// pages' operation code and key.
struct ListCase {
    const char* list;
    QJsonObject which;
    int code;
    const char* key;
    bool withoutIds;  // its rows carry no id of their own
};

const ListCase kLists[] = {
    {"notifications", {}, 3029, "infoList", false},
    {"calls", {}, 3069, "data", true},
    {"messages", {}, 3040, "mesList", false},
    {"scans", {{"type", 3}}, 3056, "scanList", false},
    {"history", {}, 3020, "getList", true},
    {"flow", {}, 3021, "watList", true},
    {"invitations", {}, 3066, "recordList", true},
    {"finished", {}, 3101, "data", false},
    {"parcels", {{"type", 2}}, 3060, "oddList", true},
};

// The courier's paged lists as a test moves them: rows come in at the top, and the pages and
// the list read back whole agree.
class DevserviceListsTest : public devservicesocket::SocketTest {
protected:
    // What names the list to the control endpoint: the approved courier's.
    static QJsonObject named(const ListCase& c) {
        QJsonObject body = c.which;
        body.insert("list", c.list);
        body.insert("userId", 1001);
        return body;
    }
    // Page `page` of a list as the courier's socket reads it.
    QJsonArray page(int code, const QString& key, QJsonObject body, int page) {
        body.insert("code", code);
        body.insert("ver", "1.0.0");
        body.insert("page", page);
        return request("c.h.r", body).value(key).toArray();
    }
    // Every page of it, in turn, until a short one.
    QJsonArray pages(int code, const QString& key, const QJsonObject& body) {
        QJsonArray all;
        for (int number = 1; number < 10; ++number) {
            const QJsonArray one = page(code, key, body, number);
            for (const QJsonValue& row : one) {
                all.append(row);
            }
            if (one.size() < 20) {
                break;
            }
        }
        return all;
    }
};

TEST_F(DevserviceListsTest, RowsComeInAtTheTopAndThePagesFollow) {
    logIn();
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.list);
        QJsonObject body = named(c);
        const QJsonArray before = service->control("GET", "lists", body)["rows"].toArray();
        EXPECT_EQ(pages(c.code, c.key, c.which), before);

        body.insert("count", 2);
        const QJsonArray after = service->control("POST", "lists", body)["rows"].toArray();
        ASSERT_EQ(after.size(), before.size() + 2);
        for (int i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i + 2], before[i]) << "moved two places down";
        }
        EXPECT_NE(after[0], after[1]);
        EXPECT_FALSE(before.contains(after[0]) || before.contains(after[1]));
        EXPECT_EQ(pages(c.code, c.key, c.which), after);
    }
}

// In a list whose rows carry no id a row is doubled where it stands, and the pages carry both.
TEST_F(DevserviceListsTest, ARowDoubledIsPagedTwice) {
    logIn();
    for (const ListCase& c : kLists) {
        if (!c.withoutIds) {
            continue;
        }
        SCOPED_TRACE(c.list);
        QJsonObject body = named(c);
        body.insert("count", 2);  // a list may start empty
        const QJsonArray before = service->control("POST", "lists", body)["rows"].toArray();
        ASSERT_GE(before.size(), 2);
        body.remove("count");
        body.insert("twin", 1);
        const QJsonArray after = service->control("POST", "lists", body)["rows"].toArray();
        QJsonArray expected = before;
        expected.insert(2, before[1]);
        EXPECT_EQ(after, expected);
        EXPECT_EQ(pages(c.code, c.key, c.which), after);
    }
}

}  // namespace devservicelists

#include "SocketTest.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace devservicelists {

// The courier's paged lists as a test moves them: rows come in at the top, and the pages and
// the list read back whole agree.
class DevserviceListsTest : public devservicesocket::SocketTest {
protected:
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
    struct Case {
        const char* list;
        QJsonObject which;  // the kind, where the list has kinds
        int code;
        const char* key;
    } const cases[] = {
        {"notifications", {}, 3029, "infoList"},
        {"calls", {}, 3069, "data"},
        {"messages", {}, 3040, "mesList"},
        {"scans", {{"type", 3}}, 3056, "scanList"},
        {"history", {}, 3020, "getList"},
        {"flow", {}, 3021, "watList"},
        {"invitations", {}, 3066, "recordList"},
        {"finished", {}, 3101, "data"},
        {"parcels", {{"type", 2}}, 3060, "oddList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QJsonObject named = c.which;
        named.insert("list", c.list);
        named.insert("userId", 1001);
        const QJsonArray before = service->control("GET", "lists", named)["rows"].toArray();
        EXPECT_EQ(pages(c.code, c.key, c.which), before);

        named.insert("count", 2);
        const QJsonArray after = service->control("POST", "lists", named)["rows"].toArray();
        ASSERT_EQ(after.size(), before.size() + 2);
        for (int i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i + 2], before[i]) << "moved two places down";
        }
        EXPECT_NE(after[0], after[1]);
        EXPECT_FALSE(before.contains(after[0]) || before.contains(after[1]));
        EXPECT_EQ(pages(c.code, c.key, c.which), after);
    }
}

}  // namespace devservicelists

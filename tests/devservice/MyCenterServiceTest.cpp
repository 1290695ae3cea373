/*
 * Checks the figures, the avatar and the comments of a courier's centre. Requests go down a
 * courier's own socket with the version added on the way. What a change left behind is then read
 * back by another route: the avatar through the courier's record, the comments through the
 * service's control endpoint, where a reset clears them.
 */
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "SocketTest.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace devservicemycenter {

class Courier : public devservicesocket::Client {
public:
    using Client::Client;
    QJsonObject ask(QJsonObject body) {
        body.insert("ver", "1.0.0");
        return request("c.h.r", body);
    }
};

// The courier's centre: figures per courier, the avatar kept for the record, comments kept.
class MyCenterServiceTest : public krtest::DevServiceTest {
protected:
    console::Capture quiet;
};

TEST_F(MyCenterServiceTest, FiguresPerCourierOneWithoutDataAndNoneWithoutALogin) {
    // Undefined stands for a login that succeeds but is sent no data key, which differs from data
    // holding a null or zero figure.
    struct Case {
        const char* phone;
        QJsonValue lastIncome;  // undefined: no "data" at all
    };
    const Case cases[] = {
        {"13800000000", "12.5"},
        {"13700000000", QJsonValue(QJsonValue::Undefined)},
        {"13600000000", "3"},
    };
    {
        // The socket is connected but not logged in, and it closes with this block before the
        // couriers of the cases log in.
        Courier stranger(service);
        EXPECT_EQ(stranger.ask({{"code", 3102}}).value("code"), 202);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        Courier courier(service);
        courier.logIn(c.phone);
        const QJsonObject answer = courier.ask({{"code", 3102}});
        EXPECT_EQ(answer.value("code"), 200);
        // Code 200 comes with or without figures, so the presence of the key is what tells the two
        // apart.
        EXPECT_EQ(answer.contains("data"), !c.lastIncome.isUndefined());
        if (!c.lastIncome.isUndefined()) {
            // The values are compared as JSON, so the number 3 would not match the text "3".
            EXPECT_EQ(answer["data"]["lastIncome"], c.lastIncome);
        }
    }
}

TEST_F(MyCenterServiceTest, AvatarChangeNeedsAnAddressAndTheRecordCarriesIt) {
    Courier courier(service);
    courier.logIn();
    // These refusals come before the record is first read, so the old address found there also
    // shows that none of them was stored.
    for (const QJsonObject& refused :
         {QJsonObject{{"code", 3064}}, QJsonObject{{"code", 3064}, {"avatar", "  "}},
          QJsonObject{{"code", 3064}, {"avatar", 7}}}) {
        EXPECT_EQ(courier.ask(refused).value("code"), 202);
    }
    EXPECT_EQ(courier.ask({{"code", 3033}}).value("avatar"), "uploads/avatar-1001.jpeg");
    EXPECT_EQ(courier.ask({{"code", 3064}, {"avatar", "http://x/uploads/new.jpeg"}}).value("code"),
              200);
    EXPECT_EQ(courier.ask({{"code", 3033}}).value("avatar"), "http://x/uploads/new.jpeg");
}

TEST_F(MyCenterServiceTest, CommentsAreKeptInOrderForReadBack) {
    Courier courier(service);
    courier.logIn();
    // Unlike an avatar, a comment of spaces alone is accepted, and the read-back below expects
    // both spaces untrimmed.
    for (const char* feed : {"第一条", "  "}) {
        EXPECT_EQ(courier.ask({{"code", 3032}, {"feed", feed}}).value("code"), 200);
    }
    const QJsonArray kept = service->control("GET", "feedback")["feedback"].toArray();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0]["feed"], "第一条");
    EXPECT_EQ(kept[1]["feed"], "  ");
    EXPECT_EQ(kept[0]["userId"], 1001);
    service->reset();
    EXPECT_TRUE(service->control("GET", "feedback")["feedback"].toArray().isEmpty());
}

}  // namespace devservicemycenter

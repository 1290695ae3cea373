#include "JsonText.h"
#include "QtPrinters.h"
#include "SocketTest.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace devservicewrongkinds {

// The mail-box list (3044) as the reply table holds it: one box, a number, a text and a
// number in that order.
const QJsonObject kBox{{"boxId", 5}, {"name", "张江快递柜"}, {"distance", 320}};

// What the "wrong-kinds" fault makes of an operation's usual reply, kind by kind.
class WrongKindsTest : public devservicesocket::SocketTest {
protected:
    void SetUp() override {
        SocketTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logIn();
    }
    QJsonObject boxes() { return request("c.h.r", {{"code", 3044}, {"ver", "1.0.0"}}); }
};

TEST_F(WrongKindsTest, TurnsEveryValueOfTheReplyByKindAndKeepsItsStatus) {
    struct Case {
        QJsonObject extra;
        QJsonValue list;
    };
    const Case cases[] = {
        {{{"kind", "numbers-as-texts"}},
         QJsonArray{QJsonObject{{"boxId", "5"}, {"name", "张江快递柜"}, {"distance", "320"}}}},
        // A text that reads as no number becomes its length.
        {{{"kind", "texts-as-numbers"}},
         QJsonArray{QJsonObject{{"boxId", 5}, {"name", 5}, {"distance", 320}}}},
        {{{"kind", "null"}},
         QJsonArray{QJsonObject{{"boxId", QJsonValue::Null},
                                {"name", QJsonValue::Null},
                                {"distance", QJsonValue::Null}}}},
        {{{"kind", "arrays-for-objects"}}, QJsonArray{QJsonValue(QJsonArray{kBox})}},
        {{{"kind", "objects-for-arrays"}}, QJsonObject{{"0", kBox}}},
        {{{"kind", "missing-keys"}}, QJsonArray{QJsonObject{{"name", "张江快递柜"}}}},
        {{{"kind", "elements"}}, QJsonArray{QJsonValue::Null, kBox, 5}},
        // One kind per value, children first: the three fields, the box, the list.
        {{{"kind", "all"}},
         QJsonObject{{"0", QJsonArray{QJsonObject{
                               {"boxId", "5"}, {"name", 5}, {"distance", QJsonValue::Null}}}}}},
        // Two kinds on: null for the first field, missing keys for the box, elements for
        // the list.
        {{{"kind", "all"}, {"seed", 2}},
         QJsonArray{QJsonValue::Null, QJsonObject{{"name", "张江快递柜"}}, 5}},
    };
    ASSERT_EQ(boxes().value("list"), QJsonArray{kBox}) << "the usual reply";
    for (const Case& c : cases) {
        SCOPED_TRACE(krtest::jsonText(c.extra).toStdString());
        service->fault(3044, "wrong-kinds", c.extra);
        const QJsonObject reply = boxes();
        EXPECT_EQ(reply.value("list"), c.list) << krtest::jsonText(reply).toStdString();
        EXPECT_EQ(reply.value("code"), 200) << "the status is no value to turn";
        EXPECT_EQ(reply.value("msg"), "");
        EXPECT_EQ(reply.keys(), (QStringList{"code", "list", "msg"}));
    }
}

TEST_F(WrongKindsTest, KindIsKeptUntilItsCountIsUsedUp) {
    service->fault(3044, "wrong-kinds", {{"kind", "elements"}, {"count", 2}});
    EXPECT_EQ(boxes().value("list"), (QJsonArray{QJsonValue::Null, kBox, 5}));
    EXPECT_EQ(boxes().value("list"), (QJsonArray{QJsonValue::Null, kBox, 5}));
    EXPECT_EQ(boxes().value("list"), QJsonArray{kBox});
}

}  // namespace devservicewrongkinds

/*
 * Tests the courier's wallet on devservice: cash-outs, bank card bindings, and the paged history
 * and flow lists. Every test starts logged in and talks to the service through op(), which adds
 * the operation code and matching version to a body. The tests first send requests that break one
 * rule each, then a valid one, and read the state back to see that only the valid one had an
 * effect.
 */
#include "SocketTest.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace devservicewallet {

// devservice's money: each courier's wallet, its rules for a cash-out and a binding, and the
// paged history and flow.
class WalletTest : public devservicesocket::SocketTest {
protected:
    void SetUp() override {
        SocketTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logIn();
    }
    // Operations 3014 and 3018 go out as version "1.0.1", the others used here as "1.0.0". The
    // body is taken by value, so adding the two keys leaves the caller's object alone.
    QJsonObject op(int code, QJsonObject body = {}) {
        body.insert("code", code);
        body.insert("ver", code == 3014 || code == 3018 ? "1.0.1" : "1.0.0");
        return request("c.h.r", body);
    }
    QJsonObject wallet() { return op(3014); }
};

TEST_F(WalletTest, ACashOutWithinTheRulesLowersTheFiguresAndIsBooked) {
    const QJsonObject before = wallet();
    EXPECT_EQ(before["deposit"].toDouble(), 326.5);
    EXPECT_EQ(before["cGet"].toDouble(), 250);
    EXPECT_EQ(before["binding"].toInt(), 1);
    // The amounts sit right at the limits: 99.99 is one cent under the minimum of 100, and 250.01
    // is one cent over the available 250. 100.123 is within both, so only its third decimal can be
    // refused. "150" fails for being text, and 150 itself is fine but names an unknown card.
    const struct {
        QJsonValue money;
        QString cardId;
        QString msg;
    } refused[] = {
        {99.99, "3", "申请提现金额不能低于100元"},
        {250.01, "3", "提现金额超出可提现金额"},
        {100.123, "3", "提现金额最多两位小数"},
        {"150", "3", "提现金额错误"},
        {150, "9", "银行卡不存在"},
    };
    for (const auto& c : refused) {
        const QJsonObject reply = op(3019, {{"money", c.money}, {"cardId", c.cardId}});
        EXPECT_EQ(reply["code"].toInt(), 202) << c.msg.toStdString();
        EXPECT_EQ(reply["msg"].toString(), c.msg);
    }
    EXPECT_EQ(wallet()["cGet"].toDouble(), 250) << "refusals change nothing";

    EXPECT_EQ(op(3019, {{"money", 200.3}, {"cardId", "3"}})["code"].toInt(), 200);
    const QJsonObject after = wallet();
    // 250 - 200.3 = 49.7, and the deposit falls by the same amount, 326.5 - 200.3 = 126.2. The
    // comparison is exact, so the reply must hold the doubles nearest these decimals, without a
    // rounding residue from the subtraction.
    EXPECT_EQ(after["cGet"].toDouble(), 49.7);
    EXPECT_EQ(after["deposit"].toDouble(), 126.2);
    // The newest entry comes first on page 1, in the history here and in the flow below, so the
    // cash-out just made is found at the front of both.
    const QJsonObject newest = op(3020, {{"page", 1}})["getList"].toArray().first().toObject();
    EXPECT_EQ(newest["money"].toDouble(), 200.3);
    EXPECT_EQ(newest["status"].toInt(), 1);
    EXPECT_EQ(newest["cardNum"].toString(), "6222020200112340123");
    const QJsonObject booking = op(3021, {{"page", 1}})["watList"].toArray().first().toObject();
    EXPECT_EQ(booking["come"].toInt(), 0);
    EXPECT_EQ(booking["title"].toString(), "提现");
}

// The card city is two row positions in the app's own region tree.
TEST_F(WalletTest, ABindingIsCheckedThenStoredAndADeletionNeedsAKnownCard) {
    const QJsonObject good{{"name", "张三"},
                           {"bankId", "2"},
                           {"cardNum", "6217000010002345678"},
                           {"provId", "2"},
                           {"cityId", "3"}};
    // Each row replaces one field of the valid form. The card numbers fail for having 15 digits
    // and for ending in a letter. The last row sends city 3 as a number, although the text "3" is
    // accepted in the valid form.
    const struct {
        const char* key;
        QJsonValue value;
        QString msg;
    } refused[] = {
        {"name", "", "持卡人姓名错误"},
        {"bankId", "9", "请选择银行类型"},
        {"cardNum", "621700001000234", "请输入正确的银行卡号"},
        {"cardNum", "62170000100023456a", "请输入正确的银行卡号"},
        {"provId", "99", "请选择开卡城市"},
        {"provId", "1", "请选择开卡城市"},  // 天津 has one city only
        {"cityId", 3, "请选择开卡城市"},
    };
    for (const auto& c : refused) {
        QJsonObject body = good;
        body.insert(QLatin1String(c.key), c.value);
        EXPECT_EQ(op(3018, body)["msg"].toString(), c.msg) << c.key;
    }
    EXPECT_EQ(op(3018, good)["code"].toInt(), 200);
    const QJsonArray cards = op(3015)["cardList"].toArray();
    // The card the courier started with plus the new one; a refused binding that had been stored
    // would raise this count. The new card stands last.
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[1]["bankName"].toString(), "建设银行");
    EXPECT_EQ(op(3016, {{"cardId", "nope"}})["msg"].toString(), "银行卡不存在");
    // The id comes from the list just read, so the deletion names a card that exists.
    EXPECT_EQ(op(3016, {{"cardId", cards[0]["cardId"]}})["code"].toInt(), 200);
    EXPECT_EQ(op(3015)["cardList"].toArray().size(), 1);
    const QJsonArray banks = op(3017)["bankList"].toArray();
    ASSERT_FALSE(banks.isEmpty());
    EXPECT_TRUE(banks[0]["bankId"].isString());
}

TEST_F(WalletTest, HistoryAndFlowHoldFortyFiveTwentyAPage) {
    for (const auto& [code, key] : {std::pair{3020, "getList"}, std::pair{3021, "watList"}}) {
        QList<int> sizes;
        for (int page = 1; page <= 4; ++page) {
            sizes << int(op(code, {{"page", page}})[QLatin1String(key)].toArray().size());
        }
        // 45 entries fill two pages of 20 and leave 5 for the third. Page 4 is past the end and
        // empty, whereas page 0 is refused with 202.
        EXPECT_EQ(sizes, (QList<int>{20, 20, 5, 0})) << key;
        EXPECT_EQ(op(code, {{"page", 0}})["code"].toInt(), 202);
    }
    int failed = 0;
    for (int page = 1; page <= 3; ++page) {
        for (const QJsonValue& entry : op(3020, {{"page", page}})["getList"].toArray()) {
            if (entry["status"].toInt() == 3) {
                ++failed;
                EXPECT_FALSE(entry["reason"].toString().isEmpty());
            }
        }
    }
    // Makes sure the loop met at least one entry with status 3; without any, the check on the
    // reason would never have run.
    EXPECT_GT(failed, 0);
}

}  // namespace devservicewallet

#include "WalletDriver.h"

#include "../../Contact/Texts/TextsDriver.h"

#include "MyCenter/Wallet/KRBankSucceeView.h"
#include "MyCenter/Wallet/KRWithdrawViewController.h"

#include "QtPrinters.h"
#include "UI/Controls/Button.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <QLineEdit>

namespace cashouttest {

class CashOutTest : public krtest::wallet::WalletFlowTest {
protected:
    KRWithdrawViewController* open(double maximum) {
        auto wallet = std::make_shared<KRMyWallet>();
        wallet->cashAbleMoney = maximum;
        wallet->binding = 1;
        auto* screen = new KRWithdrawViewController;
        screen->setMyWallet(wallet);
        push(screen);
        answeredSoFar();
        return screen;
    }
};

// Each key as typed into the amount: the text it leaves and whether "确定" is usable.
TEST_F(CashOutTest, AmountInputFollowsTheMaximumThePointAndTwoDecimals) {
    const struct {
        double maximum;
        QString keys;
        QStringList texts;
        QList<bool> green;
    } cases[] = {
        {250, "300", {"3", "30", "250.00"}, {true, true, true}},
        {5, "9\b\b\b", {"5.00", "5.0", "5.", "5"}, {false, false, false, true}},
        {250,
         "12.345",
         {"1", "12", "12.", "12.3", "12.34", "12.34"},
         {true, true, true, true, true, true}},
        {250, "1.2.", {"1", "1.", "1.2", "1.2"}, {true, true, true, true}},
        {250, "0.5", {"0", "0.", "0.5"}, {false, false, false}},
    };
    for (const auto& c : cases) {
        KRWithdrawViewController* screen = open(c.maximum);
        tapOn(screen->textMoney());
        for (int i = 0; i < c.keys.size(); ++i) {
            typeInto(screen->textMoney(), c.keys.mid(i, 1));
            EXPECT_EQ(screen->textMoney()->text(), c.texts.value(i))
                << c.keys.toStdString() << " key " << i;
            EXPECT_EQ(screen->submitEnabled(), c.green.value(i))
                << c.keys.toStdString() << " key " << i;
        }
        tapBarLeft();
    }
}

TEST_F(CashOutTest, ASuccessLowersTheMaximumBelowAHundredToNothing) {
    const struct {
        QString amount;
        QString placeholder;
        double cGet;
    } cases[] = {
        {"200", "最高可提现0.00元", 50},
        {"100", "最高可提现150.00元", 150},
    };
    for (const auto& c : cases) {
        setWallet({{"cGet", 250}, {"deposit", 326.5}});
        KRWithdrawViewController* screen = open(250);
        EXPECT_EQ(screen->bankCardTextField()->text(), "工商银行");
        typeInto(screen->textMoney(), c.amount);
        tapOn(screen->btnSubmit());
        ASSERT_TRUE(waitForCode(3019, 1));
        answeredSoFar();
        EXPECT_EQ(screen->textMoney()->text(), "") << c.amount.toStdString();
        EXPECT_EQ(screen->textMoney()->placeholder(), c.placeholder);
        EXPECT_FALSE(screen->submitEnabled());
        EXPECT_EQ(top(), screen) << "the screen stays open";
        const QList<KRBankSucceeView*> overlays = window->findChildren<KRBankSucceeView*>();
        ASSERT_EQ(overlays.size(), 1);
        EXPECT_EQ(overlays.first()->titleText(), "提现成功");
        const QJsonObject kept = serviceWallet();
        EXPECT_EQ(kept.value("cGet").toDouble(), c.cGet);
        EXPECT_EQ(kept.value("history").toArray().first()["status"].toInt(), 1);
        settle(2500);  // the overlay goes
        tapBarLeft();
    }
}

// The amount's decimal pad has no minus, comma or letters: what comes in at once (a paste,
// the X11 selection's middle click) with one of them is refused whole, so no "-" makes a
// negative cash-out and no "1,50" a cash-out of 150. Blanks grouping the digits go.
TEST_F(CashOutTest, APasteTheDecimalPadCannotTypeLeavesTheAmountAsItWas) {
    const struct {
        QString typed;
        bool pasteAtStart;  // else where typing left the cursor
        bool middleClick;   // else a paste from the clipboard
        QString pasted;
        QString shown;
        bool sent;  // the button ready, a tap sends the amount shown
    } cases[] = {
        // "5" readies the button and a point keeps it so: before the text, a "-" would
        // have sent -5.
        {"5.", true, false, "-", "5.", true},    {"5", true, true, "-", "5", true},
        {"", false, false, "-150", "", false},   {"", false, false, "1a5,0", "", false},
        {"", false, true, "1,50", "", false},    {"1", false, false, "０５-0", "1", true},
        {"", false, false, "1 50", "150", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        setWallet({{"cGet", 250}, {"deposit", 326.5}});
        KRWithdrawViewController* screen = open(250);
        typeInto(screen->textMoney(), c.typed);
        if (c.pasteAtStart) {
            screen->textMoney()->editor()->setCursorPosition(0);
        }
        if (c.middleClick) {
            krtest::texts::middleClick(c.pasted);
        } else {
            krtest::texts::paste(c.pasted);
        }
        EXPECT_EQ(screen->textMoney()->text(), c.shown);
        const int before = bodiesWithCode(3019).size();
        tapOn(screen->btnSubmit());
        if (c.sent) {
            ASSERT_TRUE(waitForCode(3019, before + 1));
            answeredSoFar();
            EXPECT_EQ(bodiesWithCode(3019).last()["money"].toDouble(), c.shown.toDouble());
            settle(2500);  // an overlay goes
        } else {
            answeredSoFar();
            EXPECT_EQ(bodiesWithCode(3019).size(), before) << "nothing to cash out";
        }
        tapBarLeft();
    }
}

// Whatever the amount field holds when "确定" is tapped, however it got there, nothing of 0 or
// less goes out.
TEST_F(CashOutTest, TheSubmitSendsNothingOfZeroOrLess) {
    const struct {
        QString amount;
        bool sent;
    } cases[] = {{"0", false}, {"-0.01", false}, {"-5", false}, {"0.01", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        setWallet({{"cGet", 250}, {"deposit", 326.5}});
        KRWithdrawViewController* screen = open(250);
        typeInto(screen->textMoney(), "5");
        ASSERT_TRUE(screen->submitEnabled());
        screen->textMoney()->setText(c.amount);
        const int before = bodiesWithCode(3019).size();
        tapOn(screen->btnSubmit());
        if (c.sent) {
            ASSERT_TRUE(waitForCode(3019, before + 1));
            answeredSoFar();
            EXPECT_EQ(bodiesWithCode(3019).last()["money"].toDouble(), c.amount.toDouble());
            settle(2500);  // an overlay goes
        } else {
            answeredSoFar();
            EXPECT_EQ(bodiesWithCode(3019).size(), before);
            EXPECT_EQ(screen->textMoney()->text(), c.amount) << "the field keeps it";
        }
        tapBarLeft();
    }
}

// A second tap while the first cash-out is unanswered sends nothing: the service hears one
// request, for the amount as typed.
TEST_F(CashOutTest, ADoubleTapCashesOutOnce) {
    KRWithdrawViewController* screen = open(250);
    typeInto(screen->textMoney(), "200.3");
    service->fault(3019, "wait");
    tapOn(screen->btnSubmit());
    ASSERT_TRUE(waitForCode(3019));
    tapOn(screen->btnSubmit());
    settle();
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    const QList<QJsonObject> bodies = bodiesWithCode(3019);
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0]["money"].toDouble(), 200.3) << "not 200.3000030517578";
    EXPECT_EQ(bodies[0]["cardId"], "3");
    EXPECT_NE(bodies[0]["_sign"].toString(), "bad");
    EXPECT_EQ(serviceWallet().value("cGet").toDouble(), 49.7);
    EXPECT_EQ(screen->textMoney()->placeholder(), "最高可提现0.00元");
}

// The field stays editable while the cash-out is out: what it holds when the answer comes is
// not what was cashed out, and the maximum follows the service, lowered by the amount sent.
TEST_F(CashOutTest, TheMaximumFallsByTheAmountSentNotByTheFieldAtTheAnswer) {
    setWallet({{"cGet", 500}, {"deposit", 600}});
    KRWithdrawViewController* screen = open(500);
    typeInto(screen->textMoney(), "150");
    service->fault(3019, "wait", {{"count", 1}});
    tapOn(screen->btnSubmit());
    ASSERT_TRUE(waitForCode(3019));
    typeInto(screen->textMoney(), "\b\b\b99");
    ASSERT_EQ(screen->textMoney()->text(), "99");
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    EXPECT_EQ(bodiesWithCode(3019).first()["money"].toDouble(), 150);
    EXPECT_EQ(serviceWallet().value("cGet").toDouble(), 350);
    EXPECT_EQ(screen->withdrayMoney(), 350);
    EXPECT_EQ(screen->textMoney()->placeholder(), "最高可提现350.00元");
}

TEST_F(CashOutTest, ARefusedAmountStaysInTheField) {
    KRWithdrawViewController* screen = open(250);
    typeInto(screen->textMoney(), "50");
    tapOn(screen->btnSubmit());
    ASSERT_TRUE(waitForCode(3019));
    answeredSoFar();
    EXPECT_TRUE(messages().contains("申请提现金额不能低于100元"));
    EXPECT_EQ(screen->textMoney()->text(), "50");
    EXPECT_EQ(screen->withdrayMoney(), 250);
    EXPECT_EQ(serviceWallet().value("cGet").toDouble(), 250);
}

TEST_F(CashOutTest, WithoutACardNothingIsSent) {
    setWallet({{"cards", QJsonArray()}});
    KRWithdrawViewController* screen = open(250);
    typeInto(screen->textMoney(), "150");
    tapOn(screen->btnSubmit());
    settle();
    answeredSoFar();
    EXPECT_TRUE(messages().contains("银行卡不存在"));
    EXPECT_TRUE(bodiesWithCode(3019).isEmpty());
}

// Several cards: the last one is paid to, and its bank shown.
TEST_F(CashOutTest, SeveralCardsPayTheLast) {
    setWallet({{"cards", QJsonArray{QJsonObject{{"cardId", "3"},
                                                {"cardNum", "6222020200112340123"},
                                                {"bankName", "工商银行"}},
                                    QJsonObject{{"cardId", "8"},
                                                {"cardNum", "6217000010002345678"},
                                                {"bankName", "建设银行"}}}}});
    KRWithdrawViewController* screen = open(250);
    EXPECT_EQ(screen->bankCardTextField()->text(), "建设银行");
    EXPECT_EQ(screen->bankCard().cardId, "8");
}

}  // namespace cashouttest

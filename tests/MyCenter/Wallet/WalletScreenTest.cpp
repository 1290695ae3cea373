/*
 * Checks the wallet screen from its labels, its taps and the service's own figures. Most tests
 * open the wallet, let its 3014 request be answered, then compare label texts or the screen a tap
 * brings to the top. Where timing matters, a reply is held back at the service and released later,
 * so the state in between can be read. Faults and service figures are set before the step that
 * sends the request, since coming back to the wallet asks again.
 */
#include "WalletDriver.h"

#include "MyCenter/Wallet/KRAccountDetailController.h"
#include "MyCenter/Wallet/KRAddBankCardViewController.h"
#include "MyCenter/Wallet/KRMyBankCardViewController.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "MyCenter/Wallet/KRWithdrawViewController.h"

#include "QtPrinters.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>

namespace walletscreentest {

class WalletScreenTest : public krtest::wallet::WalletFlowTest {
protected:
    KRMyWalletViewController* openWallet() {
        auto* wallet = new KRMyWalletViewController;
        push(wallet);
        return wallet;
    }
    struct Figures {
        QString balance, caption, total, pending, withdraw, bank;
    };
    // Copies the label texts out, so figures taken before a refresh can still be compared once the
    // labels have changed.
    static Figures shown(KRMyWalletViewController* wallet) {
        return {wallet->lblMoney()->text(),          wallet->captionText(),
                wallet->totalRevenueLabel()->text(), wallet->reflectLabel()->text(),
                wallet->withDrawLabel()->text(),     wallet->bankLabel()->text()};
    }
};

TEST_F(WalletScreenTest, ZerosAndUnboundBeforeTheReplyThenTheServicesFigures) {
    // Distinct amounts show which field feeds which label: deposit the balance, outlay and award
    // the two parts of the caption, tCome the total, wAward the pending sum, cGet the cash-out
    // limit.
    setWallet({{"deposit", 1234.5},
               {"outlay", 1200},
               {"award", 34.5},
               {"tCome", 5280},
               {"wAward", 12},
               {"cGet", 1234.5}});
    service->fault(3014, "wait");
    KRMyWalletViewController* wallet = openWallet();
    // With the request in and its reply held, the zeros below are what the wallet shows while it
    // waits, not figures from the service.
    ASSERT_TRUE(waitForCode(3014));
    Figures before = shown(wallet);
    EXPECT_EQ(before.balance, "0.00");
    EXPECT_EQ(before.caption, " 余额(元)\n（快递费：0.00 元，奖励费：0.00元）");
    EXPECT_EQ(before.total, "0.00\n累计收入(元)");
    EXPECT_EQ(before.pending, "0.00\n 待结算收益(元)");
    EXPECT_EQ(before.withdraw, "最高可提现0.00元");
    EXPECT_EQ(before.bank, "未绑定");

    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    Figures after = shown(wallet);
    EXPECT_EQ(after.balance, "1234.50") << "two decimals, not grouped";
    EXPECT_EQ(after.caption, " 余额(元)\n（快递费：1200.00 元，奖励费：34.50元）");
    EXPECT_EQ(after.total, "5280.00\n累计收入(元)");
    EXPECT_EQ(after.pending, "12.00\n 待结算收益(元)");
    EXPECT_EQ(after.withdraw, "最高可提现1234.50元");
    EXPECT_EQ(after.bank, "已绑定");
}

TEST_F(WalletScreenTest, AFailedRefreshLeavesTheEarlierFigures) {
    KRMyWalletViewController* wallet = openWallet();
    answeredSoFar();
    const Figures first = shown(wallet);
    ASSERT_EQ(first.balance, "326.50");
    // Set only after the first load, so the good figures are already on screen and the refusal
    // meets the refresh.
    service->fault(3014, "body", {{"body", QJsonObject{{"code", 202}, {"msg", "钱包维护中"}}}});
    // Covered and shown again: the figures are asked for anew.
    push(new KRAccountDetailController);
    tapBarLeft();
    ASSERT_EQ(top(), wallet);
    // Two in total: the request from opening the wallet and the one from coming back to it.
    ASSERT_TRUE(waitForCode(3014, 2));
    answeredSoFar();
    EXPECT_TRUE(messages().contains("钱包维护中"));
    EXPECT_EQ(shown(wallet).balance, first.balance);
    EXPECT_EQ(shown(wallet).bank, "已绑定");
}

// The wallet's answer asked before a cash-out (back from the account flow, 提现 tapped while
// it is slow) lands while the cash-out screen shows: it tells what there was to cash out
// before, and neither the wallet nor the next form go back to it. One asked after the cash-out
// is the wallet's again.
TEST_F(WalletScreenTest, AnAnswerAskedBeforeACashOutLeavesWhatIsLeft) {
    KRMyWalletViewController* wallet = openWallet();
    answeredSoFar();
    ASSERT_EQ(shown(wallet).withdraw, "最高可提现250.00元");
    tapBarRight();
    ASSERT_NE(top<KRAccountDetailController>(), nullptr);
    answeredSoFar();
    // This held answer was asked while 250.00 could still be cashed out, so it carries the old
    // limit when it is let go after the cash-out.
    ASSERT_NO_FATAL_FAILURE(backToWalletAnswerHeld(wallet));
    tapOn(wallet->withdrawRow());
    settle();
    auto* form = top<KRWithdrawViewController>();
    ASSERT_NE(form, nullptr);
    answeredSoFar();
    typeInto(form->textMoney(), "100");
    tapOn(form->btnSubmit());
    ASSERT_TRUE(waitForCode(3019));
    answeredSoFar();
    // The service has taken the 100 off, 250 - 100 = 150, before the older answer is released.
    ASSERT_EQ(serviceWallet().value("cGet").toDouble(), 150);
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    settle(2500);  // the overlay goes

    // The new answer is held too, so the 150.00 read next cannot come from it: it has to be what
    // the wallet kept after the cash-out, untouched by the late 250.00.
    ASSERT_NO_FATAL_FAILURE(backToWalletAnswerHeld(wallet));
    EXPECT_EQ(shown(wallet).withdraw, "最高可提现150.00元");
    tapOn(wallet->withdrawRow());
    settle();
    form = top<KRWithdrawViewController>();
    ASSERT_NE(form, nullptr);
    answeredSoFar();
    EXPECT_EQ(form->textMoney()->placeholder(), "最高可提现150.00元");
    // The keys go in singly: 2 and 20 are within 150, and the last 0 makes 200, which the field
    // must replace with the limit in two decimals.
    typeInto(form->textMoney(), "200");
    EXPECT_EQ(form->textMoney()->text(), "150.00") << "more than is left";

    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    // Only now may the balance come from the service again: 326.50 less the 100 cashed out.
    EXPECT_EQ(shown(wallet).balance, "226.50") << "the service's figures after the cash-out";
}

// The gate guards the bar's account flow and both rows: frozen first, then certification.
TEST_F(WalletScreenTest, TheAccountGateTellsFrozenBeforeUncertified) {
    // The frozen rows pair the lock with two auth values, 0 and 3, to show that auth does not
    // change the message. The other rows clear the lock, so auth alone decides.
    const struct {
        int lock;
        int auth;
        QString message;
    } cases[] = {
        {1, 0, "您的账户已经被冻结"},
        {1, 3, "您的账户已经被冻结"},
        {0, 1, "您的身份信息未审核通过，无法使用"},
        {0, 4, "您的身份信息未审核通过，无法使用"},
    };
    KRMyWalletViewController* wallet = openWallet();
    answeredSoFar();
    for (const auto& c : cases) {
        // The wallet stays open while the stored record changes under it, so each tap has to be
        // judged by the record as it is at that moment.
        storeRecordWith({{"lock", c.lock}, {"auth", c.auth}});
        for (int control = 0; control < 3; ++control) {
            // The same text is expected for all three controls, so one left from the previous tap
            // could pass for this one's or make the list too long.
            clearMessages();
            if (control == 0) {
                tapBarRight();
            } else {
                tapOn(control == 1 ? wallet->withdrawRow() : wallet->bankRow());
                settle();
            }
            EXPECT_EQ(messages(), QStringList{c.message}) << c.lock << c.auth << control;
            EXPECT_EQ(top(), wallet) << c.lock << c.auth << control;
        }
    }
}

TEST_F(WalletScreenTest, RowsOpenCashOutWithTheSameRecordAndTheCard) {
    KRMyWalletViewController* wallet = openWallet();
    answeredSoFar();
    tapOn(wallet->withdrawRow());
    settle();
    auto* withdraw = top<KRWithdrawViewController>();
    ASSERT_NE(withdraw, nullptr);
    EXPECT_EQ(withdraw->myWallet(), wallet->myWallet()) << "the very record, not a copy";
    EXPECT_EQ(withdraw->withdrayMoney(), 250);
    // Each screen is left again before the next tap, because the rows and the bar's account flow
    // belong to the wallet and need it on top.
    tapBarLeft();
    tapOn(wallet->bankRow());
    settle();
    EXPECT_NE(top<KRMyBankCardViewController>(), nullptr);
    tapBarLeft();
    tapBarRight();
    EXPECT_NE(top<KRAccountDetailController>(), nullptr);
}

// Without a card, and also when the reply does not say "binding", both rows bind one.
TEST_F(WalletScreenTest, WithoutABindingBothRowsOpenAddCard) {
    // The first reply denies the binding outright. The second leaves out both "binding" and
    // "cGet", which must read as unbound and as a limit of 0.00.
    const QJsonObject replies[] = {
        QJsonObject{{"code", 200}, {"msg", ""}, {"deposit", 300}, {"binding", 0}, {"cGet", 250}},
        QJsonObject{{"code", 200}, {"msg", ""}, {"deposit", 300}},
    };
    for (const QJsonObject& reply : replies) {
        // Set before the wallet opens, so its very first figures come from this reply.
        service->fault(3014, "body", {{"body", reply}});
        KRMyWalletViewController* wallet = openWallet();
        answeredSoFar();
        EXPECT_EQ(wallet->bankLabel()->text(), "未绑定");
        EXPECT_EQ(wallet->withDrawLabel()->text(),
                  reply.contains("cGet") ? "最高可提现250.00元" : "最高可提现0.00元");
        for (ui::Button* row : {wallet->withdrawRow(), wallet->bankRow()}) {
            tapOn(row);
            settle();
            EXPECT_NE(top<KRAddBankCardViewController>(), nullptr);
            tapBarLeft();
            ASSERT_EQ(top(), wallet);
        }
        // Pops this wallet, so the next reply is tried on a new one pushed over the root page.
        tapBarLeft();
    }
}

}  // namespace walletscreentest

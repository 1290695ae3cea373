/*
 * Drives the bank card screen through simulated taps against a test service, checking which card
 * it shows, what a deletion sends and where the courier lands afterwards. A test first sets the
 * service's cards or a fault, then pushes screens, since their answers are taken in on opening. It
 * then waits with answeredSoFar before reading labels or lists. Deletion runs from the bar button
 * through an action sheet to request 3016, whose answer decides whether the stack falls back to
 * the wallet or stays put.
 */
#include "WalletDriver.h"

#include "MyCenter/Wallet/KRBankSucceeView.h"
#include "MyCenter/Wallet/KRMyBankCardViewController.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "MyCenter/Wallet/KRWithdrawViewController.h"

#include "QtPrinters.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>

namespace bankcardtest {

// The bank name is the same for every card built here, so a test that must tell cards apart by
// bank has to overwrite it.
QJsonObject card(const QString& id, const QString& number) {
    return {{"cardId", id}, {"cardNum", number}, {"cardImg", ""}, {"bankName", "工商银行"}};
}

// The wallet, another screen over it, and the card screen on top: the wallet lies two
// levels down.
class BankCardTest : public krtest::wallet::WalletFlowTest {
protected:
    // Leaves four screens on the stack: the root, the wallet, the cash-out and the card screen.
    // Landing on the wallet therefore means a depth of 2, while going back a single level would
    // leave 3. The answers are in before it returns, so callers can read the card list at once.
    KRMyBankCardViewController* openTwoOverTheWallet() {
        wallet = new KRMyWalletViewController;
        push(wallet);
        push(new KRWithdrawViewController);
        auto* screen = new KRMyBankCardViewController;
        push(screen);
        answeredSoFar();
        return screen;
    }
    // The bar's "more", then a button of its sheet: 0 "删除", 1 "取消".
    void chooseDelete(KRMyBankCardViewController* screen, int index = 0) {
        tapBarRight();
        // Fetched after the tap, because the sheet is made by that tap and the pointer is null
        // again once the sheet has closed.
        ui::ActionSheet* sheet = screen->deleteSheet();
        ASSERT_NE(sheet, nullptr);
        tapOn(sheet->buttonAtIndex(index));
        settle();
    }
    // Set by openTwoOverTheWallet; null in tests that push the card screen directly.
    KRMyWalletViewController* wallet = nullptr;
};

TEST_F(BankCardTest, TheCardShowsItsLastFourOrAShortNumberWhole) {
    const struct {
        QString number;
        // Covers both sides of the four-character cut: 19 digits give "0123", three stay "123",
        // and exactly four stay "1234".
        QString shown;
    } cases[] = {{"6222020200112340123", "0123"}, {"123", "123"}, {"1234", "1234"}};
    for (const auto& c : cases) {
        setWallet({{"cards", QJsonArray{card("3", c.number)}}});
        auto* screen = new KRMyBankCardViewController;
        push(screen);
        answeredSoFar();
        EXPECT_EQ(screen->btnNumber()->title(), c.shown);
        EXPECT_FALSE(screen->btnBankCard()->hidden());
        tapBarLeft();
    }
}

// An element of the card list that is no dictionary (null, a number, a text, a list, a flag)
// is no card: the card screen shows the first card and cash-out pays the last, of the
// dictionaries only.
TEST_F(BankCardTest, ElementsThatAreNoDictionariesAreNoCards) {
    const QJsonObject first = card("3", "6222020200112340123");
    QJsonObject last = card("8", "6217000010002345678");
    // With both cards at the default bank, the cash-out's bank field could not show which one was
    // picked.
    last["bankName"] = "建设银行";
    struct Case {
        const char* name;
        QJsonArray cards;
        QString shownNumber;  // none: no card shown
        QString paidCard;
        QString paidBank;
    };
    // Null stands before the first card and false after the last, so taking the first or last raw
    // element would miss both cards. In the second case the empty strings expect no number, no
    // card id and no bank.
    const Case cases[] = {
        {"two cards among others",
         {QJsonValue::Null, first, 5, "x", QJsonArray{}, true, last, false},
         "0123",
         "8",
         "建设银行"},
        {"nothing but others", {QJsonValue::Null, 5, "x", QJsonArray{}, true}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of 2 covers both screens opened below, the card screen and then the cash-out.
        service->fault(3015, "body",
                       {{"body", QJsonObject{{"code", 200}, {"msg", ""}, {"cardList", c.cards}}},
                        {"count", 2}});
        auto* screen = new KRMyBankCardViewController;
        push(screen);
        answeredSoFar();
        // One even when two dictionaries arrive: the screen's list holds just the card it shows.
        EXPECT_EQ(screen->bankCardList().size(), c.shownNumber.isEmpty() ? 0 : 1);
        EXPECT_EQ(screen->btnNumber()->title(), c.shownNumber);
        tapBarLeft();
        settle();

        auto* cashOut = new KRWithdrawViewController;
        push(cashOut);
        answeredSoFar();
        EXPECT_EQ(cashOut->bankCard().cardId, c.paidCard);
        EXPECT_EQ(cashOut->bankCardTextField()->text(), c.paidBank);
        tapBarLeft();
        settle();
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    }
}

TEST_F(BankCardTest, DeletingShowsTheOverlayAndReturnsToTheWalletTwoLevelsDown) {
    // Two cards, so that after "5" is deleted card "3" remains and the wallet must still read as
    // bound.
    setWallet({{"cards", QJsonArray{card("5", "6222020200112345555"), card("3", "1234")}}});
    KRMyBankCardViewController* screen = openTwoOverTheWallet();
    EXPECT_EQ(screen->btnNumber()->title(), "5555") << "the first card of several";
    chooseDelete(screen);
    ASSERT_TRUE(waitForCode(3016));
    answeredSoFar();
    EXPECT_EQ(bodiesWithCode(3016).first()["cardId"], "5");
    EXPECT_EQ(top(), wallet);
    EXPECT_EQ(depth(), 2);
    ASSERT_EQ(overlaysOnWindow(), 1);
    EXPECT_EQ(window->findChildren<KRBankSucceeView*>().first()->titleText(), "删除成功");
    // Shown again, the wallet asks for its figures: one card is left.
    answeredSoFar();
    EXPECT_EQ(wallet->bankLabel()->text(), "已绑定");

    // Its fade in, 16 ticks, its fade out: then it is gone from the window.
    settle(150 + 1600 + 150 + 100);
    EXPECT_EQ(overlaysOnWindow(), 0);
}

TEST_F(BankCardTest, AFailedDeletionKeepsTheCardAndTheScreen) {
    KRMyBankCardViewController* screen = openTwoOverTheWallet();
    // The refusal comes as code 202 inside an answer that does arrive, so this covers the service
    // saying no, not a lost connection.
    service->fault(3016, "body", {{"body", QJsonObject{{"code", 202}, {"msg", "银行卡删除失败"}}}});
    chooseDelete(screen);
    ASSERT_TRUE(waitForCode(3016));
    answeredSoFar();
    EXPECT_TRUE(messages().contains("银行卡删除失败"));
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(screen->btnBankCard()->hidden());
    EXPECT_EQ(screen->bankCardList().size(), 1);
    EXPECT_EQ(overlaysOnWindow(), 0);
}

TEST_F(BankCardTest, ASecondDeleteBeforeTheAnswerSendsNothing) {
    KRMyBankCardViewController* screen = openTwoOverTheWallet();
    // Holds the first deletion's answer back, so the second choice is made while the first is
    // still out.
    service->fault(3016, "wait");
    chooseDelete(screen);
    ASSERT_TRUE(waitForCode(3016));
    chooseDelete(screen);
    settle();
    // One answer was held, so one deletion had reached the service; the count of bodies below
    // confirms it after the release.
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    EXPECT_EQ(bodiesWithCode(3016).size(), 1);
    EXPECT_EQ(top(), wallet);
}

// Each tap on the bar's button makes a sheet; a closed one does not stay behind with the
// screen, whichever button closed it.
TEST_F(BankCardTest, ClosedSheetsDoNotPileUpOnTheScreen) {
    // With no card, "删除" sends nothing and leaves the screen in place, so both buttons can be
    // tried in turn on the same screen.
    setWallet({{"cards", QJsonArray()}});
    KRMyBankCardViewController* screen = openTwoOverTheWallet();
    for (const int index : {1, 0, 1}) {
        SCOPED_TRACE(index);
        chooseDelete(screen, index);
        EXPECT_EQ(top(), screen);
        EXPECT_EQ(screen->deleteSheet(), nullptr);
        // Checked besides the pointer, since a cleared pointer alone would not show that the sheet
        // has left the screen's children.
        EXPECT_TRUE(screen->findChildren<ui::ActionSheet*>().isEmpty());
    }
    EXPECT_TRUE(bodiesWithCode(3016).isEmpty()) << "no card to delete";
}

TEST_F(BankCardTest, CancellingTheSheetOrNoCardSendsNothingAndBackLandsOnTheWallet) {
    setWallet({{"cards", QJsonArray()}});
    KRMyBankCardViewController* screen = openTwoOverTheWallet();
    EXPECT_TRUE(screen->bankCardList().isEmpty());
    chooseDelete(screen, 0);
    // Changed while the screen still holds its empty list; covering it with another screen and
    // coming back is what makes it ask again.
    setWallet({{"cards", QJsonArray{card("3", "1234")}}});
    push(new KRWithdrawViewController);
    tapBarLeft();
    answeredSoFar();
    ASSERT_EQ(screen->bankCardList().size(), 1) << "asked for again when shown again";
    // A card is present now, so it is the cancel, not an empty list, that keeps a request from
    // going out.
    chooseDelete(screen, 1);
    tapBarLeft();
    settle();
    answeredSoFar();
    EXPECT_TRUE(bodiesWithCode(3016).isEmpty());
    EXPECT_EQ(top(), wallet);
    EXPECT_EQ(depth(), 2);
}

}  // namespace bankcardtest

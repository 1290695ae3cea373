// The money screens: the wallet, the bound card and its deletion overlay, cash-out, the
// cash-out history, the account flow and binding a card with each of its pickers.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Clock/Clock.h"
#include "MyCenter/Wallet/KRAccountDetailController.h"
#include "MyCenter/Wallet/KRAddBankCardViewController.h"
#include "MyCenter/Wallet/KRBankSucceeView.h"
#include "MyCenter/Wallet/KRMyBankCardViewController.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "MyCenter/Wallet/KRWithdrawListController.h"
#include "MyCenter/Wallet/KRWithdrawViewController.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <QApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

namespace walletgallery {

// Puts a screen into a stack with its bar hidden and clears the message left by the screen's own
// requests. The entries hand in their sample data after this call, so a failed request cannot
// overwrite it on the way up.
std::unique_ptr<ui::Window> stackWindow(ui::ViewController* top) {
    auto* stack = new BaseNavController(top);
    stack->setNavigationBarHidden(true);
    auto window = gallery::windowWith(stack);
    // No service here: the screens' own requests fail, and their messages are not the point.
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    return window;
}

// Each call makes a new wallet, so an entry may change its copy without touching the others, as
// the cash-out entry does. The sums fit together: 1200 + 34.5 = 1234.5, the balance and also the
// amount that can be cashed.
KRMyWalletPtr figures() {
    auto wallet = std::make_shared<KRMyWallet>();
    wallet->balanceMoney = 1234.5;
    wallet->expressMoney = 1200;
    wallet->benifitMoney = 34.5;
    wallet->amountMoney = 5280;
    wallet->waitAward = 12;
    wallet->cashAbleMoney = 1234.5;
    wallet->binding = 1;
    return wallet;
}

const gallery::Registrar walletEntry("wallet/wallet", "figures of a courier with a bound card", [] {
    auto* wallet = new KRMyWalletViewController;
    auto window = stackWindow(wallet);
    // The figures only replace what the screen shows with the reload that follows, so the two
    // calls belong together in this order.
    wallet->setMyWallet(figures());
    wallet->reloadWithViewLoad();
    return window;
});

const gallery::Registrar cardEntry("wallet/bank-card", "the bound card by its last four", [] {
    auto* screen = new KRMyBankCardViewController;
    auto window = stackWindow(screen);
    KRBankCard card;
    card.cardId = QStringLiteral("3");
    // The number ends in 0123, the four digits by which the picture shows the card.
    card.cardNumber = QStringLiteral("6222020200112340123");
    card.bankName = QStringLiteral("工商银行");
    // The card goes in through the screen's own handler, just as a service answer would fill it.
    screen->clickWithBankCards(card);
    return window;
});

const gallery::Registrar overlayEntry("wallet/success-overlay", "the card deleted", [] {
    // The overlay is given no window, so the one it is to cover is built first.
    auto window = stackWindow(new KRMyBankCardViewController);
    (new KRBankSucceeView(QStringLiteral("删除成功")))->show();
    return window;
});

const gallery::Registrar withdrawEntry("wallet/cash-out", "200 typed of a maximum of 250", [] {
    auto* screen = new KRWithdrawViewController;
    auto wallet = figures();
    // Lowers the maximum from 1234.5 to 250, so that the 200 typed below stays within it.
    wallet->cashAbleMoney = 250;
    // Here the wallet is set before the screen is put into a window, unlike in the wallet entry,
    // so the form has its maximum from the start.
    screen->setMyWallet(wallet);
    auto window = stackWindow(screen);
    screen->bankCardTextField()->setText(QStringLiteral("工商银行"));
    // Typed, as the courier types: the amount goes through the form's rule and the button turns
    // usable.
    screen->textMoney()->becomeFirstResponder();
    // A single key event carrying the text "200": the line edit inserts an event's text as a
    // whole, so one event stands for three key strokes.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("200"));
    // sendEvent delivers at once, so the event can live on the stack and the amount is in the
    // field by the next line.
    QApplication::sendEvent(screen->textMoney()->editor(), &typed);
    screen->textMoney()->resignFirstResponder();
    return window;
});

// Wraps a list under the key its screen reads: "getList" for the cash-out history, "watList" for
// the account flow.
QJsonObject listReply(const char* key, const QJsonArray& list) {
    return QJsonObject{{QLatin1String(key), list}};
}

const gallery::Registrar historyEntry(
    "wallet/cash-out-history", "in process, paid out and failed with its reason", [] {
        auto* screen = new KRWithdrawListController;
        auto window = stackWindow(screen);
        // Times are counted back from the current clock, which main holds still, so every run
        // shows the same ones.
        const qint64 now = clk::nowMs();
        QJsonArray list;
        // The status also sets the age and the amount: status 1 is a day old with 150, status 3
        // three days old with 250. Both rows of status 2 are alike, two days old with 200. Only
        // status 3 carries a reason.
        for (int status : {1, 2, 3, 2}) {
            list.append(QJsonObject{{"time", now - status * 86400000LL},
                                    {"bankName", "工商银行"},
                                    {"cardNum", "6222020200112340123"},
                                    {"money", 100 + status * 50},
                                    {"status", status},
                                    {"reason", status == 3 ? "银行卡信息有误" : ""}});
        }
        // The reply goes straight to the screen's handler with a default error, as if the service
        // had answered.
        screen->listReplied(listReply("getList", list), KRError());
        return window;
    });

const gallery::Registrar flowEntry("wallet/account-flow", "income and expense bookings", [] {
    auto* screen = new KRAccountDetailController;
    auto window = stackWindow(screen);
    const qint64 now = clk::nowMs();
    // "come" tells income (1) from expense (0). The rows lie an hour apart, 3,600,000
    // milliseconds, newest first.
    const QJsonArray list{
        QJsonObject{{"come", 1}, {"time", now}, {"title", "快递费"}, {"money", 12.5}},
        QJsonObject{{"come", 0}, {"time", now - 3600000}, {"title", "提现"}, {"money", 3}},
        QJsonObject{{"come", 1}, {"time", now - 7200000}, {"title", "奖励"}, {"money", 5}},
    };
    screen->listReplied(listReply("watList", list), KRError());
    return window;
});

const gallery::Registrar emptyHistoryEntry("wallet/cash-out-history-empty", "no cash-out yet", [] {
    auto* screen = new KRWithdrawListController;
    auto window = stackWindow(screen);
    // The reply has no list key at all, which the screen has to take as no entries.
    screen->listReplied(QJsonObject(), KRError());
    return window;
});

// Hands back two things: the screen as the result and its window through the parameter, which the
// caller has to keep for as long as it uses the screen. The login and the region tree are in place
// before the controller is made, as its city picker draws on them.
KRAddBankCardViewController* addCardScreen(std::unique_ptr<ui::Window>& window) {
    // Static, so the directory outlives the call; it is shared by the three entries that come
    // through here.
    static QTemporaryDir data;
    gallery::courierLoggedIn(data);
    gallery::regionTreeStored();
    auto* screen = new KRAddBankCardViewController;
    window = stackWindow(screen);
    // The bank list is handed in directly; without it the bank picker would have nothing to offer.
    screen->banksAnswered(
        QJsonObject{
            {"bankList", QJsonArray{QJsonObject{{"bankName", "工商银行"}, {"bankId", "1"}},
                                    QJsonObject{{"bankName", "建设银行"}, {"bankId", "2"}},
                                    QJsonObject{{"bankName", "农业银行"}, {"bankId", "3"}}}}},
        KRError());
    screen->textBankNumber()->setText(QStringLiteral("6222020200112340123"));
    return screen;
}

const gallery::Registrar addCardEntry("wallet/add-card", "the form with a number typed", [] {
    std::unique_ptr<ui::Window> window;
    addCardScreen(window);
    return window;
});

const gallery::Registrar bankPickerEntry("wallet/add-card-bank-picker", "choosing the bank", [] {
    std::unique_ptr<ui::Window> window;
    KRAddBankCardViewController* screen = addCardScreen(window);
    // The button passed in decides which picker opens: the bank button here, the city button in
    // the next entry.
    screen->createPickerView(screen->bankButton());
    return window;
});

const gallery::Registrar cityPickerEntry("wallet/add-card-city-picker", "choosing the card city",
                                         [] {
                                             std::unique_ptr<ui::Window> window;
                                             KRAddBankCardViewController* screen =
                                                 addCardScreen(window);
                                             // The cities come from the region tree that
                                             // addCardScreen() has stored, not from an answer.
                                             screen->createPickerView(screen->cityButton());
                                             return window;
                                         });

}  // namespace walletgallery

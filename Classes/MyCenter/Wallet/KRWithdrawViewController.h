#pragma once

#include "Base/BaseViewController.h"
#include "MyCenter/Wallet/KRBankCard.h"
#include "MyCenter/Wallet/KRMyWallet.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Text/TextField.h"

#include <QList>
#include <memory>

class KRInterface;
namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui

// Cash-out ("提现") to the bound card: the card's bank, an amount up to the most the wallet
// allows, the rules and the request. The maximum is read from the wallet's record once and
// lowered by each cash-out sent here, in the record as well; the card list is asked for every
// time the screen shows.
class KRWithdrawViewController : public BaseViewController,
                                 public ui::TextFieldDelegate,
                                 public KRInterfaceDelegate {
    Q_OBJECT
public:
    // Below this the rest cannot be cashed out: the maximum drops to 0.
    static constexpr double kMinimumCashOut = 100.0;
    static constexpr qreal kRowHeight = 44;

    KRWithdrawViewController();
    ~KRWithdrawViewController() override;

    // The wallet's own record, given before the push.
    void setMyWallet(KRMyWalletPtr wallet) { myWallet_ = std::move(wallet); }
    KRMyWalletPtr myWallet();
    double withdrayMoney() const { return withdrayMoney_; }
    const KRBankCard& bankCard() const { return bankCard_; }
    const QList<KRBankCard>& bankCardList() const { return bankCardList_; }
    KRInterface* cardInterface() const { return cardInterface_.get(); }
    KRInterface* cashInterface() const { return cashInterface_.get(); }
    ui::ScrollView* detailScroll() const { return detailScroll_; }
    // What may still be cashed out of maximum once amount has been: nothing below the minimum.
    static double leftAfter(double maximum, float amount);
    // The amount as the service receives it: its single-precision value, written as the
    // service writes numbers, so the body and its signature agree.
    static double moneyOf(const QString& amountText);
    // A cash-out request is out and not yet answered.
    bool cashOutPending() const { return cashOutPending_; }

    ui::TextField* bankCardTextField() const { return bankCardTextField_; }
    ui::TextField* textMoney() const { return textMoney_; }
    ui::Button* btnSubmit() const { return btnSubmit_; }
    ui::Label* lblMessage() const { return lblMessage_; }
    ui::Label* lblTitle() const { return lblTitle_; }
    bool submitEnabled() const;

    void getBankCards();
    void cashOut();
    void onClickWithSubmit();
    void onClickWithTap();

    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClickLeftItem() override;
    void onClickFirstRightItem() override;

private:
    void dispositionForNavigationBar();
    void krCreateForScrollView();
    ui::TextField* createRow(int index, const QString& title);
    void setSubmitReady(bool ready);
    void cashOutAnswered(const KRError& error);
    QString placeholderText() const;

    KRMyWalletPtr myWallet_;
    double withdrayMoney_ = 0;
    QList<KRBankCard> bankCardList_;
    KRBankCard bankCard_;
    bool cashOutPending_ = false;
    bool submitReady_ = false;
    // The amount of the cash-out that is out, as sent: the field stays editable meanwhile.
    float cashOutAmount_ = 0;
    std::unique_ptr<KRInterface> cardInterface_;
    std::unique_ptr<KRInterface> cashInterface_;
    ui::ScrollView* detailScroll_ = nullptr;
    ui::TextField* bankCardTextField_ = nullptr;
    ui::TextField* textMoney_ = nullptr;
    ui::Button* btnSubmit_ = nullptr;
    ui::Label* lblMessage_ = nullptr;
    ui::Label* lblTitle_ = nullptr;
};

#pragma once

#include "Base/BaseViewController.h"
#include "MyCenter/Wallet/KRMyWallet.h"
#include "Network/KRInterfaceDelegate.h"

#include <memory>

class KRInterface;
namespace ui {
class Button;
class Label;
class ScrollView;
class View;
}  // namespace ui

// The wallet ("我的钱包"): the balance and its split, the accumulated and the pending income,
// the cash-out and bank-card rows and the account flow on the bar. The figures are asked for
// every time the screen is about to show; the money screens it opens come back here.
class KRMyWalletViewController : public BaseViewController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kWithdrawTag = 7777;
    static constexpr qint64 kBankCardTag = 7778;
    static constexpr qreal kHeaderHeight = 200;
    static constexpr qreal kIncomeHeight = 70;
    static constexpr qreal kRowHeight = 50;

    KRMyWalletViewController();
    ~KRMyWalletViewController() override;

    // The record the cash-out screen is handed: the same object, not a copy.
    KRMyWalletPtr myWallet() const { return myWallet_; }
    void setMyWallet(KRMyWalletPtr wallet) { myWallet_ = std::move(wallet); }
    void startRequestWalletInfo();
    // Draws every figure from the record.
    void reloadWithViewLoad();

    // The first screen of this kind on the stack, counted from its bottom: where the card
    // screens return to.
    static KRMyWalletViewController* firstInStack(ui::ViewController* screen);

    // The two lines of the balance's caption, as shown.
    QString captionText() const;
    KRInterface* walletInterface() const { return walletInterface_.get(); }
    ui::View* viewCurrent() const { return viewCurrent_; }
    ui::Label* lblMoney() const { return lblMoney_; }
    ui::Label* lblAmountOfDetail() const { return lblAmountOfDetail_; }
    ui::View* viewGray() const { return viewGray_; }
    ui::Button* btnTotalRevenue() const { return btnTotalRevenue_; }
    ui::Button* btnReflect() const { return btnReflect_; }
    ui::Label* totalRevenueLabel() const { return totalRevenueLabel_; }
    ui::Label* reflectLabel() const { return reflectLabel_; }
    ui::Button* withdrawRow() const { return withdrawRow_; }
    ui::Button* bankRow() const { return bankRow_; }
    ui::Label* withDrawLabel() const { return withDrawLabel_; }
    ui::Label* bankLabel() const { return bankLabel_; }
    ui::ScrollView* detailScroll() const { return detailScroll_; }
    ui::View* viewBank() const { return viewBank_; }
    // Nothing makes it: the screen has no such button.
    ui::Button* btnExplain() const { return btnExplain_; }

    void waitAwardButtonClcik(ui::Button* sender);
    void onClickWithItem(ui::Button* sender);
    void onClickWithExplain();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClickLeftItem() override;
    void onClickFirstRightItem() override;

private:
    void createHeader();
    void createIncomeStrip();
    void createBankRows();
    ui::Button* createRow(qreal y, const QString& title, qint64 tag);
    void openWebPage(const QString& path, const QString& title);

    KRMyWalletPtr myWallet_;
    // The record's KRMyWallet::ownChanges() when the figures were last asked for.
    quint64 walletAskedAt_ = 0;
    std::unique_ptr<KRInterface> walletInterface_;
    ui::ScrollView* detailScroll_ = nullptr;
    ui::View* viewCurrent_ = nullptr;
    ui::Label* lblMoney_ = nullptr;
    ui::Button* captionTitle_ = nullptr;
    ui::Label* lblAmountOfDetail_ = nullptr;
    ui::View* viewGray_ = nullptr;
    ui::Button* btnTotalRevenue_ = nullptr;
    ui::Button* btnReflect_ = nullptr;
    ui::Label* totalRevenueLabel_ = nullptr;
    ui::Label* reflectLabel_ = nullptr;
    ui::View* viewBank_ = nullptr;
    ui::Button* withdrawRow_ = nullptr;
    ui::Button* bankRow_ = nullptr;
    ui::Label* withDrawLabel_ = nullptr;
    ui::Label* bankLabel_ = nullptr;
    ui::Button* btnExplain_ = nullptr;
};

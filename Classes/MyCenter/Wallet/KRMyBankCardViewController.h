#pragma once

#include "Base/BaseViewController.h"
#include "MyCenter/Wallet/KRBankCard.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Overlays/ActionSheet.h"

#include <QList>
#include <QPointer>
#include <memory>

class KRInterface;
namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui

// The bound card ("我的银行卡"): its picture with the last four characters of its number,
// and its deletion from the bar's "more" button. After a deletion, and on the way back, the
// screen returns to the wallet wherever it lies below on the stack.
class KRMyBankCardViewController : public BaseViewController,
                                   public KRInterfaceDelegate,
                                   public ui::ActionSheetDelegate {
    Q_OBJECT
public:
    KRMyBankCardViewController();
    ~KRMyBankCardViewController() override;

    // Card width and height for a view width: W - 30 wide, 145/335 of that high, rounded
    // down in single precision.
    static QSizeF sizeItemWH(qreal viewWidth);
    // The number line's top within the card: 90/145 of the card's height, rounded down.
    static qreal pointItemXY(qreal viewWidth);

    const QList<KRBankCard>& bankCardList() const { return bankCardList_; }
    KRInterface* cardInterface() const { return cardInterface_.get(); }
    KRInterface* deleteInterface() const { return deleteInterface_.get(); }
    ui::ScrollView* detailScroll() const { return detailScroll_; }
    ui::Button* btnBankCard() const { return btnBankCard_; }
    ui::Button* btnNumber() const { return btnNumber_; }
    ui::ImageView* cardImageView() const { return cardImageView_; }
    ui::ActionSheet* deleteSheet() const { return deleteSheet_.data(); }
    bool deletePending() const { return deletePending_; }

    void getBankCards();
    void deleteCard();
    void clickWithBankCards(const KRBankCard& card);
    void clickWithAddCard();
    void onClickWithBarBack();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void actionSheetClickedButtonAtIndex(ui::ActionSheet* sheet, int index) override;
    void actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet, int index) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClickLeftItem() override;
    void onClickFirstRightItem() override;

private:
    void createForScrollView();

    QList<KRBankCard> bankCardList_;
    bool deletePending_ = false;
    std::unique_ptr<KRInterface> cardInterface_;
    std::unique_ptr<KRInterface> deleteInterface_;
    QPointer<ui::ActionSheet> deleteSheet_;
    ui::ScrollView* detailScroll_ = nullptr;
    ui::Button* btnBankCard_ = nullptr;
    ui::ImageView* cardImageView_ = nullptr;
    ui::Button* btnNumber_ = nullptr;
};

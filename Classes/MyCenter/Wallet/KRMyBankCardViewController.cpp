/*
 * Shows the courier's bound bank card and lets them delete it. Each appearance requests the card
 * list, and the reply fills the card button with the first card's picture and last digits. The
 * bar's right button opens an action sheet whose delete choice sends the deletion; its success
 * clears the held card and leads back to the wallet. Both replies arrive in interface, which tells
 * them apart by the request object that sent them. The held list has at most one entry, and
 * deleting relies on it.
 */
#include "KRMyBankCardViewController.h"

#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Fonts/Fonts.h"
#include "MyCenter/Wallet/KRBankSucceeView.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "Network/KRInterface.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "WebImage/WebImage.h"

#include <cmath>

namespace krmybankcard {

constexpr int kBankCards = 0x17;
constexpr int kDeleteCard = 0x18;
const QColor kBackground(238, 238, 238);

}  // namespace krmybankcard

KRMyBankCardViewController::KRMyBankCardViewController() = default;

KRMyBankCardViewController::~KRMyBankCardViewController() = default;

// Scales a 335 by 145 card to the view's width less 15 points on each side. A 375-point view gives
// a width of 345 and a height of 145 * 345 / 335 = 149.3, rounded down to 149.
QSizeF KRMyBankCardViewController::sizeItemWH(qreal viewWidth) {
    const float width = float(viewWidth - 30);
    return QSizeF(width, std::floor(145.0f / (335.0f / width)));
}

// The vertical centre of the number line, 90/145 of the way down the card: for a height of 149 it
// is 92.48, rounded down to 92.
qreal KRMyBankCardViewController::pointItemXY(qreal viewWidth) {
    return std::floor(float(sizeItemWH(viewWidth).height()) * 90.0f / 145.0f);
}

void KRMyBankCardViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(krmybankcard::kBackground);
    adaptNavBarWithBgTag(2, QStringLiteral("我的银行卡"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
    const ui::Image more = ui::Image::named(QStringLiteral("personal_bankcard_more"));
    adaptFirstRightItemWithNormalImage(more, more);
    createForScrollView();
}

void KRMyBankCardViewController::createForScrollView() {
    const QRectF area = view()->bounds();
    detailScroll_ =
        new ui::ScrollView(QRectF(0, kNavBarHeight, area.width(), area.height() - kNavBarHeight));
    detailScroll_->setBackgroundColor(krmybankcard::kBackground);
    detailScroll_->setShowsHorizontalScrollIndicator(false);
    detailScroll_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(detailScroll_);

    const QSizeF card = sizeItemWH(area.width());
    btnBankCard_ = new ui::Button(QRectF(QPointF(15, 15), card));
    btnBankCard_->setBackgroundColor(Qt::transparent);
    btnBankCard_->setCornerRadius(10);
    btnBankCard_->setClipsToBounds(true);
    btnBankCard_->setAdjustsImageWhenHighlighted(false);
    detailScroll_->addSubview(btnBankCard_);
    // The card's picture fills the button behind its number line.
    cardImageView_ = new ui::ImageView(ui::Image());
    cardImageView_->setFrame(btnBankCard_->bounds());
    // The picture covers the whole button, so it must let touches through to it.
    cardImageView_->setUserInteractionEnabled(false);
    btnBankCard_->addSubview(cardImageView_);

    // Added after the picture so that it lies on top. Taking 10 off the centre line puts the
    // 20-point line at 82 to 102 when the centre is 92.
    btnNumber_ = new ui::Button(QRectF(0, pointItemXY(area.width()) - 10, card.width(), 20));
    btnNumber_->setBackgroundColor(Qt::transparent);
    btnNumber_->setContentHorizontalAlignment(Qt::AlignLeft);
    btnNumber_->setTitleColor(Qt::white);
    btnNumber_->setTitleFont(fonts::systemFont(18));
    btnNumber_->setImage(ui::Image::named(QStringLiteral("personal_card")));
    btnBankCard_->addSubview(btnNumber_);
}

void KRMyBankCardViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Asked on every appearance, not once at load, so a change made on another screen shows when
    // the courier comes back.
    getBankCards();
}

void KRMyBankCardViewController::getBankCards() {
    KRInterface::interfaceIn(cardInterface_, this)->interfaceWithType(krmybankcard::kBankCards);
}

void KRMyBankCardViewController::deleteCard() {
    // One deletion at a time until the service answers.
    if (deletePending_ || bankCardList_.isEmpty()) {
        return;
    }
    deletePending_ = true;
    // interface keeps a single card, so the last entry is the one on screen.
    const QString cardId = bankCardList_.last().cardId;
    KRInterface::interfaceIn(deleteInterface_, this)
        ->interfaceWithType(
            krmybankcard::kDeleteCard,
            {{QStringLiteral("cardId"), cardId.isNull() ? QString(QLatin1String("")) : cardId}});
}

void KRMyBankCardViewController::interface(KRInterface* interface, const KRResult& result,
                                           const KRError& error) {
    // Both request objects are empty until first used, and a null sender would match an empty one.
    if (!interface) {
        return;
    }
    if (interface == deleteInterface_.get()) {
        // Cleared before the error check, so that a failed deletion can be tried again.
        deletePending_ = false;
        if (error) {
            MessageHUD::showError(error.domain());
            return;
        }
        (new KRBankSucceeView(QStringLiteral("删除成功")))->show();
        // Emptying the list makes deleteCard and the sheet's delete choice do nothing from here
        // on, even if this screen stays open.
        bankCardList_.clear();
        btnBankCard_->setHidden(true);
        clickWithAddCard();
        return;
    }
    if (interface != cardInterface_.get()) {
        return;
    }
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // A failed request has returned above and left the held card in place; a successful reply
    // replaces it, which keeps the list at one entry or none.
    bankCardList_.clear();
    // Only the first card is this screen's; the others are ignored.
    const QList<KRBankCard> cards = KRBankCard::cardsOf(result.value_or(QJsonObject()));
    if (!cards.isEmpty()) {
        bankCardList_ << cards.first();
        clickWithBankCards(bankCardList_.last());
    }
}

void KRMyBankCardViewController::clickWithBankCards(const KRBankCard& card) {
    btnBankCard_->setHidden(false);
    webimage::setImageWithURL(cardImageView_, QUrl(card.cardImage),
                              ui::Image::named(QStringLiteral("personal_mybankcard")));
    const QString title = KRBankCard::lastFour(card.cardNumber);
    btnNumber_->setTitle(title);
    // Adding 1 before rounding down keeps the measured part no narrower than the text. A title
    // 40.3 wide gives 41 + 208 = 249.
    const qreal width =
        std::floor(ui::TextLayout::singleLineWidth(title, btnNumber_->titleFont()) + 1) + 208;
    // Recentres the line for its new width and keeps its height on the card: 249 in a 345-point
    // card starts at x = 48.
    btnNumber_->setFrame(
        QRectF((btnBankCard_->frame().width() - width) / 2, btnNumber_->frame().y(), width, 20));
    btnNumber_->setTitleEdgeInsets(QMarginsF(20, 0, 0, 0));
}

void KRMyBankCardViewController::onClickFirstRightItem() {
    deleteSheet_ = new ui::ActionSheet(QString(), this, QStringLiteral("取消"),
                                       QStringLiteral("删除"), {}, this);
    deleteSheet_->showInView(view());
}

void KRMyBankCardViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet* sheet,
                                                                 int index) {
    // The sheet opens whether or not a card is held, and the list may change while it is up, so
    // the card is checked at the moment of the choice.
    if (sheet == deleteSheet_.data() && index == 0 && !bankCardList_.isEmpty()) {
        deleteCard();
    }
}

// A sheet is made for each tap on the bar's button; once it has slid away it is done with.
void KRMyBankCardViewController::actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet,
                                                                      int index) {
    Q_UNUSED(index);
    // Deferred because the sheet is still making this call; deleting it at once would destroy it
    // under its own code.
    sheet->deleteLater();
}

// The deletion's answer takes the courier back to the wallet; one who went on meanwhile stays
// where they went.
void KRMyBankCardViewController::clickWithAddCard() {
    // With no wallet in the stack this screen stays, whereas the back button then goes back one
    // level.
    if (KRMyWalletViewController* wallet = KRMyWalletViewController::firstInStack(this)) {
        ViewControllerUtils::returnTo(this, wallet);
    }
}

void KRMyBankCardViewController::onClickLeftItem() {
    // Goes straight to the wallet even when other screens lie between.
    if (KRMyWalletViewController* wallet = KRMyWalletViewController::firstInStack(this)) {
        navigationController()->popToViewController(wallet, true);
        return;
    }
    navigationController()->popViewController(true);
}

void KRMyBankCardViewController::onClickWithBarBack() {
    onClickLeftItem();
}

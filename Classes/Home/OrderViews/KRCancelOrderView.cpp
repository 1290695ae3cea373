#include "KRCancelOrderView.h"

#include "Base/ViewFade.h"
#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

namespace krcancelorder {

constexpr qreal kFirstCardHeight = 262;
constexpr qreal kLabelTop = 125.5;  // under the icon, the title and the rule below it
constexpr qreal kMinLabelHeight = 14;
constexpr qreal kButtonGap = 20;
constexpr qreal kButtonHeight = 60;
const QString kPrefix = QStringLiteral("寄件地址: ");
const QColor kDarkText(51, 51, 51);
const QColor kLightText(153, 153, 153);
const QColor kButtonLine(233, 233, 233);

ui::View* line(const QRectF& frame, const QColor& color) {
    auto* rule = new ui::View(frame);
    rule->setBackgroundColor(color);
    rule->setUserInteractionEnabled(false);
    return rule;
}

ui::Button* button(const QString& title, const QColor& color) {
    auto* b = new ui::Button;
    b->setTitle(title);
    b->setTitleColor(color);
    b->setTitleFont(fonts::systemFont(18));
    b->setBackgroundColor(Qt::white);
    return b;
}

// The address line as shown: the prefix lighter than the address.
ui::AttributedText addressLine(const QString& address) {
    ui::AttributedText text{kPrefix + address, fonts::systemFont(14), kDarkText, {}};
    text.ranges.append(ui::TextRange{0, 5, kLightText});
    return text;
}

}  // namespace krcancelorder

KRCancelOrderView::KRCancelOrderView(KRCancelOrderViewDelegate* delegate)
    : ui::View(ui::Screen::bounds()) {
    delegate_.reset(delegate);
    createBackView();
    createCurrentView();
    setAlpha(0);
    setHidden(true);
    if (ui::Window* window = ui::Window::keyWindow()) {
        window->addSubview(this);
    }
}

KRCancelOrderView::~KRCancelOrderView() {
    console::log(QStringLiteral("view____________dealloc"));
}

void KRCancelOrderView::createBackView() {
    // A button without an action: a tap beside the card is taken and does nothing.
    auto* back = new ui::Button(bounds());
    back->setBackgroundColor(QColor(0, 0, 0, 153));
    addSubview(back);
}

void KRCancelOrderView::createCurrentView() {
    const QRectF screen = bounds();
    const qreal width = screen.width() - 40;
    card_ = new ui::View(QRectF(20, (screen.height() - krcancelorder::kFirstCardHeight) / 2, width,
                                krcancelorder::kFirstCardHeight));
    card_->setBackgroundColor(Qt::white);
    card_->setCornerRadius(5);
    card_->setClipsToBounds(true);
    addSubview(card_);

    auto* icon = new ui::ImageView(ui::Image::named(QStringLiteral("home_info")));
    icon->setFrame(QRectF(0, 20, width, 41));
    icon->setContentMode(ui::ContentMode::Center);
    card_->addSubview(icon);
    auto* title = new ui::Label(QRectF(0, 71, width, 19));
    title->setText(QStringLiteral("订单已取消"));
    title->setFont(fonts::systemFont(18));
    title->setTextColor(krcancelorder::kDarkText);
    title->setTextAlignment(Qt::AlignCenter);
    card_->addSubview(title);
    card_->addSubview(krcancelorder::line(QRectF(0, 105, width, 0.5), QColor(238, 238, 238)));

    address_ = new ui::Label(
        QRectF(15, krcancelorder::kLabelTop, width - 30, krcancelorder::kMinLabelHeight));
    address_->setFont(fonts::systemFont(14));
    address_->setTextColor(krcancelorder::kDarkText);
    address_->setNumberOfLines(0);
    card_->addSubview(address_);

    seeDetail_ = krcancelorder::button(QStringLiteral("查看详情"), krcancelorder::kLightText);
    card_->addSubview(seeDetail_);
    confirm_ = krcancelorder::button(QStringLiteral("确认"), QColor(32, 198, 122));
    card_->addSubview(confirm_);
    topLine_ = krcancelorder::line(QRectF(), krcancelorder::kButtonLine);
    card_->addSubview(topLine_);
    verticalLine_ = krcancelorder::line(QRectF(), krcancelorder::kButtonLine);
    card_->addSubview(verticalLine_);
    layoutBelowLabel();

    seeDetail_->addAction(ui::ControlEvent::TouchUpInside, this, [this] {
        dismissAlert();
        if (KRCancelOrderViewDelegate* target = delegate_.get()) {
            target->cancelOrderViewDidClickSeeDetailBtn(this, seeDetail_);
        }
    });
    confirm_->addAction(ui::ControlEvent::TouchUpInside, this, [this] {
        dismissAlert();
        if (KRCancelOrderViewDelegate* target = delegate_.get()) {
            target->cancelOrderViewDidClickConfirmBtn(this, confirm_);
        }
    });
}

void KRCancelOrderView::layoutBelowLabel() {
    const qreal width = card_->frame().width();
    const qreal top = address_->frame().bottom() + krcancelorder::kButtonGap;
    seeDetail_->setFrame(QRectF(0, top, width / 2, krcancelorder::kButtonHeight));
    confirm_->setFrame(QRectF(width / 2, top, width / 2, krcancelorder::kButtonHeight));
    topLine_->setFrame(QRectF(0, top, bounds().width(), 0.5));
    verticalLine_->setFrame(QRectF(width / 2, top, 0.5, krcancelorder::kButtonHeight));
    QRectF card = card_->frame();
    card.setHeight(confirm_->frame().bottom());
    card_->setFrame(card);
}

void KRCancelOrderView::show(const QString& address) {
    dismissAlert();
    const ui::AttributedText line = krcancelorder::addressLine(address);
    QRectF frame = address_->frame();
    frame.setHeight(qMax(krcancelorder::kMinLabelHeight,
                         ui::TextLayout::boundingSize(line, frame.width()).height()));
    address_->setFrame(frame);
    address_->setAttributedText(line);
    layoutBelowLabel();
    if (ui::View* parent = superview()) {
        parent->bringSubviewToFront(this);
    }
    // Setting the alpha outside the fade stops the fade-out just begun: the view stays shown.
    setAlpha(0);
    ViewFade::fadeIn(this, kFadeSeconds);
}

void KRCancelOrderView::dismissAlert() {
    ViewFade::fadeOutAndHide(this, kFadeSeconds);
}

bool KRCancelOrderView::isShowing() const {
    return !hidden() && alpha() > 0;
}

QString KRCancelOrderView::addressText() const {
    return address_->text();
}

/*
 * Builds a modal card over a dimming backdrop, reports its two buttons to a delegate, and resizes
 * itself to the address it is given. The constructor makes the parts once and leaves the view
 * invisible; show() can then be called any number of times on the same instance. Each show()
 * measures the address, sets the label's height and then runs layoutBelowLabel(), which derives
 * everything under the label from that height. Both buttons go through dismissAlert() before the
 * delegate is called.
 */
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

// Touches are off because the lines are added after the buttons and lie over their edges; a tap on
// a line still reaches the button beneath.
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

// The address line as shown in the attributes: the prefix lighter than the address.
ui::AttributedText addressLine(const QString& address, const ui::AttributedText& attributes) {
    // Works on a copy, so the stored attributes never carry an address over from one show to the
    // next.
    ui::AttributedText text = attributes;
    text.text = kPrefix + address;
    // The 5 covers the four characters and the colon of kPrefix, and has to change with that text;
    // the space after them draws nothing.
    text.ranges.append(ui::TextRange{0, 5, kLightText});
    return text;
}

}  // namespace krcancelorder

KRCancelOrderView::KRCancelOrderView(KRCancelOrderViewDelegate* delegate)
    : ui::View(ui::Screen::bounds()) {
    delegate_.reset(delegate);
    window_ = ui::Window::keyWindow();
    // The backdrop goes in first so that the card lies above it and its buttons get their taps.
    createBackView();
    createCurrentView();
    setAlpha(0);
    setHidden(true);
    // Without a key window the view has no parent, and whoever made it must delete it, as the
    // destructor of KROrderEvents does.
    if (window_) {
        window_->addSubview(this);
    }
}

KRCancelOrderView::~KRCancelOrderView() {
    console::log(QStringLiteral("view____________dealloc"));
}

void KRCancelOrderView::createBackView() {
    // A button without an action: a tap beside the card is taken and does nothing.
    buttonBlack_ = new ui::Button(bounds());
    buttonBlack_->setBackgroundColor(QColor(0, 0, 0, 153));
    addSubview(buttonBlack_);
}

void KRCancelOrderView::createCurrentView() {
    const QRectF screen = bounds();
    const qreal width = screen.width() - 40;
    // The first height only fixes the card's top: on a screen 667 high that is (667 - 262) / 2 =
    // 202.5. Later layouts change the height alone, so the card grows downwards from there.
    viewCurrent_ = new ui::View(QRectF(20, (screen.height() - krcancelorder::kFirstCardHeight) / 2,
                                       width, krcancelorder::kFirstCardHeight));
    viewCurrent_->setBackgroundColor(Qt::white);
    viewCurrent_->setCornerRadius(5);
    // Clipping keeps the square buttons inside the rounded corners, and cuts the top line, laid
    // out as wide as the screen, at the card's edge.
    viewCurrent_->setClipsToBounds(true);
    addSubview(viewCurrent_);

    auto* icon = new ui::ImageView(ui::Image::named(QStringLiteral("home_info")));
    icon->setFrame(QRectF(0, 20, width, 41));
    icon->setContentMode(ui::ContentMode::Center);
    viewCurrent_->addSubview(icon);
    auto* title = new ui::Label(QRectF(0, 71, width, 19));
    title->setText(QStringLiteral("订单已取消"));
    title->setFont(fonts::systemFont(18));
    title->setTextColor(krcancelorder::kDarkText);
    title->setTextAlignment(Qt::AlignCenter);
    viewCurrent_->addSubview(title);
    viewCurrent_->addSubview(
        krcancelorder::line(QRectF(0, 105, width, 0.5), QColor(238, 238, 238)));

    alertSubContentLabel_ = new ui::Label(
        QRectF(15, krcancelorder::kLabelTop, width - 30, krcancelorder::kMinLabelHeight));
    alertSubContentLabel_->setFont(fonts::systemFont(14));
    alertSubContentLabel_->setTextColor(krcancelorder::kDarkText);
    alertSubContentLabel_->setNumberOfLines(0);
    viewCurrent_->addSubview(alertSubContentLabel_);

    seeDetailButton_ = krcancelorder::button(QStringLiteral("查看详情"), krcancelorder::kLightText);
    viewCurrent_->addSubview(seeDetailButton_);
    confirmButton_ = krcancelorder::button(QStringLiteral("确认"), QColor(32, 198, 122));
    viewCurrent_->addSubview(confirmButton_);
    topSeparateLineLabel_ = krcancelorder::line(QRectF(), krcancelorder::kButtonLine);
    viewCurrent_->addSubview(topSeparateLineLabel_);
    verticalSeparateLineLabel_ = krcancelorder::line(QRectF(), krcancelorder::kButtonLine);
    viewCurrent_->addSubview(verticalSeparateLineLabel_);
    // Runs only once the label, both buttons and both lines exist, since it uses them all without
    // a null check.
    layoutBelowLabel();

    // The button is captured by value, so the delegate gets the one that was tapped even if a
    // setter has since put another in the member.
    ui::Button* seeDetail = seeDetailButton_;
    seeDetail->addAction(ui::ControlEvent::TouchUpInside, this,
                         [this, seeDetail] { onClickWithSeeDetail(seeDetail); });
    ui::Button* confirm = confirmButton_;
    confirm->addAction(ui::ControlEvent::TouchUpInside, this,
                       [this, confirm] { onClickWithConfirm(confirm); });
}

void KRCancelOrderView::onClickWithSeeDetail(ui::Button* button) {
    dismissAlert();
    // The delegate is held weakly and may be gone; the tap then only closes the card.
    if (KRCancelOrderViewDelegate* target = delegate_.get()) {
        target->cancelOrderViewDidClickSeeDetailBtn(this, button);
    }
}

void KRCancelOrderView::onClickWithConfirm(ui::Button* button) {
    dismissAlert();
    if (KRCancelOrderViewDelegate* target = delegate_.get()) {
        target->cancelOrderViewDidClickConfirmBtn(this, button);
    }
}

const ui::AttributedText& KRCancelOrderView::dictionaryAttribute() {
    // The default is made at first use, unless setDictionaryAttribute() has already supplied one.
    // Its text stays empty because addressLine() fills that in.
    if (!dictionaryAttribute_) {
        dictionaryAttribute_ =
            ui::AttributedText{{}, fonts::systemFont(14), krcancelorder::kDarkText, {}};
    }
    return *dictionaryAttribute_;
}

void KRCancelOrderView::layoutBelowLabel() {
    const qreal width = viewCurrent_->frame().width();
    // Worked from the label's bottom, so the label's frame must be set first. At the minimum
    // height of 14 the buttons start at 125.5 + 14 + 20 = 159.5 and the card ends at 219.5; a
    // label 34 high moves these to 179.5 and 239.5.
    const qreal top = alertSubContentLabel_->frame().bottom() + krcancelorder::kButtonGap;
    seeDetailButton_->setFrame(QRectF(0, top, width / 2, krcancelorder::kButtonHeight));
    confirmButton_->setFrame(QRectF(width / 2, top, width / 2, krcancelorder::kButtonHeight));
    topSeparateLineLabel_->setFrame(QRectF(0, top, bounds().width(), 0.5));
    verticalSeparateLineLabel_->setFrame(QRectF(width / 2, top, 0.5, krcancelorder::kButtonHeight));
    QRectF card = viewCurrent_->frame();
    card.setHeight(confirmButton_->frame().bottom());
    viewCurrent_->setFrame(card);
}

void KRCancelOrderView::show(const QString& address) {
    dismissAlert();
    const ui::AttributedText line = krcancelorder::addressLine(address, dictionaryAttribute());
    QRectF frame = alertSubContentLabel_->frame();
    // Measured with the same attributes and width it is drawn with, so the height fits the wrapped
    // text. The minimum keeps the label from shrinking below 14.
    frame.setHeight(qMax(krcancelorder::kMinLabelHeight,
                         ui::TextLayout::boundingSize(line, frame.width()).height()));
    alertSubContentLabel_->setFrame(frame);
    alertSubContentLabel_->setAttributedText(line);
    layoutBelowLabel();
    // The view stays on its window between shows, so siblings added since may cover it.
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
    // The label holds the prefix and the address as one text, and the prefix is not stripped here.
    return alertSubContentLabel_->text();
}

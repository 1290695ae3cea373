#include "KRNoticeView.h"

#include "Base/ViewFade.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

namespace krnotice {

constexpr qreal kCardHeight = 207;
constexpr qreal kButtonTop = 147;
constexpr qreal kButtonHeight = 60;
const QColor kDarkText(51, 51, 51);
const QColor kLine(233, 233, 233);

ui::View* line(const QRectF& frame) {
    auto* rule = new ui::View(frame);
    rule->setBackgroundColor(kLine);
    rule->setUserInteractionEnabled(false);
    return rule;
}

ui::Label* centredLabel(const QRectF& frame, qreal fontSize) {
    auto* label = new ui::Label(frame);
    label->setFont(fonts::systemFont(fontSize));
    label->setTextColor(kDarkText);
    label->setTextAlignment(Qt::AlignCenter);
    return label;
}

ui::Button* button(const QRectF& frame, const QString& title, const QColor& color) {
    auto* b = new ui::Button(frame);
    b->setTitle(title);
    b->setTitleColor(color);
    b->setTitleFont(fonts::systemFont(18));
    return b;
}

}  // namespace krnotice

KRNoticeView::KRNoticeView(const QRectF& frame) : ui::View(frame) {
    auto* back = new ui::View(bounds());
    back->setBackgroundColor(QColor(0, 0, 0, 77));
    addSubview(back);

    const qreal width = frame.width() - 60;
    card_ = new ui::View(
        QRectF(30, (frame.height() - krnotice::kCardHeight) / 2, width, krnotice::kCardHeight));
    card_->setBackgroundColor(Qt::white);
    card_->setCornerRadius(8);
    addSubview(card_);

    icon_ = new ui::ImageView(ui::Image::named(QStringLiteral("home_notice_icon")));
    icon_->setFrame(QRectF((width - 45) / 2, 20, 45, 45));
    card_->addSubview(icon_);
    title_ = krnotice::centredLabel(QRectF(0, 80, width, 18), 18);
    card_->addSubview(title_);
    message_ = krnotice::centredLabel(QRectF(0, 113, width, 14), 14);
    card_->addSubview(message_);

    const qreal half = width / 2;
    later_ = krnotice::button(QRectF(0, krnotice::kButtonTop, half, krnotice::kButtonHeight),
                              QStringLiteral("一会处理"), QColor(153, 153, 153));
    card_->addSubview(later_);
    look_ = krnotice::button(QRectF(half, krnotice::kButtonTop, half, krnotice::kButtonHeight),
                             QStringLiteral("查看订单"), QColor(32, 198, 122));
    card_->addSubview(look_);
    card_->addSubview(krnotice::line(QRectF(0, krnotice::kButtonTop - 0.5, width, 0.5)));
    card_->addSubview(
        krnotice::line(QRectF(half, krnotice::kButtonTop, 0.5, krnotice::kButtonHeight)));

    later_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { dismissNoticeView(); });
    look_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickConfirmNotice(); });
    setAlpha(0);
    setHidden(true);
}

void KRNoticeView::showNoticeViewWithMsg(const QString& message, qint64 noticeType) {
    dismissNoticeView();
    switch (noticeType) {
        case 0:
            title_->setText(QStringLiteral("追单提醒"));
            break;
        case 1:
        case 2:
            title_->setText(QStringLiteral("新订单提醒"));
            break;
        case 3:
            title_->setText(QStringLiteral("订单已关闭"));
            break;
        default:
            break;
    }
    message_->setText(message);
    // Setting the alpha outside the fade stops the fade-out just begun: the view stays shown.
    setAlpha(0);
    ViewFade::fadeIn(this, kFadeSeconds);
    if (ui::Window* window = ui::Window::keyWindow(); window && superview() == window) {
        window->bringSubviewToFront(this);
    }
}

void KRNoticeView::dismissNoticeView() {
    ViewFade::fadeOutAndHide(this, kFadeSeconds);
}

void KRNoticeView::onClickConfirmNotice() {
    dismissNoticeView();
    if (KRNoticeViewDelegate* target = delegate_.get()) {
        target->KRNV_onClickLookOrderDetailInfo(this);
    }
}

bool KRNoticeView::isShowing() const {
    return !hidden() && alpha() > 0;
}

QString KRNoticeView::titleText() const {
    return title_->text();
}

QString KRNoticeView::messageText() const {
    return message_->text();
}

/*
 * Builds a dimmed full-size overlay with a centred card and runs its showing and hiding. The
 * constructor makes and places the parts once and leaves the view hidden; after that
 * showNoticeViewWithMsg() only rewrites the two texts and fades the same view in, so one instance
 * can serve many notices. Both buttons end in dismissNoticeView(), and the confirm button then
 * calls the weakly held delegate.
 */
#include "KRNoticeView.h"

#include "Base/ViewFade.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

namespace krnotice {

// The heights belong together: 147 + 60 = 207, so the buttons end exactly at the card's bottom
// edge.
constexpr qreal kCardHeight = 207;
constexpr qreal kButtonTop = 147;
constexpr qreal kButtonHeight = 60;
const QColor kDarkText(51, 51, 51);
const QColor kLine(233, 233, 233);

ui::View* line(const QRectF& frame) {
    auto* rule = new ui::View(frame);
    rule->setBackgroundColor(kLine);
    // The vertical rule lies over the confirm button's left edge, so it must not take the taps
    // meant for that button.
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
    backWrapperView_ = new ui::View(bounds());
    backWrapperView_->setBackgroundColor(QColor(0, 0, 0, 77));
    addSubview(backWrapperView_);

    // The card keeps 30 free on either side and is centred vertically: a frame of 375 by 667 gives
    // a card 315 wide with its top at 230.
    const qreal width = frame.width() - 60;
    noticeWrapperView_ = new ui::View(
        QRectF(30, (frame.height() - krnotice::kCardHeight) / 2, width, krnotice::kCardHeight));
    noticeWrapperView_->setBackgroundColor(Qt::white);
    noticeWrapperView_->setCornerRadius(8);
    addSubview(noticeWrapperView_);

    noticeImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("home_notice_icon")));
    noticeImageView_->setFrame(QRectF((width - 45) / 2, 20, 45, 45));
    noticeWrapperView_->addSubview(noticeImageView_);
    noticeTitleLabel_ = krnotice::centredLabel(QRectF(0, 80, width, 18), 18);
    noticeWrapperView_->addSubview(noticeTitleLabel_);
    noticeContentLabel_ = krnotice::centredLabel(QRectF(0, 113, width, 14), 14);
    noticeWrapperView_->addSubview(noticeContentLabel_);

    const qreal half = width / 2;
    noticeCancelButton_ =
        krnotice::button(QRectF(0, krnotice::kButtonTop, half, krnotice::kButtonHeight),
                         QStringLiteral("一会处理"), QColor(153, 153, 153));
    noticeWrapperView_->addSubview(noticeCancelButton_);
    noticeConfirmButton_ =
        krnotice::button(QRectF(half, krnotice::kButtonTop, half, krnotice::kButtonHeight),
                         QStringLiteral("查看订单"), QColor(32, 198, 122));
    noticeWrapperView_->addSubview(noticeConfirmButton_);
    // Ends at 147, just above the buttons. Both rules are added after the buttons so that they are
    // drawn over them.
    topSeparateLine_ = krnotice::line(QRectF(0, krnotice::kButtonTop - 0.5, width, 0.5));
    noticeWrapperView_->addSubview(topSeparateLine_);
    verticalSeparateLine_ =
        krnotice::line(QRectF(half, krnotice::kButtonTop, 0.5, krnotice::kButtonHeight));
    noticeWrapperView_->addSubview(verticalSeparateLine_);

    // Actions are attached only to the two buttons made here; one put in later through a setter
    // gets none from this class.
    noticeCancelButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                   [this] { onClickCancelNotice(); });
    noticeConfirmButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                    [this] { onClickConfirmNotice(); });
    // Matches the state after a finished fade-out, so isShowing() is false until the first notice.
    setAlpha(0);
    setHidden(true);
}

void KRNoticeView::showNoticeViewWithMsg(const QString& message, qint64 noticeType) {
    dismissNoticeView();
    switch (noticeType) {
        case 0:
            noticeTitleLabel_->setText(QStringLiteral("追单提醒"));
            break;
        case 1:
        case 2:
            noticeTitleLabel_->setText(QStringLiteral("新订单提醒"));
            break;
        case 3:
            noticeTitleLabel_->setText(QStringLiteral("订单已关闭"));
            break;
        // The label is reused between notices, so type 7 after type 3 still reads "订单已关闭".
        default:
            break;
    }
    noticeContentLabel_->setText(message);
    // Setting the alpha outside the fade stops the fade-out just begun: the view stays shown.
    setAlpha(0);
    ViewFade::fadeIn(this, kFadeSeconds);
    // Only a direct child of the key window is raised; placed elsewhere, the view still fades in
    // but keeps its place among its siblings.
    if (ui::Window* window = ui::Window::keyWindow(); window && superview() == window) {
        window->bringSubviewToFront(this);
    }
}

void KRNoticeView::dismissNoticeView() {
    ViewFade::fadeOutAndHide(this, kFadeSeconds);
}

void KRNoticeView::onClickCancelNotice() {
    dismissNoticeView();
}

void KRNoticeView::onClickConfirmNotice() {
    // Starting the fade first means that a delegate which shows the pop-up again from its callback
    // is not undone by a later dismissal.
    dismissNoticeView();
    if (KRNoticeViewDelegate* target = delegate_.get()) {
        target->KRNV_onClickLookOrderDetailInfo(this);
    }
}

bool KRNoticeView::isShowing() const {
    // Both conditions must hold: a view that is no longer hidden but still fully transparent does
    // not count as showing.
    return !hidden() && alpha() > 0;
}

QString KRNoticeView::titleText() const {
    return noticeTitleLabel_->text();
}

QString KRNoticeView::messageText() const {
    return noticeContentLabel_->text();
}

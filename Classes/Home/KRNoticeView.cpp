/*
 * Builds a dimmed overlay with a white box that holds a title, a message and two buttons. The view
 * starts hidden and is reused: each show replaces the message, sets the title by type and fades
 * the view in. Either button fades it out again, and the second also reports to the weakly held
 * delegate.
 */
#include "KRNoticeView.h"

#include "Base/ViewFade.h"
#include "Fonts/Fonts.h"
#include "UI/Button.h"
#include "UI/Label.h"
#include "UI/Window.h"

KRNoticeView::KRNoticeView(const QRectF& frame) : ui::View(frame) {
    setBackgroundColor(QColor(0, 0, 0, 120));
    // Centred across only: in a frame 375 wide the box starts at x 37.5, while its top stays at
    // 220.
    auto* box = new ui::View(QRectF((frame.width() - 300) / 2, 220, 300, 200));
    box->setBackgroundColor(Qt::white);
    addSubview(box);

    title_ = new ui::Label(QRectF(0, 15, 300, 30));
    title_->setFont(fonts::systemFont(18));
    title_->setTextAlignment(Qt::AlignCenter);
    box->addSubview(title_);
    message_ = new ui::Label(QRectF(20, 55, 260, 80));
    message_->setFont(fonts::systemFont(15));
    message_->setTextAlignment(Qt::AlignCenter);
    message_->setNumberOfLines(0);
    box->addSubview(message_);

    later_ = new ui::Button(QRectF(0, 150, 149, 50));
    later_->setTitle(QStringLiteral("一会处理"));
    later_->setTitleColor(QColor(0x33, 0x33, 0x33));
    box->addSubview(later_);
    // Starts at 151, after a button that ends at 149, so a 2-wide strip of the box parts the two.
    look_ = new ui::Button(QRectF(151, 150, 149, 50));
    look_->setTitle(QStringLiteral("查看订单"));
    look_->setTitleColor(QColor(0xff, 0x8a, 0x00));
    box->addSubview(look_);

    later_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { fadeOut(); });
    // The fade comes first and needs no delegate, so the pop-up closes even when nobody is there
    // to be told.
    look_->addAction(ui::ControlEvent::TouchUpInside, this, [this] {
        fadeOut();
        if (KRNoticeViewDelegate* target = delegate_.get()) {
            target->KRNV_onClickLookOrderDetailInfo(this);
        }
    });
    setAlpha(0);
    setHidden(true);
}

void KRNoticeView::showNoticeViewWithMsg(const QString& message, qint64 noticeType) {
    // A notice still on screen goes at once: the new one replaces it.
    setAlpha(0);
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
    ViewFade::fadeIn(this, kFadeSeconds);
    // Only reorders a view that already sits in the key window; under another parent, or none, it
    // stays where the caller put it.
    if (ui::Window* window = ui::Window::keyWindow(); window && superview() == window) {
        window->bringSubviewToFront(this);
    }
}

bool KRNoticeView::isShowing() const {
    return !isHidden();
}

QString KRNoticeView::titleText() const {
    return title_->text();
}

QString KRNoticeView::messageText() const {
    return message_->text();
}

void KRNoticeView::fadeOut() {
    ViewFade::fadeOutAndHide(this, kFadeSeconds);
}

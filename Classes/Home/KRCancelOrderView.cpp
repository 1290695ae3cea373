/*
 * Lays a dimmed layer over the screen with a white box of title, address and two buttons. The
 * constructor builds it all and leaves it hidden on the key window; show() fills in the address
 * and fades it in. Either button starts the fade-out first and then tells the delegate, if it
 * still exists, which one was tapped.
 */
#include "KRCancelOrderView.h"

#include "Base/ViewFade.h"
#include "Fonts/Fonts.h"
#include "UI/Button.h"
#include "UI/Label.h"
#include "UI/Screen.h"
#include "UI/Window.h"

KRCancelOrderView::KRCancelOrderView(KRCancelOrderViewDelegate* delegate)
    : ui::View(ui::Screen::bounds()) {
    delegate_.reset(delegate);
    setBackgroundColor(QColor(0, 0, 0, 120));
    auto* box = new ui::View(QRectF(30, 200, 315, 220));
    box->setBackgroundColor(Qt::white);
    addSubview(box);

    auto* title = new ui::Label(QRectF(0, 15, 315, 30));
    title->setText(QStringLiteral("订单已取消"));
    title->setFont(fonts::systemFont(18));
    title->setTextAlignment(Qt::AlignCenter);
    box->addSubview(title);

    address_ = new ui::Label(QRectF(20, 55, 275, 90));
    address_->setFont(fonts::systemFont(15));
    address_->setNumberOfLines(0);
    box->addSubview(address_);

    // The two buttons share the box's 315 points: 157 for this one, a gap of 1, then 157 from x =
    // 158.
    confirm_ = new ui::Button(QRectF(0, 170, 157, 50));
    confirm_->setTitle(QStringLiteral("确认"));
    confirm_->setTitleColor(QColor(0x33, 0x33, 0x33));
    box->addSubview(confirm_);
    seeDetail_ = new ui::Button(QRectF(158, 170, 157, 50));
    seeDetail_->setTitle(QStringLiteral("查看详情"));
    seeDetail_->setTitleColor(QColor(0xff, 0x8a, 0x00));
    box->addSubview(seeDetail_);

    confirm_->addAction(ui::ControlEvent::TouchUpInside, this, [this] {
        fadeOut();
        if (KRCancelOrderViewDelegate* target = delegate_.get()) {
            target->cancelOrderViewDidClickConfirmBtn(this, confirm_);
        }
    });
    seeDetail_->addAction(ui::ControlEvent::TouchUpInside, this, [this] {
        fadeOut();
        if (KRCancelOrderViewDelegate* target = delegate_.get()) {
            target->cancelOrderViewDidClickSeeDetailBtn(this, seeDetail_);
        }
    });

    // Both are set because isShowing() goes by the hidden flag alone, while the fade starts from a
    // clear view.
    setAlpha(0);
    setHidden(true);
    if (ui::Window* window = ui::Window::keyWindow()) {
        window->addSubview(this);
    }
}

void KRCancelOrderView::show(const QString& text) {
    address_->setText(QStringLiteral("寄件地址: %1").arg(text));
    // Views added to the window since the constructor ran would otherwise cover the pop-up.
    if (ui::View* parent = superview()) {
        parent->bringSubviewToFront(this);
    }
    ViewFade::fadeIn(this, kFadeSeconds);
}

bool KRCancelOrderView::isShowing() const {
    return !isHidden();
}

QString KRCancelOrderView::addressText() const {
    return address_->text();
}

void KRCancelOrderView::fadeOut() {
    ViewFade::fadeOutAndHide(this, kFadeSeconds);
}

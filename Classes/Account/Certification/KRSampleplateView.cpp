/*
 * Shows a sample photo with a prompt beneath it as a full-window overlay that fades in and out.
 * The photo and label live as long as the overlay and move into a new backing view on each show,
 * while the stored name and prompt are applied again. The overlay is tied to the screen given at
 * construction, and leaves by a fade, by a tap at once, or when the tie's callback removes it.
 */
#include "KRSampleplateView.h"

#include "Fonts/Fonts.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Text/Label.h"
#include "UI/Views/Animator.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <QPointer>

KRSampleplateView::KRSampleplateView(const QRectF& frame, QObject* screen)
    : ui::View(frame), screen_(screen) {
    setUserInteractionEnabled(false);
    setBackgroundColor(Qt::transparent);
    const qreal w = ui::Screen::width();
    const qreal h = ui::Screen::height();
    photoView_ = new ui::ImageView(QRectF(0, 0, w * 360 / 375, h * 220 / 667));
    photoView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    addSubview(photoView_);
    promptLabel_ = new ui::Label;
    promptLabel_->setFont(fonts::systemFont(14));
    promptLabel_->setTextColor(Qt::white);
    promptLabel_->setTextAlignment(Qt::AlignCenter);
    addSubview(promptLabel_);
    setSampleCentreY(0.4 * h * h / 667);
}

// The photo moves first because the prompt is placed from its bottom edge. On a 667-high screen
// the constructor passes 266.8, so the 220-high photo ends at 376.8 and the prompt starts at
// 394.8.
void KRSampleplateView::setSampleCentreY(qreal y) {
    photoView_->setCenter(QPointF(ui::Screen::width() / 2, y));
    promptLabel_->setFrame(QRectF(0, photoView_->frame().bottom() + 18, ui::Screen::width(), 20));
}

void KRSampleplateView::setPhotoName(const QString& name) {
    photoName_ = name;
    photoView_->setImage(ui::Image::named(name));
}

void KRSampleplateView::setPrompt(const QString& prompt) {
    prompt_ = prompt;
    promptLabel_->setText(prompt);
}

void KRSampleplateView::show() {
    ui::Window* window = ui::Window::keyWindow();
    if (!window) {
        return;
    }
    // Runs before any view is touched, so a refused tie leaves the overlay as it was.
    if (!screenTie_.tie(screen_.data(), this, ui::ScreenTie::Until::Covered,
                        [this] { removeFromSuperview(); })) {
        return;
    }
    // A repeated show takes the photo and label out of the old backing view before deleting it,
    // since both are used again below.
    if (backView_) {
        backView_->removeFromSuperview();
        addSubview(photoView_);
        addSubview(promptLabel_);
        delete backView_;
    }
    backView_ = new ui::View(QRectF(QPointF(0, 0), ui::Screen::bounds().size()));
    backView_->setBackgroundColor(Qt::transparent);
    backView_->setUserInteractionEnabled(isNotNeedAlertView_);
    setUserInteractionEnabled(isNotNeedAlertView_);
    if (isNotNeedAlertView_) {
        backView_->addGestureRecognizer(new ui::TapGestureRecognizer(
            [this](ui::GestureRecognizer*) { sampleplateViewDidTap(); }));
    }
    setPhotoName(photoName_);
    setPrompt(prompt_);
    addSubview(backView_);
    backView_->addSubview(photoView_);
    backView_->addSubview(promptLabel_);
    setFrame(window->bounds());
    setAlpha(0);
    window->addSubview(this);
    window->bringSubviewToFront(this);
    ui::Animator::animate(kFadeSeconds, [this] { setAlpha(1); });
}

void KRSampleplateView::dismiss() {
    screenTie_.answered();
    setAlpha(1);
    QPointer<KRSampleplateView> self(this);
    ui::Animator::animate(
        kFadeSeconds, [this] { setAlpha(0); },
        [self](bool) {
            // A show during the fade sets the alpha back towards 1, and this check then keeps the
            // overlay up. The guarded pointer covers an overlay destroyed before the fade ends.
            if (self && self->alpha() < 0.01) {
                self->takeDown();
            }
        });
}

void KRSampleplateView::sampleplateViewDidTap() {
    takeDown();
}

void KRSampleplateView::takeDown() {
    screenTie_.cut();
    removeFromSuperview();
}

void KRSampleplateView::actionSheetClickedButtonAtIndex(int index) {
    // The fade starts whatever the index, even without a delegate; indexes other than 0 and 1 only
    // dismiss.
    dismiss();
    KRSampleplateViewDelegate* delegate = delegate_.get();
    if (!delegate) {
        return;
    }
    if (index == 1) {
        delegate->KRSV_sampleplateViewDidSelectPhoto(this);
    } else if (index == 0) {
        delegate->KRSV_sampleplateViewDidSelectCamera(this);
    }
}

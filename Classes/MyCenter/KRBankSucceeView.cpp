/*
 * Shows a short-lived success box over the window that was key when the view was made. The
 * constructor sizes the view to that window and builds the box; show() puts it in the window,
 * starts the timer and fades it in. The timer handler counts ticks once the fade-in has finished,
 * then fades the view out. The view deletes itself at the end, so it must be created with new.
 */
#include "KRBankSucceeView.h"

#include "Fonts/Fonts.h"
#include "UI/Image.h"
#include "UI/ImageView.h"
#include "UI/Label.h"
#include "UI/Window.h"

KRBankSucceeView::KRBankSucceeView(const QString& title)
    : isTitle_(title), window_(ui::Window::keyWindow()) {
    if (window_) {
        setFrame(window_->bounds());
    }
    setBackgroundColor(QColor(0, 0, 0, 153));
    timer_.setSingleShot(false);
    connect(&timer_, &clk::Timer::timeout, this, &KRBankSucceeView::onAlertTimer);
    setup();
}

KRBankSucceeView::~KRBankSucceeView() = default;

void KRBankSucceeView::setup() {
    const QRectF area = bounds();
    constexpr qreal kBoxWidth = 212;
    constexpr qreal kBoxHeight = 114;
    viewCurrent_ = new ui::View(QRectF(area.center().x() - kBoxWidth / 2,
                                       area.center().y() - kBoxHeight / 2, kBoxWidth, kBoxHeight));
    viewCurrent_->setBackgroundColor(Qt::white);
    viewCurrent_->setCornerRadius(10);
    viewCurrent_->setClipsToBounds(true);
    addSubview(viewCurrent_);
    imageIcon_ = new ui::ImageView(ui::Image::named(QStringLiteral("personal_addbank_success")));
    imageIcon_->setFrame(QRectF(kBoxWidth / 2 - 18.5, 43.5 - 18.5, 37, 37));
    viewCurrent_->addSubview(imageIcon_);
    lblTitle_ = new ui::Label(QRectF(15, kBoxHeight - 42, kBoxWidth - 30, 18));
    lblTitle_->setText(isTitle_);
    lblTitle_->setTextColor(QColor(32, 198, 122));
    lblTitle_->setFont(fonts::systemFont(16));
    lblTitle_->setTextAlignment(Qt::AlignCenter);
    viewCurrent_->addSubview(lblTitle_);
}

void KRBankSucceeView::show() {
    if (isShowing_) {
        return;
    }
    // With no window there is nothing to cover, and no fade-out would ever come to delete the
    // view, so it is released here.
    if (!window_) {
        deleteLater();
        return;
    }
    window_->addSubview(this);
    ticks_ = 0;
    timer_.start(kTickMs);
    setAlpha(0);
    // The view may be destroyed while the animation runs; the guarded pointer lets the completion
    // notice that.
    QPointer<KRBankSucceeView> self(this);
    ui::View::animate(
        kFadeSeconds, [this] { setAlpha(1); },
        [self](bool) {
            if (self) {
                self->isShowing_ = true;
            }
        });
}

void KRBankSucceeView::onAlertTimer() {
    // Ticks during the fade-in are not counted, as isShowing_ is still false. The sixteenth
    // counted tick passes, about 1.6 s after the box is fully visible.
    if (!isShowing_ || ++ticks_ < kShownTicks) {
        return;
    }
    // Stopped before the fade, or further ticks would start the fade-out again while it runs.
    timer_.stop();
    QPointer<KRBankSucceeView> self(this);
    ui::View::animate(
        kFadeSeconds,
        [this] {
            setTransform(QTransform());
            setAlpha(0);
        },
        [self](bool) {
            if (!self) {
                return;
            }
            self->isShowing_ = false;
            self->ticks_ = 0;
            // A spent overlay left in the window at alpha 0 would pile up, one per success.
            self->removeFromSuperview();
            self->deleteLater();
        });
}

QString KRBankSucceeView::titleText() const {
    return lblTitle_->text();
}

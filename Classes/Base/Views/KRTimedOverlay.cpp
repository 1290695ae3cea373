/*
 * Drives a notice from one repeating timer and two fades. show() attaches the view and starts the
 * timer at once, but onAlertTimer() counts only after the fade-in has set isShowing_. The
 * sixteenth counted tick stops the timer and begins the fade-out, whose end deletes the object, so
 * a notice is created on the heap and shown once.
 */
#include "KRTimedOverlay.h"

#include "UI/Views/Window.h"

KRTimedOverlay::KRTimedOverlay(const QString& title)
    : isTitle_(title), window_(ui::Window::keyWindow()) {
    if (window_) {
        setFrame(window_->bounds());
    }
    timer_.setSingleShot(false);
    connect(&timer_, &clk::Timer::timeout, this, &KRTimedOverlay::onAlertTimer);
}

KRTimedOverlay::~KRTimedOverlay() = default;

void KRTimedOverlay::show() {
    if (isShowing_) {
        return;
    }
    // Without a window the notice cannot appear, so it frees itself; the caller must not keep
    // using it after show().
    if (!window_) {
        deleteLater();
        return;
    }
    window_->addSubview(this);
    ticks_ = 0;
    timer_.start(kTickMs);
    setAlpha(0);
    QPointer<KRTimedOverlay> self(this);
    ui::View::animate(
        kFadeSeconds, [this] { setAlpha(1); },
        [self](bool) {
            if (self) {
                self->isShowing_ = true;
            }
        });
}

void KRTimedOverlay::onAlertTimer() {
    if (!isShowing_ || ++ticks_ < kShownTicks) {
        return;
    }
    // Counted whole rather than summed in tenths, which would drift off the sixteenth tick.
    timer_.stop();
    QPointer<KRTimedOverlay> self(this);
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
            // Spent: out of the window rather than kept there transparent, one per notice.
            self->removeFromSuperview();
            self->deleteLater();
        });
}

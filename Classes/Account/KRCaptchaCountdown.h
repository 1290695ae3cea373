#pragma once

#include <QObject>
#include <QPointer>

namespace ui {
class Button;
class ShownTimer;
}  // namespace ui

// The send-captcha button's states: ready, asking (a captcha request is out) and counting
// down to the next resend. The countdown runs to a deadline on the clock layer's monotonic
// reading rather than counting ticks (so the phone's clock set back or forward leaves it
// alone), and ticks only while the button shows: a screen another covers shows the
// true time left, or "重新获取", when it shows again. While it asks or counts, the button is
// grey and takes no touches; while it counts, it shows the seconds left ("%d秒后重发"); at the
// deadline it is green again, reads "重新获取" and takes touches.
class KRCaptchaCountdown : public QObject {
    Q_OBJECT
public:
    // The button is the screen's; the countdown only dresses it.
    explicit KRCaptchaCountdown(ui::Button* button, QObject* parent = nullptr);
    ~KRCaptchaCountdown() override;

    // A captcha request is out: the button takes no touches until its answer, since a second
    // request would send a second text whose code replaces the first one's.
    void hold();
    // The request failed: the button is ready again, its title as it was.
    void release();
    bool isHeld() const { return held_; }
    // Counts from seconds, showing that number at once.
    void start(int seconds);
    // Stops the ticks and forgets the deadline; the button stays as it is.
    void invalidate();

    bool isCounting() const { return deadlineMs_ >= 0; }
    // Armed now: counting, and the button shows.
    bool isTicking() const;
    // Whole seconds left, rounded up; 0 when not counting.
    int secondsLeft() const;
    // One step of the count: the button shows the time left and the next step is armed, or,
    // at the deadline, the count ends. Only while counting.
    void tick();

private:
    void finish();

    QPointer<ui::Button> button_;
    QPointer<ui::ShownTimer> timer_;
    qint64 deadlineMs_ = -1;  // on the monotonic reading
    bool held_ = false;
};

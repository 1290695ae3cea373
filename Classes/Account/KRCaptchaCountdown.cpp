/*
 * Walks a send button through a resend wait by storing one deadline and working out the time left
 * from it at each step. start sets the deadline and calls tick, which shows the seconds left and
 * arms a timer for the next change; its timeout calls tick again until finish clears the deadline.
 * deadlineMs_ doubles as the counting flag, with -1 for no count, while held_ marks a request that
 * is out.
 */
#include "KRCaptchaCountdown.h"

#include "KRAccountRules.h"

#include "Clock/Clock.h"
#include "UI/Controls/Button.h"
#include "UI/Views/ShownTimer.h"

KRCaptchaCountdown::KRCaptchaCountdown(ui::Button* button, QObject* parent)
    : QObject(parent), button_(button), timer_(new ui::ShownTimer(button)) {
    // Single-shot because tick works out a new delay for each step.
    timer_->setSingleShot(true);
    connect(timer_, &ui::ShownTimer::timeout, this, &KRCaptchaCountdown::tick);
    // Back in sight: the time left now, or the end.
    connect(timer_, &ui::ShownTimer::shownAgain, this, &KRCaptchaCountdown::tick);
}

KRCaptchaCountdown::~KRCaptchaCountdown() = default;

void KRCaptchaCountdown::hold() {
    held_ = true;
    // The button belongs to the screen and may be destroyed first; the QPointer then reads null
    // and only the state changes.
    if (button_) {
        button_->setUserInteractionEnabled(false);
        button_->setTitleColor(KRAccountRules::countdownGrey());
    }
}

void KRCaptchaCountdown::release() {
    held_ = false;
    // A count still running keeps the button grey; finish frees it at the deadline.
    if (button_ && !isCounting()) {
        button_->setUserInteractionEnabled(true);
        button_->setTitleColor(KRAccountRules::accentGreen());
    }
}

void KRCaptchaCountdown::start(int seconds) {
    // The countdown takes over from the hold, so callers need no release after a successful
    // request.
    held_ = false;
    // Widened to 64 bits before multiplying, so a large count of seconds can't overflow int.
    deadlineMs_ = clk::monotonicMs() + qint64(seconds) * 1000;
    if (button_) {
        button_->setUserInteractionEnabled(false);
        button_->setTitleColor(KRAccountRules::countdownGrey());
    }
    tick();
}

void KRCaptchaCountdown::invalidate() {
    if (timer_) {
        timer_->stop();
    }
    deadlineMs_ = -1;
}

bool KRCaptchaCountdown::isTicking() const {
    return timer_ && timer_->isActive();
}

int KRCaptchaCountdown::secondsLeft() const {
    if (!isCounting()) {
        return 0;
    }
    const qint64 leftMs = deadlineMs_ - clk::monotonicMs();
    // Rounds up: 59,001 ms left gives 60, 59,000 ms gives 59.
    return leftMs <= 0 ? 0 : int((leftMs + 999) / 1000);
}

void KRCaptchaCountdown::tick() {
    const int left = secondsLeft();
    if (left <= 0) {
        finish();
        return;
    }
    if (button_) {
        button_->setTitle(QStringLiteral("%1秒后重发").arg(left));
    }
    // The next whole second before the deadline, so each title stands for a full second.
    const qint64 untilNext = (deadlineMs_ - clk::monotonicMs()) - qint64(left - 1) * 1000;
    // With 58,400 ms left the title says 59 and the wait is 58,400 - 58,000 = 400 ms, so a late
    // tick doesn't push the later ones back.
    if (timer_) {
        timer_->start(int(untilNext));
    }
}

void KRCaptchaCountdown::finish() {
    invalidate();
    if (button_) {
        button_->setUserInteractionEnabled(true);
        button_->setTitleColor(KRAccountRules::accentGreen());
        button_->setTitle(QStringLiteral("重新获取"));
    }
}

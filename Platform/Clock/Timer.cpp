/*
 * Relays start and stop to a clock and emits timeout when that clock calls fire. The clock is
 * remembered in armedOn_, so stop reaches the one that armed the timer even after another is
 * installed.
 */
#include "Timer.h"

#include "Clock.h"

#include <QTimerEvent>
#include <utility>

namespace clk {

Timer::Timer(QObject* parent) : QObject(parent) {}

Timer::~Timer() {
    stop();
}

void Timer::start(int intervalMs) {
    stop();
    interval_ = intervalMs < 0 ? 0 : intervalMs;
    armedOn_ = &current();
    armedOn_->arm(this, interval_);
}

void Timer::stop() {
    if (armedOn_) {
        Clock* clock = armedOn_;
        armedOn_ = nullptr;
        clock->disarm(this);
    }
}

void Timer::fire() {
    if (singleShot_) {
        // Cleared before the signal, so a slot may start the timer again and keep the new arming.
        armedOn_ = nullptr;
    }
    emit timeout();
}

void Timer::forgetClock() {
    armedOn_ = nullptr;
}

void Timer::startReal(int intervalMs) {
    stopReal();
    realId_ = startTimer(intervalMs, Qt::PreciseTimer);
}

void Timer::stopReal() {
    if (realId_ != 0) {
        killTimer(std::exchange(realId_, 0));
    }
}

void Timer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != realId_) {
        QObject::timerEvent(event);
        return;
    }
    // A Qt timer repeats until killed, so a single shot is stopped before a slot can start a new
    // one.
    if (singleShot_) {
        stopReal();
    }
    fire();
}

}  // namespace clk

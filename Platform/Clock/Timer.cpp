#include "Timer.h"

#include "Clock.h"

#include <QTimer>

namespace clk {

Timer::Timer(QObject* parent) : QObject(parent) {}

Timer::~Timer() { stop(); }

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
        armedOn_ = nullptr;
    }
    emit timeout();
}

void Timer::forgetClock() { armedOn_ = nullptr; }

QTimer* Timer::realTimer() {
    if (!real_) {
        real_ = new QTimer(this);
        real_->setTimerType(Qt::PreciseTimer);
        connect(real_, &QTimer::timeout, this, &Timer::fire);
    }
    return real_;
}

}  // namespace clk

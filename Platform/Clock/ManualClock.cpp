/*
 * Keeps the armed timers in a plain list and fires them as time is moved by hand. advance and
 * advanceTo turn their argument into a monotonic target for runTo, which steps to each due time in
 * turn and calls Timer::fire. Callbacks may arm, stop or delete timers, so the list is searched
 * afresh on each pass.
 */
#include "ManualClock.h"

#include "Timer.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <algorithm>

namespace clk {

namespace {
// Three days and a bit since the phone was switched on.
constexpr qint64 kMonotonicStartMs = 271'234'567;
}  // namespace

ManualClock::ManualClock(qint64 startMs) : now_(startMs), monotonic_(kMonotonicStartMs) {}

ManualClock::~ManualClock() {
    // Timers still armed point back at this clock; without this their stop() would call into a
    // destroyed object.
    for (const Entry& e : entries_) {
        e.timer->forgetClock();
    }
}

qint64 ManualClock::defaultStartMs() {
    return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 0, 0)).toMSecsSinceEpoch();
}

qint64 ManualClock::nextDueMs() const {
    if (entries_.empty()) {
        return -1;
    }
    qint64 best = entries_.front().due;
    for (const Entry& e : entries_) {
        best = std::min(best, e.due);
    }
    // With now_ at 5000, monotonic_ at 900 and the earliest timer due at 1000, this gives 5100.
    return now_ + (best - monotonic_);
}

std::vector<const Timer*> ManualClock::armedTimers() const {
    std::vector<const Timer*> timers;
    timers.reserve(entries_.size());
    for (const Entry& e : entries_) {
        timers.push_back(e.timer);
    }
    return timers;
}

void ManualClock::arm(Timer* timer, int intervalMs) {
    disarm(timer);
    entries_.push_back({timer, monotonic_ + intervalMs, seq_++});
}

void ManualClock::disarm(Timer* timer) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [timer](const Entry& e) { return e.timer == timer; }),
                   entries_.end());
}

void ManualClock::advance(qint64 ms) {
    runTo(monotonic_ + std::max<qint64>(ms, 0));
}

void ManualClock::advanceTo(qint64 ms) {
    runTo(monotonic_ + std::max<qint64>(ms - now_, 0));
}

void ManualClock::moveTo(qint64 at) {
    // A callback that advances the clock itself can pass the outer target; time then stays where
    // it is.
    if (at > monotonic_) {
        now_ += at - monotonic_;
        monotonic_ = at;
    }
}

void ManualClock::runTo(qint64 target) {
    for (;;) {
        auto next =
            std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                return a.due != b.due ? a.due < b.due : a.seq < b.seq;
            });
        if (next == entries_.end() || next->due > target) {
            break;
        }
        QPointer<Timer> timer = next->timer;
        moveTo(next->due);
        // The entry is settled before the observer and the timer run, since either may change
        // entries_ and invalidate next.
        if (timer->isSingleShot()) {
            entries_.erase(next);
        } else {
            // A zero interval still moves on by a millisecond, or advance() would never end.
            next->due += std::max(timer->interval(), 1);
            // A fresh seq puts a repeating timer behind others already due at the same moment.
            next->seq = seq_++;
        }
        if (observer_) {
            observer_(*timer);
        }
        if (timer) {
            timer->fire();
        }
    }
    moveTo(target);
}

ManualClockScope::ManualClockScope(qint64 startMs) : clock_(startMs) {
    install(&clock_);
}

ManualClockScope::~ManualClockScope() {
    install(nullptr);
}

}  // namespace clk

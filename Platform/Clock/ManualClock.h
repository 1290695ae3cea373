#pragma once

#include "Clock.h"

#include <functional>
#include <vector>

namespace clk {

// A clock that stands still until told to move. It keeps both readings: the wall clock and
// the monotonic one. advance() moves both on together and fires every timer that falls due
// on the way, earliest first (ties in the order they were armed), each at its own due time,
// so a whole minute of timers runs in microseconds. setNowMs() sets the wall clock alone, as
// the courier or a network time correction sets the phone's clock: timers fall due on the
// monotonic reading, so the clock set forward fires none early and set back holds none back.
class ManualClock : public Clock {
public:
    // Starts at a fixed local time (2026-03-02 09:30:00.000) unless given another.
    explicit ManualClock(qint64 startMs = defaultStartMs());
    ~ManualClock() override;

    static qint64 defaultStartMs();

    qint64 nowMs() const override { return now_; }
    // Starts far from the wall clock's reading, as a phone's (its time since boot) is, so
    // that a difference taken across the two readings shows.
    qint64 monotonicMs() const override { return monotonic_; }

    void advance(qint64 ms);
    // Moves on until the wall clock reads ms (never back).
    void advanceTo(qint64 ms);
    // Fires what is due now without moving time (zero-delay calls).
    void runDue() { advance(0); }
    // Sets the wall clock alone, forward or back, and fires nothing: the phone's clock set.
    void setNowMs(qint64 ms) { now_ = ms; }

    int pendingTimers() const { return static_cast<int>(entries_.size()); }
    // The timers armed now, in no particular order.
    std::vector<const Timer*> armedTimers() const;
    // When the next timer falls due, on the wall clock as it reads now (advance() reaches it
    // by moving on that far), or -1 when none is armed.
    qint64 nextDueMs() const;
    // Called with each timer just before it fires: what a test watches to tell which timers
    // ran while a screen was out of sight. Null (the default) to stop.
    void setFiringObserver(std::function<void(const Timer&)> observer) {
        observer_ = std::move(observer);
    }

protected:
    void arm(Timer* timer, int intervalMs) override;
    void disarm(Timer* timer) override;

private:
    struct Entry {
        Timer* timer;
        qint64 due;  // on the monotonic reading
        quint64 seq;
    };
    // Moves both readings on until the monotonic one reads target, firing what falls due.
    void runTo(qint64 target);
    // Moves both readings on to the monotonic reading at, never back.
    void moveTo(qint64 at);

    qint64 now_;
    qint64 monotonic_;
    quint64 seq_ = 0;
    std::vector<Entry> entries_;
    std::function<void(const Timer&)> observer_;
};

// Installs a ManualClock for the scope's lifetime (one per test).
class ManualClockScope {
public:
    explicit ManualClockScope(qint64 startMs = ManualClock::defaultStartMs());
    ~ManualClockScope();
    ManualClock& clock() { return clock_; }
    ManualClock* operator->() { return &clock_; }

private:
    ManualClock clock_;
};

}  // namespace clk

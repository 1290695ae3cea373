#pragma once

#include "Clock.h"

#include <functional>
#include <vector>

namespace clk {

// A clock that stands still until told to move. advance() fires every timer that falls
// due on the way, earliest first (ties in the order they were armed), each at its own
// due time, so a whole minute of timers runs in microseconds.
class ManualClock : public Clock {
public:
    // Starts at a fixed local time (2026-03-02 09:30:00.000) unless given another.
    explicit ManualClock(qint64 startMs = defaultStartMs());
    ~ManualClock() override;

    static qint64 defaultStartMs();

    qint64 nowMs() const override { return now_; }

    void advance(qint64 ms);
    void advanceTo(qint64 ms);
    // Fires what is due now without moving time (zero-delay calls).
    void runDue() { advance(0); }
    // Moves now without firing anything (a changed wall clock).
    void setNowMs(qint64 ms) { now_ = ms; }

    int pendingTimers() const { return static_cast<int>(entries_.size()); }
    // The timers armed now, in no particular order.
    std::vector<const Timer*> armedTimers() const;
    // Due time of the next timer, or -1 when none is armed.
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
        qint64 due;
        quint64 seq;
    };
    qint64 now_;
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

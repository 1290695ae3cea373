#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

// Time and timers for the whole application. App code reads "now" and arms timers only
// through this layer, so a test can install a ManualClock and move time by hand.
namespace clk {

class Timer;

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the Unix epoch, as the phone's clock reads them: the date of now,
    // which jumps when the clock is set (by the courier, or by a network time correction).
    virtual qint64 nowMs() const = 0;
    // Milliseconds on a reading that only moves on as time passes, whatever the phone's clock
    // is set to; its zero means nothing, only differences do. Elapsed time is measured on it
    // (a slide, a countdown, the age of a fix), and timers fall due on it.
    virtual qint64 monotonicMs() const = 0;

protected:
    friend class Timer;
    // Arms the timer to fire after intervalMs (and every intervalMs when repeating).
    virtual void arm(Timer* timer, int intervalMs) = 0;
    virtual void disarm(Timer* timer) = 0;
};

// The installed clock; the real one unless a test installed another.
Clock& current();
// Installs a clock for the whole process; nullptr goes back to the real clock.
void install(Clock* clock);

qint64 nowMs();
qint64 monotonicMs();
// Local date and time of now().
QDateTime now();
// Local time of day of now(). Cheaper than now().time(), which looks at the system's time
// zone file on every call; this reads it once per process.
QTime timeOfDay();

// Calls fn once after ms on the main loop. With a context, the call is dropped when the
// context is destroyed first, or has left by then (core::Presence).
void after(int ms, QObject* context, std::function<void()> fn);

}  // namespace clk

/*
 * Tests timers, delayed calls and the readings of time on a manual clock that moves only when a
 * test moves it, and one timer on the real event loop. The fixture holds a clock scope for the
 * length of a test; the bodies arm timers or calls, step the clock with advance, advanceTo or
 * runDue, and compare what ran. Most checks count from the clock's start or from a reading taken
 * beforehand, so results do not depend on how fast the machine is.
 */
#include "Clock/Clock.h"
#include "Clock/ManualClock.h"
#include "Clock/Timer.h"
#include "ClockSetting.h"
#include "Core/Presence.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QStringList>
#include <memory>

namespace {

class ManualClockTest : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after the log and the context.
    clk::ManualClockScope scope;
    QStringList fired;
    QObject context;

    // The caller owns the timer and has to keep the pointer: letting go of it destroys the timer
    // and cancels what is pending. The handler writes into the fixture, so the timer must not
    // outlive the test.
    std::unique_ptr<clk::Timer> makeTimer(const QString& name, int ms, bool singleShot) {
        auto t = std::make_unique<clk::Timer>();
        t->setSingleShot(singleShot);
        QObject::connect(t.get(), &clk::Timer::timeout, [this, name] {
            // Logs the offset from the clock's start, so a timer firing 20 s in gives
            // "timeout@20000" whatever the start date is.
            fired << QStringLiteral("%1@%2").arg(name).arg(clk::nowMs() - scope->defaultStartMs());
        });
        t->start(ms);
        return t;
    }
};

TEST_F(ManualClockTest, FiresOneShotAndRepeatingTimersInOrderAtTheirOwnTimes) {
    auto timeout = makeTimer("timeout", 20000, true);
    auto upload = makeTimer("upload", 10000, false);
    // Posted to the event loop before time moves: a clock that waited for its timers on the
    // loop would let it in among them.
    QMetaObject::invokeMethod(
        &context, [this] { fired << "loop"; }, Qt::QueuedConnection);

    // The upload timer is due at 10000, 20000 and 30000, the timeout at 20000; the next upload, at
    // 40000, lies beyond this step.
    scope->advance(35000);

    // A tie at 20 s goes to the timer armed first.
    EXPECT_EQ(fired,
              (QStringList{"upload@10000", "timeout@20000", "upload@20000", "upload@30000"}));
    EXPECT_FALSE(timeout->isActive());
    EXPECT_TRUE(upload->isActive());
    // The clock ends where it was told to go, not at the last firing at 30000.
    EXPECT_EQ(clk::nowMs() - scope->defaultStartMs(), 35000);
    // Only this call delivers the posted entry, which is why the list compared above holds no
    // "loop".
    QCoreApplication::sendPostedEvents(&context);
    EXPECT_EQ(fired.last(), "loop");
}

TEST_F(ManualClockTest, NothingFiresBeforeItsTime) {
    auto t = makeTimer("t", 5000, true);
    scope->advance(4999);
    EXPECT_TRUE(fired.isEmpty());
    scope->advance(1);
    EXPECT_EQ(fired, QStringList{"t@5000"});
}

TEST_F(ManualClockTest, StopAndRestartFromInsideAHandler) {
    clk::Timer repeating;
    int count = 0;
    QObject::connect(&repeating, &clk::Timer::timeout, [&] {
        // Stops on the tick at 3000. If the stop did not hold, the ticks from 4000 to 10000 would
        // raise the count to 10.
        if (++count == 3) {
            repeating.stop();
        }
    });
    repeating.start(1000);

    clk::Timer restarted;
    restarted.setSingleShot(true);
    int restarts = 0;
    QObject::connect(&restarted, &clk::Timer::timeout, [&] {
        // Fires at 500, arms itself again, fires at 1000 and then leaves itself alone: two
        // firings, one restart.
        if (++restarts < 2) {
            restarted.start(500);
        }
    });
    restarted.start(500);

    scope->advance(10000);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(scope->pendingTimers(), 0);
}

TEST_F(ManualClockTest, DestroyedTimerOrContextNeverFires) {
    auto t = makeTimer("gone", 1000, true);
    t.reset();
    bool called = false;
    {
        // Hides the fixture's context and dies at the closing brace, well before the call falls
        // due at 1000.
        QObject context;
        clk::after(1000, &context, [&] { called = true; });
    }
    scope->advance(2000);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_FALSE(called);
}

// A context that can leave before it is destroyed, as a screen taken off its stack does.
class LeavingContext : public QObject, public core::Presence {
public:
    bool hasLeft() const override { return left; }
    bool left = false;
};

// What counts is whether the context has left when the call falls due.
TEST_F(ManualClockTest, ADelayedCallIsDroppedWhenItsContextHasLeftByThen) {
    struct Case {
        const char* name;
        bool leftWhenArmed;
        bool leftWhenDue;
        bool runs;
    };
    const Case cases[] = {
        {"there throughout", false, false, true},
        {"left meanwhile", false, true, false},
        {"back meanwhile", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeavingContext context;
        context.left = c.leftWhenArmed;
        bool ran = false;
        clk::after(300, &context, [&] { ran = true; });
        // Stops one millisecond short, so the flag takes its final value while the call is still
        // pending.
        scope->advance(299);
        context.left = c.leftWhenDue;
        scope->advance(1);
        EXPECT_EQ(ran, c.runs);
        EXPECT_EQ(scope->pendingTimers(), 0) << "a dropped call is not kept for later";
    }
}

TEST_F(ManualClockTest, DelayedCallsRunOnceInOrder) {
    QObject context;
    QStringList calls;
    clk::after(300, &context, [&] { calls << "b"; });
    clk::after(0, &context, [&] { calls << "a"; });
    clk::after(300, &context, [&] { calls << "c"; });
    // Runs what is due without moving the time: the call with delay 0, but neither of those at
    // 300.
    scope->runDue();
    EXPECT_EQ(calls, QStringList{"a"});
    // "b" and "c" share a due time and run in the order they were armed. A second "a" here would
    // mean a call had repeated.
    scope->advance(1000);
    EXPECT_EQ(calls, (QStringList{"a", "b", "c"}));
}

TEST_F(ManualClockTest, NowFollowsTheManualClock) {
    const QDateTime start = clk::now();
    EXPECT_EQ(start.date(), QDate(2026, 3, 2));
    EXPECT_EQ(start.time(), QTime(9, 30));
    scope->advance(90 * 60 * 1000);
    EXPECT_EQ(clk::now().time(), QTime(11, 0));
}

// The phone's clock set back or forward while a timer runs: dates read the new time, while
// the timer and elapsed time go on as if nothing happened.
TEST_F(ManualClockTest, ASetWallClockMovesDatesAloneNotTimersNorElapsedTime) {
    for (const krtest::ClockSetting& c : krtest::ClockSetting::all()) {
        SCOPED_TRACE(c.name);
        // Read anew in each round, because the round before left the clock advanced and stepped.
        const qint64 wallStart = clk::nowMs();
        const qint64 monotonicStart = clk::monotonicMs();
        // No real reading is -1, so it stands for "not fired yet".
        qint64 wallAtFiring = -1;
        qint64 elapsedAtFiring = -1;
        clk::Timer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &clk::Timer::timeout, [&] {
            wallAtFiring = clk::nowMs();
            elapsedAtFiring = clk::monotonicMs() - monotonicStart;
        });
        timer.start(5000);

        scope->advance(2000);
        scope->setNowMs(scope->nowMs() + c.stepMs);
        // A timer bound to the wall clock would fire here after a step forward of 3000 ms or more.
        scope->runDue();
        EXPECT_EQ(clk::nowMs(), wallStart + 2000 + c.stepMs);
        EXPECT_EQ(clk::monotonicMs() - monotonicStart, 2000);
        // Where a test steps to the next timer, it finds it on the clock as set now.
        EXPECT_EQ(scope->nextDueMs(), clk::nowMs() + 3000);
        // Three of the five seconds remain, so this reaches 4999 ms of elapsed time, one short of
        // firing.
        scope->advanceTo(scope->nextDueMs() - 1);
        EXPECT_EQ(elapsedAtFiring, -1) << "fired early";
        scope->advanceTo(scope->nextDueMs());
        EXPECT_EQ(elapsedAtFiring, 5000);
        EXPECT_EQ(wallAtFiring, wallStart + 5000 + c.stepMs);
    }
}

TEST(ClockLifetime, TimerOutlivingItsManualClockIsSafe) {
    clk::Timer survivor;
    {
        clk::ManualClockScope scope;
        // Armed while the scope exists, so it belongs to the manual clock that goes away at the
        // brace.
        survivor.start(1000);
        EXPECT_TRUE(survivor.isActive());
    }
    EXPECT_FALSE(survivor.isActive());
    survivor.stop();
}

TEST(RealClock, FiresOnTheEventLoop) {
    clk::Timer t;
    t.setSingleShot(true);
    bool fired = false;
    QObject::connect(&t, &clk::Timer::timeout, [&] { fired = true; });
    // No manual scope exists here, so real time has to pass while waitUntil waits for the flag.
    t.start(5);
    EXPECT_TRUE(krtest::waitUntil([&] { return fired; })) << "the 5 ms timer never fired";
}

}  // namespace

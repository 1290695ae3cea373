#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "LaunchedApp.h"
#include "ShiftDay.h"
#include "Walker.h"

#include <gtest/gtest.h>

namespace {

// The app left running for a whole day: what it holds after the first hour it holds after the
// twelfth.
class ShiftTest : public krtest::DevServiceTest {
protected:
    void SetUp() override {
        DevServiceTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        app.prepare();
        // A day on the manual clock on one connection, with few real seconds in it.
        service->setHeartbeat(3600, 25);
    }
    void TearDown() override { app.tearDown(*service); }

    clk::ManualClockScope clock;
    console::Capture quiet;
    krtest::LaunchedApp app;
    krtest::Walker walker{[this] { return app.window(); }, [this] { app.awaitAnswers(*service); }};
    krtest::ShiftDay day{*service, app, walker};
};

std::string differences(const QMap<QString, qint64>& first, const QMap<QString, qint64>& last) {
    std::string text;
    QStringList names = first.keys() + last.keys();
    names.removeDuplicates();
    for (const QString& name : names) {
        if (first.value(name, -1) != last.value(name, -1)) {
            text += QStringLiteral("\n  %1: %2 -> %3")
                        .arg(name)
                        .arg(first.value(name, -1))
                        .arg(last.value(name, -1))
                        .toStdString();
        }
    }
    return text;
}

TEST_F(ShiftTest, TwelveHoursLeaveTheAppAsTheFirstHourDid) {
    ASSERT_TRUE(day.begin()) << day.failure().toStdString();
    ASSERT_TRUE(day.hour(0)) << day.failure().toStdString();
    const QMap<QString, qint64> first = day.figures();
    const int positionsFirstHour = day.received(3034);
    for (int hour = 1; hour < 12; ++hour) {
        ASSERT_TRUE(day.hour(hour)) << "hour " << hour + 1 << ": " << day.failure().toStdString();
    }
    const QMap<QString, qint64> last = day.figures();
    // The figures by name, not the maps' bare values: what grew and from what. Each is exact:
    // one object or socket left behind once in the whole day shows.
    EXPECT_TRUE(first == last) << "what changed from hour 1 to hour 12:"
                               << differences(first, last);
    EXPECT_EQ(last.value("sockets devservice holds"), 1);
    // Fixes come for 10 s of each minute (the location service rests for the other 50) and a
    // position goes out at the next 10-s upload when the courier has moved.
    EXPECT_GE(positionsFirstHour, 55) << "a position every minute";
    // Home lies under the grab list most of the day, the grab list under the wallet, the
    // dispatch hub and the scanners a few times, and the app goes to the background and back
    // every other hour: nothing of any screen may tick for a screen nobody sees.
    const QMap<QString, int> unseen = day.timersFiredUnseen();
    std::string fired;
    for (auto [owner, count] : unseen.asKeyValueRange()) {
        fired += QStringLiteral("\n  %1: %2").arg(owner).arg(count).toStdString();
    }
    EXPECT_TRUE(unseen.isEmpty()) << "timers that fired for a screen out of sight:" << fired;
}

}  // namespace

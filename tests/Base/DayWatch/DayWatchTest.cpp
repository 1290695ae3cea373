#include "Base/KRDayWatch.h"
#include "Clock/ManualClock.h"
#include "TestSupport.h"
#include "UI/Views/View.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <functional>

namespace daywatchtest {

// The watch on a view of a shown window from ten minutes before midnight on 2 March: how often
// it tells of a new day as time passes the view by. The roads differ only in their timing.
TEST(DayWatchTest, TellsOfEachNewDayTheViewIsShownOn) {
    struct Case {
        const char* name;
        std::function<void(clk::ManualClock&, ui::View*)> road;
        int turns;
    };
    const Case cases[] = {
        {"a millisecond short of midnight",
         [](clk::ManualClock& clock, ui::View*) {
             clock.advanceTo(krtest::marchMs(2, 23, 59, 59) + 999);
         },
         0},
        {"midnight itself",
         [](clk::ManualClock& clock, ui::View*) { clock.advanceTo(krtest::marchMs(3, 0, 0)); }, 1},
        {"two midnights on screen",
         [](clk::ManualClock& clock, ui::View*) { clock.advanceTo(krtest::marchMs(4, 0, 0)); }, 2},
        {"hidden across midnight, shown after it",
         [](clk::ManualClock& clock, ui::View* view) {
             view->setHidden(true);
             clock.advanceTo(krtest::marchMs(3, 8, 0));
             view->setHidden(false);
         },
         1},
        {"hidden and shown again on the same day",
         [](clk::ManualClock& clock, ui::View* view) {
             view->setHidden(true);
             clock.advanceTo(krtest::marchMs(2, 23, 55));
             view->setHidden(false);
         },
         0},
        // The phone's clock set back while the view was hidden: another day, and its own
        // midnight is the next one.
        {"set back a day while hidden, then that day's midnight",
         [](clk::ManualClock& clock, ui::View* view) {
             view->setHidden(true);
             clock.setNowMs(krtest::marchMs(1, 23, 50));
             view->setHidden(false);
             clock.advanceTo(krtest::marchMs(2, 0, 0));
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clk::ManualClockScope clock(krtest::marchMs(2, 23, 50));
        ui::Window window;
        window.makeKeyAndVisible();
        auto* view = new ui::View(QRectF(0, 0, 100, 100));
        window.addSubview(view);
        auto* watch = new KRDayWatch(view);
        int turns = 0;
        QObject::connect(watch, &KRDayWatch::turned, [&turns] { ++turns; });
        c.road(clock.clock(), view);
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(KRDayWatch::stamp(watch->day()), KRDayWatch::stamp(KRDayWatch::today()));
    }
}

// The date kept beside a cache reads back as itself; anything else as no date.
TEST(DayWatchTest, AStampReadsBackAndAnythingElseIsNoDate) {
    EXPECT_EQ(KRDayWatch::stamp(QDate(2026, 3, 2)), "2026-03-02");
    EXPECT_EQ(KRDayWatch::dateOfStamp(QJsonValue("2026-03-02")), QDate(2026, 3, 2));
    for (const QJsonValue& other :
         {QJsonValue(), QJsonValue(QJsonValue::Undefined), QJsonValue(""), QJsonValue("2026-02-30"),
          QJsonValue(20260302), QJsonValue("02/03/2026")}) {
        EXPECT_FALSE(KRDayWatch::dateOfStamp(other).isValid())
            << other.toVariant().toString().toStdString();
    }
}

}  // namespace daywatchtest

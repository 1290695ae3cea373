/*
 * Checks a loading view that attaches itself to the key window as it is constructed, so each test
 * makes its window key first and never adds the view by hand. A manual clock drives the wheel, so
 * the frame on show can be read at exact milliseconds. Layout, the frame cycle and a changed clock
 * reading are covered.
 */
#include "Base/Views/KRLoadingView.h"
#include "Clock/ManualClock.h"
#include "ClockSetting.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadingViewTest, CoversTheKeyWindowWithACard) {
    clk::ManualClockScope clock;
    ui::Window window;
    window.makeKeyAndVisible();
    auto* loading = new KRLoadingView();
    EXPECT_EQ(loading->superview(), &window);
    EXPECT_EQ(loading->frame(), QRectF(0, 0, 375, 667));
    EXPECT_EQ(loading->backdrop()->frame(), QRectF(0, 0, 375, 667));
    EXPECT_EQ(loading->backdrop()->alpha(), 0.3);
    // Centred in 375 by 667: (375 - 150) / 2 = 112.5 at the sides, and a height of 133.4 leaves
    // 266.8 above and below.
    EXPECT_EQ(loading->imageView()->frame(), QRectF(112.5, 266.8, 150, 133.4));
    EXPECT_EQ(loading->label()->superview(), loading->imageView());
    EXPECT_EQ(loading->label()->frame(), QRectF(0, 108.4, 150, 15));
    EXPECT_EQ(loading->label()->text(), QStringLiteral("努力加载中..."));
    for (const ui::Image& frame : loading->imageView()->animationImages()) {
        EXPECT_FALSE(frame.isPlaceholder()) << frame.name().toStdString();
    }
}

TEST(LoadingViewTest, CyclesSixteenFramesEveryPointSixFiveSeconds) {
    struct Case {
        qint64 atMs;  // since the view was made
        int frame;    // 1 to 16
    };
    // One frame lasts 650 / 16 = 40.625 ms.
    const Case cases[] = {
        {0, 1},   {40, 1},  {41, 2},   {325, 9},   {609, 15},  {610, 16},  {649, 16},
        {650, 1}, {691, 2}, {1300, 1}, {1949, 16}, {65000, 1}, {65041, 2},
    };
    clk::ManualClockScope clock;
    ui::Window window;
    window.makeKeyAndVisible();
    auto* loading = new KRLoadingView();
    qint64 now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atMs);
        // The clock is moved by steps, so the cases must stay in ascending order. At 40 ms the
        // first frame still shows, 41 ms is past 40.625 and gives the second.
        clock->advance(c.atMs - now);
        now = c.atMs;
        EXPECT_TRUE(loading->imageView()->isAnimating());
        EXPECT_EQ(loading->imageView()->shownImage().name(), KRLoadingView::frameName(c.frame));
    }
    EXPECT_EQ(KRLoadingView::frameName(16), QStringLiteral("loding-100016.png"));
}

// The phone's clock set back or forward while the wheel turns: its frames go on in their own
// time.
TEST(LoadingViewTest, FramesGoOnWhateverTheClockIsSetTo) {
    for (const krtest::ClockSetting& c : krtest::ClockSetting::all()) {
        SCOPED_TRACE(c.name);
        clk::ManualClockScope clock;
        ui::Window window;
        window.makeKeyAndVisible();
        auto* loading = new KRLoadingView();
        clock->advance(300);
        // Moves the reading only; 300 ms have still elapsed. The next 25 make 325, eight whole
        // frames, hence frame 9, and 325 more close the 650 ms cycle.
        clock->setNowMs(clock->nowMs() + c.stepMs);
        clock->advance(25);
        EXPECT_EQ(loading->imageView()->shownImage().name(), KRLoadingView::frameName(9));
        clock->advance(325);
        EXPECT_EQ(loading->imageView()->shownImage().name(), KRLoadingView::frameName(1));
    }
}

}  // namespace

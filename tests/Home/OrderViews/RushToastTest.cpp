#include "Clock/ManualClock.h"
#include "Home/OrderViews/KRRushSuccessView.h"
#include "UI/Views/LayerEffect.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <memory>

namespace rushtoasttest {

// The opacity the view is painted with now, while its alpha animates.
qreal painted(const ui::View* view) {
    const auto* effect = qobject_cast<const ui::LayerEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1;
}

class RushToastTest : public ::testing::Test {
protected:
    void SetUp() override { window->makeKeyAndVisible(); }
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
    }
    // Moves the clock to ms after the first show.
    void at(qint64 ms) {
        clock->advance(ms - now_);
        now_ = ms;
        krtest::flushDeletes();
    }

    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();

private:
    qint64 now_ = 0;
};

TEST_F(RushToastTest, InForAFractionShownSixteenTicksOutAndGoneBy1850Ms) {
    QPointer<KRRushSuccessView> toast = new KRRushSuccessView(QStringLiteral("抢单成功"));
    toast->show();
    ASSERT_EQ(toast->superview(), window.get());
    EXPECT_EQ(toast->titleText(), "抢单成功");
    EXPECT_EQ(toast->viewCurrent()->frame(), QRectF(127.5, 293.5, 120, 80));
    EXPECT_FALSE(toast->isShowing());

    at(100);
    EXPECT_GT(painted(toast), 0);
    EXPECT_LT(painted(toast), 1);
    at(150);
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(painted(toast), 1);
    // Sixteen ticks of 0.1 s counted from the first one after the fade-in: 0.2 s to 1.7 s.
    at(1699);
    EXPECT_EQ(painted(toast), 1);
    // The last tick at 1.7 s ends the count: the fade is under way by its first frame.
    at(1720);
    ASSERT_TRUE(toast);
    EXPECT_LT(painted(toast), 1) << "still fully shown after the sixteenth tick";
    at(1775);
    ASSERT_TRUE(toast);
    EXPECT_GT(painted(toast), 0);
    EXPECT_LT(painted(toast), 1);
    at(1850);
    EXPECT_FALSE(toast) << "faded out and off the window";
    EXPECT_TRUE(window->findChildren<KRRushSuccessView*>().isEmpty());
    EXPECT_EQ(clock->pendingTimers(), 0) << "its tick stopped";
}

TEST_F(RushToastTest, ShowWhileShowingChangesNothingAndTouchesPassThrough) {
    QPointer<KRRushSuccessView> toast = new KRRushSuccessView(QStringLiteral("抢单成功"));
    toast->show();
    at(1000);
    toast->show();
    EXPECT_TRUE(toast->isShowing());
    at(1850);
    EXPECT_FALSE(toast) << "the second show neither restarted nor stretched it";

    // Two quick grabs: two toasts, one over the other, each on its own clock.
    auto* first = new KRRushSuccessView(QStringLiteral("抢单成功"));
    first->show();
    at(2300);
    QPointer<KRRushSuccessView> second = new KRRushSuccessView(QStringLiteral("抢单成功"));
    second->show();
    EXPECT_EQ(window->findChildren<KRRushSuccessView*>().size(), 2);
    EXPECT_EQ(window->hitTest(window->bounds().center()), window.get())
        << "a tap goes to the screen under the toast";
    at(1850 + 1850);
    EXPECT_EQ(window->findChildren<KRRushSuccessView*>().size(), 1);
    at(2300 + 1850);
    EXPECT_FALSE(second);
}

}  // namespace rushtoasttest

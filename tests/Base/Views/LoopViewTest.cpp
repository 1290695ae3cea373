#include "Base/Views/KRLoopView.h"
#include "Clock/ManualClock.h"
#include "QtPrinters.h"
#include "UI/Text/Label.h"
#include "UI/Views/Animator.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr qreal kViewWidth = 300;

// A ticker of the given texts on a shown key window. Its font draws each Chinese character
// one em, 15 px, wide: a text of n characters takes (15 n + 300) / speed seconds to cross.
struct Ticker {
    explicit Ticker(const QStringList& texts, float speed, qint32 direction) {
        window.makeKeyAndVisible();
        view = new KRLoopView(QRectF(0, 100, kViewWidth, 20));
        window.addSubview(view);
        view->setTickerArrs(texts);
        view->setSpeed(speed);
        view->setDirection(direction);
    }
    // Where the label is on screen, in the ticker's points.
    qreal shownX() const { return view->label()->shownFrame().x(); }

    clk::ManualClockScope clock;
    ui::Window window;
    KRLoopView* view;
};

TEST(LoopViewTest, RunsEachTextAcrossAtItsSpeedOrStandsStill) {
    struct Case {
        const char* name;
        qint32 direction;
        float speed;
        qint64 crossing;  // ms the first text takes to cross; 0 when it stands still
        bool fromLeft;    // enters at the left edge, leaves at the right
    };
    const Case cases[] = {
        {"left to right", 0, 100, 3900, true},
        {"right to left", 1, 100, 3900, false},
        {"fast", 0, 400, 975, true},
        {"unknown direction", 2, 100, 0, false},
        {"negative direction", -1, 100, 0, false},
        {"no speed", 0, 0, 0, false},
        {"negative speed", 1, -50, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 90 and 45 px wide.
        Ticker t({QStringLiteral("今日派件提醒"), QStringLiteral("第二条")}, c.speed, c.direction);
        t.view->start();
        EXPECT_TRUE(t.view->isRunning());
        if (c.crossing == 0) {
            EXPECT_EQ(ui::Animator::runningCount(), 0);
            t.clock->advance(60000);
            EXPECT_EQ(t.view->currentIndex(), 0);
            continue;
        }
        const qreal w = 90;
        const qreal from = c.fromLeft ? -w : kViewWidth;
        const qreal to = c.fromLeft ? kViewWidth : -w;
        const qint64 crossing = c.crossing;
        EXPECT_EQ(t.view->label()->text(), QStringLiteral("今日派件提醒"));
        EXPECT_NEAR(t.view->label()->width(), w, 1);
        EXPECT_NEAR(t.shownX(), from, 1);
        // The label is drawn at the last animation step, up to one frame (16 ms) behind.
        const qreal slack = c.speed * 0.016 + 1;
        t.clock->advance(crossing / 4);
        EXPECT_NEAR(t.shownX(), from + (to - from) / 4, slack);  // linear, not eased
        t.clock->advance(crossing / 2);
        EXPECT_NEAR(t.shownX(), from + (to - from) * 3 / 4, slack);
        EXPECT_EQ(t.view->currentIndex(), 0);
        t.clock->advance(crossing - crossing / 4 - crossing / 2);
        EXPECT_EQ(t.view->currentIndex(), 1);
        EXPECT_EQ(t.view->label()->text(), QStringLiteral("第二条"));
        EXPECT_NEAR(t.shownX(), c.fromLeft ? -45 : kViewWidth, 1);
    }
}

TEST(LoopViewTest, ComesBackToTheFirstTextAfterTheLastWithoutEnd) {
    const QStringList texts = {QStringLiteral("一"), QStringLiteral("一二"),
                               QStringLiteral("一二三")};
    const qint64 crossing[] = {1575, 1650, 1725};
    Ticker t(texts, 200, 1);
    t.view->start();
    const int expected[] = {1, 2, 0, 1, 2, 0, 1};
    int running = 0;
    for (int step = 0; step < 7; ++step) {
        t.clock->advance(crossing[running]);
        running = expected[step];
        EXPECT_EQ(t.view->currentIndex(), running) << "after move " << step;
        EXPECT_EQ(t.view->label()->text(), texts[running]);
    }
    // A fresh start goes back to the first text, and the move it cut short does not carry
    // the ticker on twice.
    t.clock->advance(crossing[running] / 2);
    t.view->start();
    t.clock->advance(crossing[0]);
    EXPECT_EQ(t.view->currentIndex(), 1);
    t.clock->advance(crossing[1] - 5);
    EXPECT_EQ(t.view->currentIndex(), 1);
}

TEST(LoopViewTest, PauseHoldsTheTextAndResumeFinishesTheMoveLater) {
    struct Case {
        const char* name;
        qint64 pausedMs;   // time spent paused, half way through the first move
        bool pauseTwice;   // a second pause while paused changes nothing
        bool resumeTwice;  // a second resume while running changes nothing
    };
    const Case cases[] = {
        {"short pause", 700, false, false},
        {"long pause", 30000, false, false},
        {"repeated calls", 5000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticker t({QStringLiteral("停派通知"), "next"}, 100, 0);  // 60 px wide
        t.view->start();
        const qint64 crossing = 3600;
        t.clock->advance(crossing / 2);
        t.view->pause();
        const qreal held = t.shownX();
        EXPECT_FALSE(t.view->isRunning());
        t.clock->advance(c.pausedMs / 2);
        if (c.pauseTwice) {
            t.view->pause();
        }
        t.clock->advance(c.pausedMs - c.pausedMs / 2);
        EXPECT_EQ(t.shownX(), held);
        EXPECT_EQ(t.view->currentIndex(), 0);

        t.view->resume();
        EXPECT_TRUE(t.view->isRunning());
        t.clock->advance(16);
        EXPECT_NEAR(t.shownX(), held + 1.6, 1.5);  // goes on from where it stood
        if (c.resumeTwice) {
            t.view->resume();
        }
        t.clock->advance(crossing - crossing / 2 - 16 - 20);
        EXPECT_EQ(t.view->currentIndex(), 0);
        t.clock->advance(40);
        EXPECT_EQ(t.view->currentIndex(), 1);
    }
}

TEST(LoopViewTest, PauseFreezesOnlyTheTickersOwnMoves) {
    Ticker t({"text"}, 100, 0);
    auto* other = new ui::View(QRectF(0, 0, 10, 10));
    t.window.addSubview(other);
    t.view->start();
    ui::View::animate(
        1.0, [other] { other->setFrame(QRectF(100, 0, 10, 10)); }, {}, ui::AnimationCurve::Linear);
    t.view->pause();
    t.clock->advance(500);
    EXPECT_NEAR(other->pos().x(), 50, 1);
    t.clock->advance(600);
    EXPECT_EQ(other->pos().x(), 100);
}

TEST(LoopViewTest, ADestroyedTickerStopsAndIsNotCalledBack) {
    struct Case {
        const char* name;
        bool paused;
    };
    for (const Case c : {Case{"running", false}, Case{"paused", true}}) {
        SCOPED_TRACE(c.name);
        auto t = std::make_unique<Ticker>(QStringList{"one", "two"}, 100, 0);
        t->view->start();
        t->clock->advance(200);
        if (c.paused) {
            t->view->pause();
        }
        delete t->view;
        EXPECT_EQ(ui::Animator::runningCount(), 0);
        t->clock->advance(60000);
        EXPECT_EQ(ui::Animator::runningCount(), 0);
    }
}

TEST(LoopViewTest, SpansTheScreenAfterTheInterfaceTurns) {
    struct Case {
        ui::Orientation orientation;
        qreal width;
    };
    const Case cases[] = {
        {ui::OrientationLandscapeLeft, 667},
        {ui::OrientationLandscapeRight, 667},
        {ui::OrientationPortrait, 375},
    };
    Ticker t({"text"}, 100, 0);
    for (const Case& c : cases) {  // each a turn from the one before
        SCOPED_TRACE(c.width);
        t.view->setFrame(QRectF(30, 100, 200, 20));
        t.window.setInterfaceOrientation(c.orientation);
        EXPECT_EQ(t.view->frame(), QRectF(0, 100, c.width, 20));
    }
}

}  // namespace

/*
 * Drags a UIButtonLeftTop across a window with simulated touches and checks who moves it. With
 * dragging on, the button follows the finger unless a living delegate answers that it takes the
 * moves over. Each case builds its own clock, window, button and delegate, so nothing carries
 * over.
 */
#include "Base/Views/UIButtonLeftTop.h"
#include "Base/Views/UIButtonRightBottom.h"
#include "Clock/ManualClock.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class Follower : public QObject, public UIButtonDragDelegate {
public:
    explicit Follower(bool takesOver) : takesOver_(takesOver) {}
    void touchesBeganView(ui::View*, const QPointF& point) override { began.append(point); }
    // The answer decides who moves the button: true leaves it where it is, false lets it follow
    // the finger.
    bool touchesMovedView(ui::View*, const QPointF& offset) override {
        moved.append(offset);
        return takesOver_;
    }
    QList<QPointF> began;
    QList<QPointF> moved;

private:
    bool takesOver_;
};

TEST(DraggableButtonTest, FollowsTheFingerOrLeavesItToTheDelegate) {
    enum class Delegate { None, Watches, TakesOver, Gone };
    struct Case {
        const char* name;
        bool dragEnable;
        Delegate delegate;
        QPointF origin;  // after dragging from (110, 110) to (140, 90) in window points
        int moveReports;
    };
    // The finger travels from (110, 110) to (140, 90), that is by (30, -20), so a button that
    // follows goes from (100, 100) to (130, 80).
    const Case cases[] = {
        {"drag off stays", false, Delegate::Watches, {100, 100}, 0},
        {"no delegate follows", true, Delegate::None, {130, 80}, 0},
        {"watching delegate, button follows", true, Delegate::Watches, {130, 80}, 3},
        {"delegate takes the moves", true, Delegate::TakesOver, {100, 100}, 3},
        {"destroyed delegate is not called", true, Delegate::Gone, {130, 80}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clk::ManualClockScope clock;
        ui::Window window;
        window.makeKeyAndVisible();
        auto* button = new UIButtonLeftTop(QRectF(100, 100, 40, 40));
        window.addSubview(button);
        button->setDragEnable(c.dragEnable);
        auto follower = std::make_unique<Follower>(c.delegate == Delegate::TakesOver);
        if (c.delegate != Delegate::None) {
            button->setDelegate(follower.get());
        }
        // Destroys the delegate after the button has been given it, so the button must notice that
        // it is gone.
        if (c.delegate == Delegate::Gone) {
            follower.reset();
        }

        krtest::Touch touch(&window, QPointF(110, 110));
        touch.moveTo(QPointF(120, 100));
        touch.moveTo(QPointF(130, 95));
        touch.moveTo(QPointF(140, 90));
        touch.up();
        EXPECT_EQ(button->frame().topLeft(), c.origin);
        if (follower) {
            EXPECT_EQ(follower->moved.size(), c.moveReports);
            if (c.dragEnable && c.delegate != Delegate::None) {
                ASSERT_EQ(follower->began.size(), 1);
                // The start point is in the button's own coordinates: 110 - 100 = 10 on both axes.
                EXPECT_EQ(follower->began[0], QPointF(10, 10));
            }
            if (c.delegate == Delegate::TakesOver) {
                // The button stayed, so each offset is from where the touch began.
                EXPECT_EQ(follower->moved.last(), QPointF(30, -20));
            }
        }
    }
}

}  // namespace

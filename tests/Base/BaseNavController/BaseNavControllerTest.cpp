/*
 * Drives a BaseNavController in a ui::Window with simulated drags and checks which gestures pop
 * the stack and which leave it alone. The fixture hands the controller to the window and keeps its
 * edge recognizer at hand. Slides finish only when the manual clock is advanced, so animated steps
 * are followed by an advance before the stack is read. Later tests switch on the whole-screen
 * pan-back and check that it follows the screen on top and gives way to one that asks before
 * leaving.
 */
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"

#include "Clock/ManualClock.h"
#include "UI/Gestures/PanGestureRecognizer.h"
#include "UI/Gestures/ScreenEdgePanGestureRecognizer.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <memory>

namespace {

// Counts the did-show calls the stack makes to its own delegate answer.
class CountingNav : public BaseNavController {
public:
    using BaseNavController::BaseNavController;
    int didShow = 0;
    void navigationControllerDidShow(ui::NavigationController* nav, ui::ViewController* vc,
                                     bool animated) override {
        ++didShow;
        // The base handling must still run, since the tests check its effects as well as the
        // count.
        BaseNavController::navigationControllerDidShow(nav, vc, animated);
    }
};

class BaseNavControllerTest : public ::testing::Test {
protected:
    // Declared first so that it exists before the window is built and outlives it; members are
    // destroyed in reverse order.
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    BaseViewController* root = new BaseViewController;
    CountingNav* nav = new CountingNav(root);
    ui::ScreenEdgePanGestureRecognizer* edge = nullptr;

    void SetUp() override {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        edge = nav->interactivePopGestureRecognizer();
    }
    void TearDown() override {
        window.reset();
        // Runs the deletions still pending after the window is gone, so none spill into the next
        // test.
        krtest::flushDeletes();
    }
    void swipeBack() {
        // Starts 4 points from the left edge to reach the edge recognizer. The advance then lets a
        // pop, or the slide back, run to its end.
        krtest::drag(window.get(), QPointF(4, 400), QPointF(300, 400), 10, 40);
        clock->advance(400);
    }
};

TEST_F(BaseNavControllerTest, EdgeSwipeIsOnAboveTheRootAndOffOnIt) {
    // Loaded with it on; the root's appearance turned it off again.
    EXPECT_FALSE(edge->isEnabled());
    // The root's own appearance counts as the first show; the push and the swipe below make it 2
    // and 3.
    EXPECT_EQ(nav->didShow, 1);
    swipeBack();
    EXPECT_EQ(nav->viewControllers().size(), 1);

    nav->pushViewController(new BaseViewController, true);
    EXPECT_FALSE(edge->isEnabled());  // off while the push slides in
    clock->advance(350);
    EXPECT_EQ(nav->didShow, 2);
    EXPECT_TRUE(edge->isEnabled());
    EXPECT_EQ(edge->delegate(), nullptr);  // cleared on the root, and nothing set it again

    swipeBack();
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_EQ(nav->didShow, 3);
    EXPECT_FALSE(edge->isEnabled());

    // Without animation the recognizer's state is right at once, so the clock is not advanced
    // here.
    nav->pushViewController(new BaseViewController, false);
    nav->pushViewController(new BaseViewController, false);
    EXPECT_TRUE(edge->isEnabled());
    nav->popToRootViewController(false);
    EXPECT_FALSE(edge->isEnabled());
}

TEST_F(BaseNavControllerTest, ListAtItsLeftEdgeStillLetsTheSwipeBegin) {
    auto* screen = new BaseViewController;
    nav->pushViewController(screen, false);
    edge->setDelegate(nav);  // as a screen that wants list swipes would
    auto* list = new ui::ScrollView(QRectF(0, 64, 375, 603));
    list->setContentSize(QSizeF(375 * 3, 603));
    screen->view()->addSubview(list);

    struct Case {
        qreal offsetX;
        int stackAfter;
    };
    // At offset 120 there is content to the left, so the drag goes to the list and both screens
    // stay. At 0 the list cannot scroll that way and the swipe pops. The popping case must come
    // last, because it takes the list's screen off the stack.
    const Case cases[] = {{120, 2}, {0, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offsetX);
        list->setContentOffset(QPointF(k.offsetX, 0));
        swipeBack();
        EXPECT_EQ(nav->viewControllers().size(), k.stackAfter);
    }
}

TEST_F(BaseNavControllerTest, InterfaceStaysInPortrait) {
    struct Case {
        bool base;
        ui::Orientation afterLandscape;
    };
    // The plain controller is the control case: it turns to landscape under the same call, which
    // shows that the base class is what holds portrait.
    const Case cases[] = {{true, ui::OrientationPortrait}, {false, ui::OrientationLandscapeLeft}};
    for (const Case& k : cases) {
        ui::Window w;
        w.setRootViewController(k.base ? new BaseNavController(new BaseViewController)
                                       : new ui::NavigationController(new ui::ViewController));
        w.makeKeyAndVisible();
        w.deviceOrientationDidChange(ui::OrientationLandscapeLeft);
        EXPECT_EQ(w.interfaceOrientation(), k.afterLandscape);
        EXPECT_EQ(w.frame().width() > w.frame().height(), !k.base);
    }
    window->makeKeyAndVisible();
    EXPECT_EQ(nav->preferredInterfaceOrientationForPresentation(), ui::OrientationPortrait);
}

TEST_F(BaseNavControllerTest, EveryScreenTurnsThePanBackOffAndItStaysOff) {
    nav->pushViewController(new BaseViewController, false);
    EXPECT_FALSE(nav->enableBackGesture());
    ui::PanGestureRecognizer* pan = nav->panGestureRecognizer();
    EXPECT_FALSE(nav->view()->gestureRecognizers().contains(pan));

    // Turned on, a slow drag of the whole screen past 80 points pops it; a short one does not.
    nav->setEnableBackGesture(true);
    EXPECT_TRUE(nav->view()->gestureRecognizers().contains(pan));
    ui::View* top = nav->topViewController()->view();
    // Moves 60 points, under the limit of 80, so the screen slides back to x 0. The next drag
    // moves 100 and pops.
    krtest::drag(window.get(), QPointF(100, 300), QPointF(160, 300), 10, 40);
    clock->advance(400);
    EXPECT_EQ(nav->viewControllers().size(), 2);
    EXPECT_EQ(top->frame().x(), 0);
    krtest::drag(window.get(), QPointF(100, 300), QPointF(200, 300), 10, 40);
    clock->advance(400);
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_EQ(root->view()->frame(), window->bounds());
}

// A screen that wants the pan-back for itself alone.
class DraggableScreen : public BaseViewController {
protected:
    // Asked for once at load, yet the test below expects it to work again after another screen has
    // come and gone.
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        enableBackGesture();
    }
};

TEST_F(BaseNavControllerTest, PanBackFollowsTheScreenOnTop) {
    auto* under = new BaseViewController;
    nav->pushViewController(under, false);
    // A QPointer turns null when its object is destroyed, which is how the test sees that the
    // popped screen is really gone. That needs the flush in slowDrag.
    QPointer<ui::ViewController> draggable = new DraggableScreen;
    nav->pushViewController(draggable, false);
    auto slowDrag = [&] {
        krtest::drag(window.get(), QPointF(100, 300), QPointF(220, 300), 10, 40);
        clock->advance(400);
        krtest::flushDeletes();
    };

    // A screen pushed over the one that wants it, and gone again.
    nav->pushViewController(new BaseViewController, false);
    slowDrag();
    EXPECT_EQ(nav->viewControllers().size(), 4) << "the screen over it stays";
    nav->popViewController(false);
    clock->advance(400);
    ASSERT_EQ(nav->topViewController(), draggable);
    slowDrag();
    EXPECT_FALSE(draggable) << "back on top, it goes by the drag";
    ASSERT_EQ(nav->topViewController(), under);
    slowDrag();
    EXPECT_EQ(nav->topViewController(), under) << "the screen it left stays";
    EXPECT_FALSE(nav->enableBackGesture());
}

// A screen that asks before it is left goes by neither gesture: both would take it away
// without its question.
TEST_F(BaseNavControllerTest, NeitherGestureTakesAwayAScreenThatAsksBeforeLeaving) {
    class AskingDraggable : public DraggableScreen {
    public:
        bool asks = true;
        bool asksBeforeLeaving() const override { return asks; }
    };
    auto* asking = new AskingDraggable;
    nav->pushViewController(asking, false);
    clock->advance(400);
    swipeBack();
    krtest::drag(window.get(), QPointF(100, 300), QPointF(220, 300), 10, 40);
    clock->advance(400);
    ASSERT_EQ(nav->topViewController(), asking);
    EXPECT_EQ(asking->view()->frame(), window->bounds());

    // Changed with the screen already on the stack, so the answer has to be read when the drag
    // happens, not remembered from the push.
    asking->asks = false;
    krtest::drag(window.get(), QPointF(100, 300), QPointF(220, 300), 10, 40);
    clock->advance(400);
    EXPECT_EQ(nav->topViewController(), root);
}

}  // namespace

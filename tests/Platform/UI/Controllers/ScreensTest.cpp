#include "Application/Application.h"
#include "Clock/ManualClock.h"
#include "Clock/Timer.h"
#include "ClockSetting.h"
#include "QtPrinters.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/ScreenEdgePanGestureRecognizer.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/PrimarySelection.h"
#include "UI/Text/TextField.h"
#include "UI/Views/View.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStringList>
#include <QWheelEvent>
#include <functional>
#include <memory>

namespace screenstest {

// A screen that writes each lifecycle call into a shared log.
class Recorder : public ui::ViewController {
public:
    Recorder(QString name, QStringList* log) : name_(std::move(name)), log_(log) {}
    // A change the screen hears, logged when it shows.
    void hear(const QString& change) {
        showWhenInView([this, change] { *log_ << name_ + ":shows " + change; });
    }

protected:
    void viewDidLoad() override { *log_ << name_ + ":load"; }
    void viewWillAppear(bool) override { *log_ << name_ + ":willAppear"; }
    void viewDidAppear(bool) override { *log_ << name_ + ":didAppear"; }
    void viewWillDisappear(bool) override { *log_ << name_ + ":willDisappear"; }
    void viewDidDisappear(bool) override { *log_ << name_ + ":didDisappear"; }

private:
    QString name_;
    QStringList* log_;
};

class ScreensTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    QStringList log;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    Recorder* a = new Recorder("A", &log);
    ui::NavigationController* nav = new ui::NavigationController(a);

    void SetUp() override {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        log.clear();
    }
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
    }
};

TEST_F(ScreensTest, LifecycleOrderAcrossPushPresentDismissAndPop) {
    Recorder* b = new Recorder("B", &log);
    Recorder* c = new Recorder("C", &log);
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList beforeEnd;  // logged when the call returns
        QStringList atEnd;      // logged once the 0.35 s transition is over
    };
    const Step steps[] = {
        {"push",
         [&] { nav->pushViewController(b, true); },
         {"B:load", "A:willDisappear", "B:willAppear"},
         {"A:didDisappear", "B:didAppear"}},
        {"present",
         [&] { b->presentViewController(c, true); },
         {"C:load", "B:willDisappear", "C:willAppear"},
         {"B:didDisappear", "C:didAppear"}},
        {"dismiss",
         [&] { c->dismissViewController(true); },
         {"C:willDisappear", "B:willAppear"},
         {"C:didDisappear", "B:didAppear"}},
        {"pop",
         [&] { nav->popViewController(true); },
         {"B:willDisappear", "A:willAppear"},
         {"B:didDisappear", "A:didAppear"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.clear();
        step.act();
        EXPECT_EQ(log, step.beforeEnd);
        clock->advance(349);
        EXPECT_EQ(log, step.beforeEnd);
        clock->advance(1);
        EXPECT_EQ(log, step.beforeEnd + step.atEnd);
    }
    EXPECT_EQ(nav->viewControllers(), QList<ui::ViewController*>{a});
}

TEST_F(ScreensTest, PresentationIsAnsweredByTheWholeStackAndDismissedScreensGo) {
    auto* b = new Recorder("B", &log);
    nav->pushViewController(b, false);
    auto* loginRoot = new Recorder("L", &log);
    auto* presented = new ui::NavigationController(loginRoot);
    QPointer<ui::ViewController> guard(presented);

    b->presentViewController(presented, false);
    EXPECT_EQ(nav->presentedViewController(), presented);
    EXPECT_EQ(b->presentedViewController(), presented);
    EXPECT_EQ(presented->presentingViewController(), nav);
    EXPECT_TRUE(loginRoot->view()->isVisible());

    // Something put on the window itself stays above every screen, presented ones too.
    auto* overlay = new ui::View(QRectF(0, 0, 50, 50));
    window->addSubview(overlay);
    b->presentViewController(new Recorder("X", &log), false);  // one at a time: dropped
    EXPECT_EQ(window->subviews().last(), overlay);

    loginRoot->dismissViewController(false);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    krtest::flushDeletes();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ScreensTest, EdgeSwipePopsOnlyAboveTheRootAndOnlyWhenDraggedFarEnough) {
    const QPointF edge(5, 300);
    krtest::drag(window.get(), edge, QPointF(300, 300));
    clock->advance(400);
    ASSERT_EQ(nav->viewControllers().size(), 1);

    nav->pushViewController(new Recorder("B", &log), false);
    struct Case {
        const char* what;
        QPointF from, to;
        int steps, stepMs;
        int stackAfter;
    };
    const Case cases[] = {
        {"slow short drag returns", edge, QPointF(100, 300), 10, 50, 2},
        {"drag from mid-screen is no edge swipe", QPointF(150, 300), QPointF(370, 300), 10, 50, 2},
        {"slow drag past half pops", edge, QPointF(250, 300), 10, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        krtest::drag(window.get(), c.from, c.to, c.steps, c.stepMs);
        clock->advance(400);
        EXPECT_EQ(nav->viewControllers().size(), c.stackAfter);
        EXPECT_FALSE(nav->isTransitioning());
    }
    EXPECT_EQ(nav->topViewController()->view()->frame(), window->bounds());
}

// A screen that would ask before it is left (it holds what the user entered) is never taken
// away by the edge swipe, which asks nothing: the swipe does not begin, held or flicked, and the
// screen hears nothing of it. Once it no longer asks, the swipe takes it as any other.
TEST_F(ScreensTest, EdgeSwipeNeverBeginsOverAScreenThatAsksBeforeLeaving) {
    class Asking : public Recorder {
    public:
        using Recorder::Recorder;
        bool asks = true;
        bool asksBeforeLeaving() const override { return asks; }
    };
    auto* b = new Asking("B", &log);
    nav->pushViewController(b, false);
    log.clear();
    const QPointF edge(5, 300);
    for (int stepMs : {16, 50}) {
        bool began = false;
        krtest::drag(window.get(), edge, QPointF(300, 300), 10, stepMs,
                     [&] { began = began || nav->isTransitioning(); });
        clock->advance(400);
        EXPECT_FALSE(began) << stepMs;
        EXPECT_EQ(nav->topViewController(), b) << stepMs;
        EXPECT_EQ(b->view()->frame(), window->bounds()) << stepMs;
    }
    EXPECT_EQ(log, QStringList());

    b->asks = false;
    krtest::drag(window.get(), edge, QPointF(300, 300), 10, 16);
    clock->advance(400);
    EXPECT_EQ(nav->viewControllers(), QList<ui::ViewController*>{a});
}

// A swipe back ends cleanly whatever the stack does under it, under the finger or in the slide
// after it lets go: the screen it uncovers taken off from under (an answer taking its own screen
// back from under one pushed over it), a screen pushed, the screen dragged popped. Once it is
// over, the stack shows its top screen alone and in place, takes touches again, and each screen
// has been told of its appearance in pairs, the top one last told it appeared.
TEST_F(ScreensTest, ASwipeBackEndsCleanlyWhateverTheStackDoesUnderIt) {
    enum class When { UnderTheFinger, InTheSlide };
    struct Case {
        const char* what;
        When when;
        qreal letGoAt;  // past the middle the swipe pops; short of it, it turns back
        // With B under the dragged C on A's stack; D is at hand to be pushed.
        std::function<void(ui::ViewController* b, ui::ViewController* d)> act;
        QStringList stackAfter;
    };
    auto takeOff = [](ui::ViewController* b, ui::ViewController*) {
        b->removeFromParentViewController();
        b->deleteLater();
    };
    auto pushD = [&](ui::ViewController*, ui::ViewController* d) {
        nav->pushViewController(d, true);
    };
    auto pop = [&](ui::ViewController*, ui::ViewController*) { nav->popViewController(true); };
    const Case cases[] = {
        {"uncovered screen taken off, let go past the middle",
         When::UnderTheFinger,
         250,
         takeOff,
         {"A"}},
        {"uncovered screen taken off, turned back", When::UnderTheFinger, 60, takeOff, {"A", "C"}},
        {"uncovered screen taken off in the slide that pops",
         When::InTheSlide,
         250,
         takeOff,
         {"A"}},
        {"uncovered screen taken off in the slide back", When::InTheSlide, 60, takeOff, {"A", "C"}},
        {"a push under the finger", When::UnderTheFinger, 250, pushD, {"A", "B", "C", "D"}},
        {"a push in the slide that pops", When::InTheSlide, 250, pushD, {"A", "B", "D"}},
        {"the dragged screen popped under the finger", When::UnderTheFinger, 250, pop, {"A", "B"}},
        {"the dragged screen popped in the slide back", When::InTheSlide, 60, pop, {"A", "B"}},
    };
    auto names = [&] {
        QStringList shown;
        for (ui::ViewController* screen : nav->viewControllers()) {
            shown << screen->title();
        }
        return shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nav->popToRootViewController(false);
        krtest::flushDeletes();
        a->setTitle("A");
        auto* b = new Recorder("B", &log);
        auto* cc = new Recorder("C", &log);
        auto* d = new Recorder("D", &log);
        b->setTitle("B");
        cc->setTitle("C");
        d->setTitle("D");
        nav->pushViewController(b, false);
        nav->pushViewController(cc, false);
        QPointer<Recorder> unpushed(d);
        log.clear();

        // Slowly, so that only where the finger lets go decides.
        krtest::Touch finger(window.get(), QPointF(5, 300));
        for (int i = 1; i <= 10; ++i) {
            clock->advance(50);
            finger.moveTo(QPointF(5 + 11.5 * i, 300));
        }
        ASSERT_TRUE(nav->isTransitioning()) << "the swipe did not begin";
        if (c.when == When::UnderTheFinger) {
            c.act(b, d);
            krtest::flushDeletes();  // the event loop runs while the finger stays down
        }
        const QPointF at(120, 300);
        for (int i = 1; i <= 10; ++i) {
            clock->advance(50);
            finger.moveTo(at + (QPointF(c.letGoAt, 300) - at) * (i / 10.0));
        }
        finger.up();
        if (c.when == When::InTheSlide) {
            clock->advance(20);
            ASSERT_TRUE(nav->isTransitioning()) << "the slide has ended already";
            c.act(b, d);
            krtest::flushDeletes();
        }
        clock->advance(1000);
        krtest::flushDeletes();

        EXPECT_EQ(names(), c.stackAfter);
        EXPECT_FALSE(nav->isTransitioning());
        EXPECT_FALSE(nav->view()->holdsTouches());
        ui::View* top = nav->topViewController()->view();
        EXPECT_EQ(nav->view()->subviews(), QList<ui::View*>{top}) << "other screens still shown";
        EXPECT_EQ(top->frame(), window->bounds()) << "the top screen is not in place";
        // Each will is answered by a did of the same kind, and every screen ends gone off but
        // the top one.
        for (const QString& name : {"A", "B", "C", "D"}) {
            SCOPED_TRACE(name.toStdString());
            QString pending, last;
            for (const QString& entry : log) {
                if (!entry.startsWith(name + ":") || entry.endsWith(":load")) {
                    continue;
                }
                const QString what = entry.mid(name.size() + 1);
                if (what.startsWith("will")) {
                    pending = what.mid(4);
                } else {
                    EXPECT_EQ(what.mid(3), pending) << "told " << what.toStdString();
                    pending.clear();
                    last = what;
                }
            }
            EXPECT_TRUE(pending.isEmpty()) << "left appearing or disappearing";
            if (name == c.stackAfter.last()) {
                EXPECT_EQ(last, "didAppear");
            } else {
                EXPECT_NE(last, "didAppear");
            }
        }
        if (unpushed && !nav->viewControllers().contains(unpushed.data())) {
            delete unpushed.data();
        }
    }
}

// While the stack slides, no touch reaches a screen in it, the one going nor the one coming,
// by a control or by a gesture; a touch begun before the slide goes no further once it has
// begun. Once the slide has ended, the screen on top takes touches again. A screen presented
// over the stack takes none while it slides up or down either.
TEST_F(ScreensTest, NothingInASlidingStackTakesATouch) {
    struct Screen {
        Recorder* screen;
        ui::Button* button;
        int taps = 0;
        int rowTaps = 0;
    };
    // A screen with a button near the top left, and a row below it that a gesture serves.
    auto make = [&](const QString& name) {
        auto* screen = new Recorder(name, &log);
        auto* shown = new Screen{screen, new ui::Button(QRectF(60, 100, 120, 44))};
        screen->view()->setBackgroundColor(Qt::white);
        shown->button->addAction(ui::ControlEvent::TouchUpInside, screen,
                                 [shown] { ++shown->taps; });
        screen->view()->addSubview(shown->button);
        auto* row = new ui::View(QRectF(0, 300, 375, 44));
        row->addGestureRecognizer(
            new ui::TapGestureRecognizer([shown](ui::GestureRecognizer*) { ++shown->rowTaps; }));
        screen->view()->addSubview(row);
        return std::unique_ptr<Screen>(shown);
    };
    const QPointF button(120, 122), row(120, 322);
    std::unique_ptr<Screen> first = make("B");
    std::unique_ptr<Screen> second = make("C");
    std::unique_ptr<Screen> presented = make("P");
    nav->pushViewController(first->screen, false);

    struct Step {
        const char* what;
        std::function<void()> act;
        int firstTaps, firstRows, secondTaps, secondRows;
        int presentedTaps = 0;
    };
    std::unique_ptr<krtest::Touch> held;
    const Step steps[] = {
        {"a tap on the screen shown", [&] { krtest::tap(window.get(), button); }, 1, 0, 0, 0},
        {"taps early and late in a push",
         [&] {
             nav->pushViewController(second->screen, true);
             clock->advance(30);
             krtest::tap(window.get(), button);
             krtest::tap(window.get(), row);
             clock->advance(250);
             krtest::tap(window.get(), button);
             krtest::tap(window.get(), row);
         },
         1, 0, 0, 0},
        {"a tap once the push has ended",
         [&] {
             clock->advance(400);
             krtest::tap(window.get(), row);
         },
         1, 0, 0, 1},
        {"a touch begun before a pop, let go during it",
         [&] {
             held = std::make_unique<krtest::Touch>(window.get(), button);
             nav->popViewController(true);
             clock->advance(100);
             held->up();
             held = std::make_unique<krtest::Touch>(window.get(), row);
             clock->advance(100);
             held->up();
         },
         1, 0, 0, 1},
        {"a tap once the pop has ended",
         [&] {
             clock->advance(400);
             krtest::tap(window.get(), button);
         },
         2, 0, 0, 1},
        {"taps on the screen under one sliding up, on that one, and once it is up",
         [&] {
             nav->presentViewController(presented->screen, true);
             clock->advance(30);
             krtest::tap(window.get(), button);
             krtest::tap(window.get(), row);
             clock->advance(170);
             krtest::tap(window.get(), krtest::shownCentreOf(presented->button));
             clock->advance(200);
             krtest::tap(window.get(), button);
         },
         2, 0, 0, 1, 1},
        {"taps on it while it slides down, and on the screen it uncovers",
         [&] {
             presented->screen->dismissViewController(true);
             clock->advance(100);
             krtest::tap(window.get(), krtest::shownCentreOf(presented->button));
             clock->advance(200);
             krtest::tap(window.get(), button);
             krtest::tap(window.get(), row);
             clock->advance(200);
         },
         2, 0, 0, 1, 1},
        {"a tap on the screen uncovered once the slide has ended",
         [&] { krtest::tap(window.get(), button); }, 3, 0, 0, 1, 1},
        {"a tap above a screen sliding up, after the push under it has ended",
         [&] {
             nav->pushViewController(second->screen, true);
             clock->advance(200);
             nav->presentViewController(presented->screen, true);
             clock->advance(200);
             krtest::tap(window.get(), button);
         },
         3, 0, 0, 1, 1},
        {"a tap once the screen slid up is taken down",
         [&] {
             clock->advance(400);
             presented->screen->dismissViewController(false);
             krtest::tap(window.get(), button);
         },
         3, 0, 1, 1, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(first->taps, step.firstTaps);
        EXPECT_EQ(first->rowTaps, step.firstRows);
        EXPECT_EQ(second->taps, step.secondTaps);
        EXPECT_EQ(second->rowTaps, step.secondRows);
        EXPECT_EQ(presented->taps, step.presentedTaps);
    }
    EXPECT_EQ(nav->viewControllers(),
              (QList<ui::ViewController*>{a, first->screen, second->screen}));
}

// A press or release of a mouse button at a window point, sent where Qt sends it: to the
// deepest widget there.
void mouse(ui::Window* window, QEvent::Type type, const QPointF& point, Qt::MouseButton button) {
    QWidget* hit = window->childAt(point.toPoint());
    QWidget* target = hit ? hit : window;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, target->mapFrom(window, point), window->mapToGlobal(point), button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void click(ui::Window* window, const QPointF& point, Qt::MouseButton button) {
    mouse(window, QEvent::MouseButtonPress, point, button);
    mouse(window, QEvent::MouseButtonRelease, point, button);
}

// The second click of a double click comes as a double-click event, then its release.
void doubleClick(ui::Window* window, const QPointF& point) {
    click(window, point, Qt::LeftButton);
    mouse(window, QEvent::MouseButtonDblClick, point, Qt::LeftButton);
    mouse(window, QEvent::MouseButtonRelease, point, Qt::LeftButton);
}

// A turn of the wheel at a window point, where Qt sends it.
void wheel(ui::Window* window, const QPointF& point) {
    QWidget* hit = window->childAt(point.toPoint());
    QWidget* target = hit ? hit : window;
    QWheelEvent event(target->mapFrom(window, point), window->mapToGlobal(point), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// While screens slide, no button of the mouse reaches them: not the middle one, which pastes
// the X11 selection into a field, not one pressed during the slide and let go after it, nor a
// double click's second press; nor does the wheel scroll them. Once the slide has ended each
// does what it does.
TEST_F(ScreensTest, NoButtonOfTheMouseReachesASlidingStack) {
    struct Screen {
        Recorder* screen;
        ui::TextField* field;
        ui::Button* button;
        ui::ScrollView* list;
        int taps = 0;
    };
    auto make = [&](const QString& name) {
        auto* screen = new Recorder(name, &log);
        auto* shown = new Screen{screen, new ui::TextField(QRectF(20, 100, 300, 40)),
                                 new ui::Button(QRectF(60, 200, 120, 44)),
                                 new ui::ScrollView(QRectF(0, 300, 375, 200))};
        screen->view()->setBackgroundColor(Qt::white);
        screen->view()->addSubview(shown->field);
        shown->list->setContentSize(QSizeF(375, 2000));
        screen->view()->addSubview(shown->list);
        shown->button->addAction(ui::ControlEvent::TouchUpInside, screen,
                                 [shown] { ++shown->taps; });
        screen->view()->addSubview(shown->button);
        return std::unique_ptr<Screen>(shown);
    };
    const QPointF field(40, 120), button(120, 222), list(120, 400);
    std::unique_ptr<Screen> first = make("B");
    std::unique_ptr<Screen> second = make("C");
    std::unique_ptr<Screen> presented = make("P");
    nav->pushViewController(first->screen, false);
    ui::PrimarySelection::setText("13912340005");

    struct Step {
        const char* what;
        std::function<void()> act;
        QString firstText, secondText;
        int firstTaps, secondTaps;
        bool secondScrolled = false;
    };
    const Step steps[] = {
        {"on the screen going: a middle click on its field, a double click, the wheel",
         [&] {
             nav->pushViewController(second->screen, true);
             clock->advance(30);
             click(window.get(), field, Qt::MiddleButton);
             doubleClick(window.get(), button);
             wheel(window.get(), list);
         },
         "", "", 0, 0},
        {"the same on the screen coming, the middle button let go once the slide has ended",
         [&] {
             clock->advance(250);
             mouse(window.get(), QEvent::MouseButtonPress, field, Qt::MiddleButton);
             doubleClick(window.get(), button);
             wheel(window.get(), list);
             clock->advance(400);
             mouse(window.get(), QEvent::MouseButtonRelease, field, Qt::MiddleButton);
         },
         "", "", 0, 0},
        {"a right click, a middle click, a double click and the wheel once the push has ended",
         [&] {
             click(window.get(), field, Qt::RightButton);
             click(window.get(), field, Qt::MiddleButton);
             doubleClick(window.get(), button);
             wheel(window.get(), list);
         },
         "", "13912340005", 0, 2, true},
        {"a middle button pressed on a screen sliding down over the field, let go once it has gone",
         [&] {
             ASSERT_TRUE(second->field->isFirstResponder());
             nav->presentViewController(presented->screen, true);
             clock->advance(400);
             presented->screen->dismissViewController(true);
             clock->advance(100);
             mouse(window.get(), QEvent::MouseButtonPress, field, Qt::MiddleButton);
             clock->advance(400);
             ASSERT_TRUE(second->field->isFirstResponder());
             mouse(window.get(), QEvent::MouseButtonRelease, field, Qt::MiddleButton);
         },
         "", "13912340005", 0, 2, true},
        {"a middle button pressed before a pop, let go during it, and the wheel during it",
         [&] {
             mouse(window.get(), QEvent::MouseButtonPress, field, Qt::MiddleButton);
             nav->popViewController(true);
             clock->advance(100);
             mouse(window.get(), QEvent::MouseButtonRelease, field, Qt::MiddleButton);
             wheel(window.get(), list);
             clock->advance(400);
         },
         "", "13912340005", 0, 2, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(first->field->text(), step.firstText);
        EXPECT_EQ(second->field->text(), step.secondText);
        EXPECT_EQ(first->taps, step.firstTaps);
        EXPECT_EQ(second->taps, step.secondTaps);
        EXPECT_EQ(first->list->contentOffset(), QPointF(0, 0));
        EXPECT_EQ(second->list->contentOffset().y() > 0, step.secondScrolled);
    }
    EXPECT_EQ(nav->viewControllers(), (QList<ui::ViewController*>{a, first->screen}));
    ui::PrimarySelection::setText(QString());
}

// A screen has left once its stack takes it off or its presentation is dismissed, already
// while it slides away, and the screens inside it have left with it; one put on a stack or
// presented again has not, and neither has one merely covered.
TEST_F(ScreensTest, AScreenHasLeftFromTheMomentItsStackOrPresentationLetsItGo) {
    auto* b = new Recorder("B", &log);
    auto* c = new Recorder("C", &log);
    auto* page = new Recorder("P", &log);
    auto* loginRoot = new Recorder("L", &log);
    auto* login = new ui::NavigationController(loginRoot);
    auto* taken = new Recorder("T", &log);
    const QPointF edge(5, 300);
    struct Step {
        const char* what;
        std::function<void()> act;
        QList<ui::ViewController*> left;     // have left, alive yet
        QList<ui::ViewController*> present;  // have not
    };
    const Step steps[] = {
        {"pushed, one with a page of its own, and covered",
         [&] {
             nav->pushViewController(b, false);
             nav->pushViewController(c, false);
             c->addChildViewController(page);
         },
         {},
         {a, b, c, page}},
        {"presenting over the stack",
         [&] { c->presentViewController(login, true); },
         {},
         {a, b, c, page, login, loginRoot}},
        {"a dismissed presentation, while it slides down",
         [&] {
             clock->advance(400);
             loginRoot->dismissViewController(true);
         },
         {login, loginRoot},
         {a, b, c, page}},
        {"popped, while it slides off, and its page with it",
         [&] {
             clock->advance(400);
             nav->popViewController(true);
         },
         {c, page},
         {a, b}},
        {"an edge swipe turned back",
         [&] {
             clock->advance(400);
             krtest::drag(window.get(), edge, QPointF(100, 300), 10, 50);
             clock->advance(400);
         },
         {},
         {a, b}},
        {"an edge swipe let go past the middle, while the screen slides off",
         [&] { krtest::drag(window.get(), edge, QPointF(250, 300), 10, 50); },
         {b},
         {a}},
        {"taken off a stack by hand",
         [&] {
             clock->advance(400);
             nav->pushViewController(taken, false);
             taken->removeFromParentViewController();
         },
         {taken},
         {a}},
        {"pushed again", [&] { nav->pushViewController(taken, false); }, {}, {a, taken}},
        {"taken off again, then presented",
         [&] {
             taken->removeFromParentViewController();
             a->presentViewController(taken, false);
         },
         {},
         {a, taken}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        for (ui::ViewController* screen : step.left) {
            EXPECT_TRUE(screen->hasLeft()) << screen->metaObject()->className();
        }
        for (ui::ViewController* screen : step.present) {
            EXPECT_FALSE(screen->hasLeft()) << screen->metaObject()->className();
        }
    }
    EXPECT_EQ(nav->viewControllers(), QList<ui::ViewController*>{a});
}

// The live counts see every view and screen made, subclasses and windows included, and drop
// only when they are deleted: a view left off its superview stays counted.
TEST_F(ScreensTest, LiveCountsFollowViewsAndScreensUntilTheyAreDeleted) {
    struct Case {
        const char* what;
        std::function<void()> make;  // made and shown
        int views, screens;          // alive more than before while shown; views -1: some
        std::function<void()> free;  // gone again, once deferred deletes have run
    };
    QPointer<ui::View> loose;
    Recorder* pushed = nullptr;
    ui::NavigationController* presented = nullptr;
    const Case cases[] = {
        {"a view with two subviews, deleted through it",
         [&] {
             loose = new ui::View(QRectF(0, 0, 10, 10));
             loose->addSubview(new ui::View);
             loose->addSubview(new ui::View);
         },
         3, 0, [&] { delete loose.data(); }},
        {"a window of its own", [&] { loose = new ui::Window; }, 1, 0,
         [&] { delete loose.data(); }},
        {"a pushed screen and its view, popped",
         [&] {
             pushed = new Recorder("B", &log);
             nav->pushViewController(pushed, true);
             clock->advance(400);
         },
         1, 1,
         [&] {
             nav->popViewController(true);
             clock->advance(400);
         }},
        {"a presented stack with its root, dismissed",
         [&] {
             presented = new ui::NavigationController(new Recorder("L", &log));
             a->presentViewController(presented, false);
         },
         -1, 2, [&] { presented->dismissViewController(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int views = ui::View::liveCount();
        const int screens = ui::ViewController::liveCount();
        c.make();
        if (c.views >= 0) {
            EXPECT_EQ(ui::View::liveCount(), views + c.views);
        } else {
            EXPECT_GT(ui::View::liveCount(), views);
        }
        EXPECT_EQ(ui::ViewController::liveCount(), screens + c.screens);
        c.free();
        krtest::flushDeletes();
        EXPECT_EQ(ui::View::liveCount(), views);
        EXPECT_EQ(ui::ViewController::liveCount(), screens);
    }

    const int views = ui::View::liveCount();
    auto* taken = new ui::View;
    window->addSubview(taken);
    taken->removeFromSuperview();
    krtest::flushDeletes();
    EXPECT_EQ(ui::View::liveCount(), views + 1) << "taken out, it is the taker's to delete";
    delete taken;
    EXPECT_EQ(ui::View::liveCount(), views);
}

}  // namespace screenstest

namespace screenstest {

// A wheel on a screen that another covers, or in an application in the background, turns for
// nobody: it stands still until its screen shows, also when it was started while covered (as
// home starts its connecting wheel on coming back to the foreground under the grab list).
TEST_F(ScreensTest, ActivityWheelTurnsOnlyWhileItsScreenShows) {
    auto* wheel = new ui::ActivityIndicator;
    a->view()->addSubview(wheel);
    int turns = 0;
    clock->setFiringObserver([&](const clk::Timer& timer) {
        for (const QObject* owner = timer.parent(); owner; owner = owner->parent()) {
            turns += owner == wheel;
        }
    });
    app::Application& application = app::Application::shared();
    const struct Case {
        const char* step;
        std::function<void()> run;
        bool turning;
    } cases[] = {
        {"started while shown", [&] { wheel->startAnimating(); }, true},
        {"covered by a pushed screen",
         [&] { nav->pushViewController(new Recorder("B", &log), false); }, false},
        {"shown again by the pop", [&] { nav->popViewController(false); }, true},
        {"stopped, then started while covered",
         [&] {
             wheel->stopAnimating();
             nav->pushViewController(new Recorder("C", &log), false);
             wheel->startAnimating();
         },
         false},
        {"shown by the pop", [&] { nav->popViewController(false); }, true},
        {"the application in the background", [&] { application.setState(app::State::Background); },
         false},
        {"started again in the background",
         [&] {
             wheel->stopAnimating();
             wheel->startAnimating();
         },
         false},
        {"back in the foreground", [&] { application.setState(app::State::Active); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        c.run();
        krtest::flushDeletes();
        turns = 0;
        clock->advance(1000);
        EXPECT_EQ(turns > 0, c.turning) << turns << " steps in a second";
        EXPECT_TRUE(wheel->isAnimating());
    }
    clock->setFiringObserver(nullptr);
    application.setState(app::State::Active);
}

// What a screen hears while it is not in view shows once it is: at once while it is in view,
// at the end of its slide into view (a dismissal over it, a swipe back let go), never for a
// slide given up. A screen pushed while its stack slides into view appears with the stack, and
// the one it covers goes off again.
TEST_F(ScreensTest, WhatComesWhileAScreenSlidesIntoViewShowsOnceInView) {
    a->hear("now");
    EXPECT_EQ(log, QStringList{"A:shows now"});

    Recorder* b = new Recorder("B", &log);
    Recorder* c = new Recorder("C", &log);
    nav->presentViewController(c, false);
    c->dismissViewController(true);
    clock->advance(150);
    log.clear();
    a->hear("while the presentation goes down");
    nav->pushViewController(b, true);
    EXPECT_EQ(log, (QStringList{"B:load", "A:willDisappear", "A:didDisappear", "B:willAppear"}));
    clock->advance(200);
    EXPECT_EQ(log.mid(4), (QStringList{"C:didDisappear", "B:didAppear"}));
    EXPECT_FALSE(log.contains("A:shows while the presentation goes down")) << "A is covered";

    // Slow drags from the edge, let go short of half the width or past it.
    const QPointF edge(5, 300);
    struct Case {
        const char* what;
        qreal letGo;
        QStringList logged;
    };
    const Case cases[] = {
        {"given up", 100, {"A:willDisappear", "B:willAppear", "B:didAppear", "A:didDisappear"}},
        {"let go", 250, {"A:didAppear", "A:shows in the swipe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        krtest::Touch finger(window.get(), edge);
        clock->advance(50);
        finger.moveTo(QPointF(40, 300));
        log.clear();
        a->hear("in the swipe");
        EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
        for (int step = 1; step <= 10; ++step) {
            clock->advance(50);
            finger.moveTo(QPointF(40 + (c.letGo - 40) * step / 10, 300));
        }
        finger.up(QPointF(c.letGo, 300));
        clock->advance(400);
        EXPECT_EQ(log.filter(QRegularExpression("^A:|^B:willAppear|^B:didAppear")), c.logged);
    }
    EXPECT_EQ(nav->viewControllers(), QList<ui::ViewController*>{a});
}

// The phone's clock set back or forward in the middle of a slide.
class SetClockTest : public ScreensTest,
                     public ::testing::WithParamInterface<krtest::ClockSetting> {
protected:
    void setClock() { clock->setNowMs(clock->nowMs() + GetParam().stepMs); }
};

// Whatever the clock is set to, a slide takes its 0.35 s: the stack holds touches until its
// end and lets them through from then on; and a flick from the edge pops by its speed.
TEST_P(SetClockTest, SlidesEndOnTimeAndAFlickStillPops) {
    QStringList taps;  // the screens whose button a tap reached, in turn
    const QPointF spot(120, 122);
    auto withButton = [&](Recorder* screen, const QString& name) {
        auto* button = new ui::Button(QRectF(60, 100, 120, 44));
        button->addAction(ui::ControlEvent::TouchUpInside, screen, [&taps, name] { taps << name; });
        screen->view()->setBackgroundColor(Qt::white);
        screen->view()->addSubview(button);
        return screen;
    };
    withButton(a, "A");
    Recorder* b = withButton(new Recorder("B", &log), "B");
    Recorder* c = withButton(new Recorder("C", &log), "C");
    struct Step {
        const char* what;
        std::function<void()> act;
        QString ended;  // logged as the slide ends
        QString top;    // the screen a tap reaches then
    };
    const Step steps[] = {
        {"push", [&] { nav->pushViewController(b, true); }, "B:didAppear", "B"},
        {"present", [&] { b->presentViewController(c, true); }, "C:didAppear", "C"},
        {"dismiss", [&] { c->dismissViewController(true); }, "B:didAppear", "B"},
        {"pop", [&] { nav->popViewController(true); }, "A:didAppear", "A"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.clear();
        taps.clear();
        step.act();
        clock->advance(100);
        setClock();
        clock->advance(249);
        krtest::tap(window.get(), spot);
        EXPECT_FALSE(log.contains(step.ended)) << "ended early";
        EXPECT_TRUE(taps.isEmpty()) << "a tap reached a sliding screen";
        clock->advance(1);
        EXPECT_TRUE(log.contains(step.ended)) << "not ended on time";
        krtest::tap(window.get(), spot);
        EXPECT_EQ(taps, QStringList{step.top});
    }

    // Fast and short of half-way: only its speed pops, the clock set before its last move.
    nav->pushViewController(new Recorder("D", &log), false);
    krtest::Touch finger(window.get(), QPointF(5, 300));
    for (int move = 1; move <= 6; ++move) {
        clock->advance(16);
        if (move == 6) {
            setClock();
        }
        finger.moveTo(QPointF(5 + 20 * move, 300));
    }
    finger.up(QPointF(125, 300));
    clock->advance(400);
    EXPECT_EQ(nav->viewControllers(), QList<ui::ViewController*>{a}) << "the flick did not pop";
}

INSTANTIATE_TEST_SUITE_P(Settings, SetClockTest, ::testing::ValuesIn(krtest::ClockSetting::all()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace screenstest

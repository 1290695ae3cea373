/*
 * Checks the paged guide of AppPageViewController, from swiping through its four pages to leaving
 * it, and the picture guide KRGuideView that commonStart puts up. Touches go through the window
 * and a manual clock drives the animations, so the moment of each event can be pinned to the
 * millisecond. Stored flags decide whether the picture guide appears and record that the paged
 * guide was left. The fixture therefore gives the tests a temporary data directory and puts the
 * root back afterwards.
 */
#include "Base/AppPageViewController.h"
#include "Base/Views/KRGuideView.h"
#include "Clock/ManualClock.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/PageControl.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Views/Animator.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <memory>

namespace {

// Counts the calls instead of setting a flag, so that a second report for the same dismissal would
// show.
class DismissSpy : public QObject, public AppPageViewDelegate {
public:
    int calls = 0;
    void AppPageViewDidDismissed() override { ++calls; }
};

class AppPageViewTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();

    void SetUp() override {
        // The root must change before the reload, or the defaults would be read from the former
        // place.
        files::setDataRoot(krtest::tempDir());
        defaults::reload();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Lets running animations finish before the window goes; the check below then requires
        // that none is left over.
        clock->advance(2000);
        window.reset();
        krtest::flushDeletes();
        EXPECT_EQ(ui::Animator::runningCount(), 0);
        files::setDataRoot(QString());
        defaults::reload();
    }

    // The window takes the guide over: once another root controller is set and the deletions are
    // flushed, the guide is destroyed. Tests do not delete it themselves.
    AppPageViewController* showGuide() {
        auto* guide = new AppPageViewController;
        window->setRootViewController(guide);
        return guide;
    }
    // Gives the index of the page the page controller holds, or -1 if there is none or it is of
    // another type. An empty list is harmless, as value(0) then yields null.
    qint64 pageOnShow(AppPageViewController* guide) {
        const auto pages = guide->pageViewController()->viewControllers();
        EXPECT_EQ(pages.size(), 1);
        auto* page = qobject_cast<ChildPageViewController*>(pages.value(0));
        return page ? page->pageIndex() : -1;
    }
    void swipe(qreal fromX, qreal toX, int stepMs = 16) {
        krtest::drag(window.get(), QPointF(fromX, 300), QPointF(toX, 300), 10, stepMs);
        // Gives the page time to settle, so that callers read the final state and not one in
        // mid-turn.
        clock->advance(400);
    }
    // Three turns lead from page 0 to page 3, so the guide must be on its first page when this is
    // called.
    void goToLastPage() {
        for (int i = 0; i < 3; ++i) {
            swipe(300, 40);
        }
    }
};

TEST_F(AppPageViewTest, SwipesTurnOnePageAtATimeAndMoveTheDots) {
    AppPageViewController* guide = showGuide();
    ASSERT_EQ(guide->pageControl()->numberOfPages(), 4);
    EXPECT_EQ(guide->pageControl()->currentPage(), 0);
    struct Case {
        const char* name;
        qreal fromX, toX;
        int stepMs;
        qint64 page;
    };
    // The cases run in order on one guide and each starts on the page the previous one left, so
    // they cannot be reordered or dropped singly. Speed and distance both matter: the slow drag of
    // 40 points springs back, while the slow one of 240 points, over half of the 375-point width,
    // turns the page.
    const Case cases[] = {
        {"back at the first page stays", 40, 300, 16, 0},
        {"flick left", 300, 40, 16, 1},
        {"short slow drag springs back", 200, 160, 60, 1},
        {"flick left again", 300, 40, 16, 2},
        {"to the last", 300, 40, 16, 3},
        {"past the last stays", 300, 40, 16, 3},
        {"flick right", 40, 300, 16, 2},
        {"slow drag past half way", 300, 60, 80, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swipe(c.fromX, c.toX, c.stepMs);
        EXPECT_EQ(pageOnShow(guide), c.page);
        EXPECT_EQ(guide->pageControl()->currentPage(), c.page);
        // What is under the finger is the page the dots name.
        const QRectF shown = guide->page(c.page)->view()->convertRect(
            guide->page(c.page)->view()->bounds(), nullptr);
        // The page fills the window exactly, so it has come to rest and is not merely the current
        // one by index.
        EXPECT_EQ(shown, window->bounds());
        EXPECT_EQ(guide->page(c.page)->view()->backgroundColor(),
                  ChildPageViewController::backgroundColorForPage(c.page));
    }
    // Each page has a colour of its own.
    QSet<QRgb> colours;
    for (qint64 i = 0; i < 4; ++i) {
        colours.insert(ChildPageViewController::backgroundColorForPage(i).rgb());
    }
    EXPECT_EQ(colours.size(), 4);
}

TEST_F(AppPageViewTest, LeavingRemembersTheGuideFadesForHalfASecondThenTellsTheDelegate) {
    struct Case {
        const char* name;
        // A pointer to a member function, so that both ways out run through the same steps; it is
        // called on a page with ->*.
        ui::Button* (ChildPageViewController::*button)() const;
    };
    const Case cases[] = {
        {"enter", &ChildPageViewController::enterButton},
        {"certify", &ChildPageViewController::authButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has stored this flag, so without the removal the check after the tap
        // would pass on the old value.
        defaults::remove("AppPageViewShowed_1");
        DismissSpy spy;
        AppPageViewController* guide = showGuide();
        guide->setAppPageViewDelegate(&spy);
        // Only the last page has the ways out.
        EXPECT_EQ((guide->page(0)->*c.button)(), nullptr);
        goToLastPage();
        ui::Button* button = (guide->page(3)->*c.button)();
        ASSERT_NE(button, nullptr);
        const QPointF centre = button->convertRect(button->bounds(), nullptr).center();
        krtest::tap(window.get(), centre);
        // The flag is already stored at the tap, before the fade has run, so closing the app
        // during the fade would not lose it.
        EXPECT_EQ(defaults::value("AppPageViewShowed_1"), QJsonValue(true));
        clock->advance(250);
        krtest::tap(window.get(), centre);  // a second tap while it fades
        // The clock has now moved 250 + 249 = 499 ms since the first tap and nobody has been told;
        // one more millisecond completes the 500. Had the second tap restarted the fade, the
        // report would come only at 750.
        clock->advance(249);
        EXPECT_EQ(spy.calls, 0);
        EXPECT_FALSE(guide->view()->hidden());
        clock->advance(1);
        EXPECT_EQ(spy.calls, 1);
        EXPECT_TRUE(guide->view()->hidden());
        // Leaves time for a late report from the second tap, which must not come.
        clock->advance(1000);
        EXPECT_EQ(spy.calls, 1);
    }
}

TEST_F(AppPageViewTest, NobodyIsToldWhenDelegateOrGuideIsGoneBeforeTheFadeEnds) {
    struct Case {
        const char* name;
        bool dropDelegate;
    };
    const Case cases[] = {{"delegate destroyed", true}, {"guide destroyed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto spy = std::make_unique<DismissSpy>();
        QPointer<AppPageViewController> guide = showGuide();
        guide->setAppPageViewDelegate(spy.get());
        // Calls the handler directly, so the test need not swipe to the last page first.
        guide->enterBtnClicked();
        clock->advance(200);
        if (c.dropDelegate) {
            spy.reset();
        } else {
            // Taking the guide off the window destroys it 200 ms into the fade, with the end of
            // the fade still pending.
            window->setRootViewController(nullptr);
            krtest::flushDeletes();
            ASSERT_FALSE(guide);
        }
        // Brings the total to 600 ms, past the end of the fade. With the delegate destroyed there
        // is no counter left to read, and the test then shows that the fade ends without calling
        // it.
        clock->advance(400);
        if (spy) {
            EXPECT_EQ(spy->calls, 0);
        }
        EXPECT_EQ(defaults::value("AppPageViewShowed_1"), QJsonValue(true));
    }
}

KRGuideView* startGuideOn(ui::Window* window) {
    for (ui::View* v : window->subviews()) {
        if (auto* guide = qobject_cast<KRGuideView*>(v)) {
            return guide;
        }
    }
    return nullptr;
}

TEST_F(AppPageViewTest, CommonStartShowsThePictureGuideOnlyOnAFirstLaunch) {
    struct Case {
        const char* name;
        QJsonValue firstLaunched;
        bool shown;
    };
    // Only a stored true brings the guide up; a null value counts like false.
    const Case cases[] = {
        {"first launch", true, true},
        {"later launch", false, false},
        {"never decided", QJsonValue(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults::setValue("firstLaunched", c.firstLaunched);
        // This controller is never put on the window. commonStart adds the picture guide to the
        // window that SetUp made key.
        AppPageViewController guide;
        guide.commonStart();
        KRGuideView* start = startGuideOn(window.get());
        ASSERT_EQ(start != nullptr, c.shown);
        if (start) {
            // Clears the window, so that the next case does not find this guide again.
            delete start;
        }
    }
}

TEST_F(AppPageViewTest, StartButtonOnTheLastPictureLeavesTheGuide) {
    defaults::setValue("firstLaunched", true);
    AppPageViewController guide;
    guide.commonStart();
    QPointer<KRGuideView> start = startGuideOn(window.get());
    ASSERT_TRUE(start);
    EXPECT_EQ(start->frame(), window->bounds());
    EXPECT_EQ(start->pageCount(), 4);
    goToLastPage();
    EXPECT_EQ(start->currentPageControl()->currentPage(), 3);
    ui::Button* button = nullptr;
    // Picks the start button by its having an image, as the scroll view may hold other subviews.
    for (ui::View* v : start->scrollView()->subviews()) {
        auto* b = qobject_cast<ui::Button*>(v);
        if (b && !b->currentImage().isNull()) {
            button = b;
        }
    }
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->currentImage().isPlaceholder());
    const QRectF shown = button->convertRect(button->bounds(), nullptr);
    // After three swipes the button must lie wholly on the screen, otherwise the tap at its centre
    // could not reach it.
    EXPECT_TRUE(window->bounds().contains(shown));
    krtest::tap(window.get(), shown.center());
    clock->advance(1000);
    krtest::flushDeletes();
    // The guarded pointer has become null, so the guide was deleted and not just hidden.
    EXPECT_FALSE(start);
    EXPECT_TRUE(window->subviews().isEmpty());
}

}  // namespace

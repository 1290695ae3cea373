/*
 * Checks the bar that BaseViewController draws for itself, along with its reachability answer and
 * its usage events. Each test starts with a Screen as the root of a BaseNavController in a window
 * 375 points wide, dresses the bar through the adapt calls, then compares frames, colours and
 * hidden flags. Slides and fades move only with the manual clock, so their end can be checked to
 * the millisecond. Reachability status and recorded events live outside the screen, and TearDown
 * resets them so that tests do not affect one another.
 */
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"

#include "Analytics/Analytics.h"
#include "Clock/ManualClock.h"
#include "Fonts/Fonts.h"
#include "QtPrinters.h"
#include "Reachability/Reachability.h"
#include "TestSupport.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/SegmentedControl.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace baseviewcontrollertest {

// Opens the bar's parts to the test, as a screen deriving from the base sees them.
class Screen : public BaseViewController {
public:
    using BaseViewController::activityIndicatorView;
    using BaseViewController::connectStatusLabel;
    using BaseViewController::navFirstRightBarBtn;
    using BaseViewController::navLeftBarBtn;
    using BaseViewController::navSecondLeftBarBtn;
    using BaseViewController::navSecondRightBarBtn;
    using BaseViewController::navTitleLabel;
    using BaseViewController::segmentedControl;

    int reachabilityCalls = 0;
    // Counts the calls the base makes by itself when the status changes, as well as the test's
    // own, and leaves the answer to the base.
    bool reachability() override {
        ++reachabilityCalls;
        return BaseViewController::reachability();
    }
};

// Rules of 0.5 point: the separator lines a scheme adds to the screen's view.
QList<QRectF> separators(ui::View* screen) {
    QList<QRectF> lines;
    for (ui::View* v : screen->subviews()) {
        // Matches on height alone and looks only at direct subviews, so another view of this
        // height on the screen would be counted too.
        if (v->frame().height() == 0.5) {
            lines << v->frame();
        }
    }
    return lines;
}

// Measures a title at size 15. The layout table adds 30 to it for the expected width of a
// right-hand button, so the expected frames hold whatever font metrics the machine has.
qreal width15(const QString& text) {
    return ui::TextLayout::singleLineWidth(text, fonts::systemFont(15));
}

class BaseViewControllerTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    Screen* screen = new Screen;

    void SetUp() override {
        window->setRootViewController(new BaseNavController(screen));
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // The screens go before the status is reset, because a live screen reacts to a status
        // change.
        window.reset();
        krtest::flushDeletes();
        reach::setStatus(reach::Unknown);
        analytics::clear();
    }
};

TEST_F(BaseViewControllerTest, UndressedScreenHasAnEmptyTransparentBarOnTop) {
    ui::View* bar = screen->navBarView();
    EXPECT_EQ(screen->view()->subviews().first(), bar);
    EXPECT_EQ(bar->frame(), QRectF(0, 0, 375, 64));
    // An invalid QColor means the bar has no fill until a scheme is applied.
    EXPECT_FALSE(bar->backgroundColor().isValid());
    EXPECT_EQ(screen->view()->backgroundColor(), QColor(Qt::white));
    EXPECT_FALSE(screen->navLeftBarBtn->hidden());
    EXPECT_TRUE(screen->navSecondLeftBarBtn->hidden());
    EXPECT_TRUE(screen->segmentedControl->hidden());
    EXPECT_TRUE(screen->activityIndicatorView->hidden());
    EXPECT_TRUE(screen->connectStatusLabel->hidden());
    EXPECT_TRUE(screen->navigationController()->isNavigationBarHidden());
    EXPECT_TRUE(separators(screen->view()).isEmpty());
}

TEST_F(BaseViewControllerTest, DressedBarFollowsTheLayoutTable) {
    const ui::Image back = ui::Image::named("home_back");
    const ui::Image close = ui::Image::named("home_close_green");
    ASSERT_FALSE(back.isPlaceholder());
    const qreal i = back.size().width();
    const qreal c = close.size().width();
    struct Case {
        const char* what;
        std::function<void()> dress;
        // A function rather than a pointer, since the centre view does not exist until its own row
        // has run.
        std::function<ui::View*()> element;
        QRectF frame;
        bool hidden;
    };
    // The rows share one screen and build on each other, so their order matters: an empty dress
    // step checks what the row before it left behind. The 258-point control starts at (375 - 258)
    // / 2 = 58.5. A centre view 100 by 30 sits at x (375 - 100) / 2 = 137.5 and y 20 + (44 - 30) /
    // 2 = 27, centred in the 44 points below y 20. One 50 high does not fit there and is set
    // against the bottom: 64 - 50 = 14. Rows that hide a button expect it to keep its last frame.
    const Case cases[] = {
        {"three segments make a 258-point control",
         [&] {
             screen->adaptNavBarWithBgTag(2, "标题", {"一", "二", "三"});
         },
         [&] { return screen->segmentedControl; }, QRectF((375 - 258) / 2.0, 26, 258, 28), false},
        {"the title stays beside the segments", [] {}, [&] { return screen->navTitleLabel; },
         QRectF(50, 20, 275, 40), false},
        {"no segments hide the control", [&] { screen->adaptNavBarWithBgTag(2, "标题", {}); },
         [&] { return screen->segmentedControl; }, QRectF((375 - 258) / 2.0, 26, 258, 28), true},
        {"left image", [&] { screen->adaptLeftItemWithNormalImage(back, back); },
         [&] { return screen->navLeftBarBtn; }, QRectF(0, 20, i + 40, 44), false},
        {"second left beside it, hidden until shown",
         [&] { screen->updateNavLeftSecondBarBtnWithNormalImage(close, close); },
         [&] { return screen->navSecondLeftBarBtn; }, QRectF(i + 40, 20, c + 40, 44), true},
        {"second left shown", [&] { screen->updateNavLeftSecondBarBtnShow(true); },
         [&] { return screen->navSecondLeftBarBtn; }, QRectF(i + 40, 20, c + 40, 44), false},
        {"first right title", [&] { screen->adaptFirstRightItemWithTitle("保存"); },
         [&] { return screen->navFirstRightBarBtn; },
         QRectF(375 - (width15("保存") + 30), 20, width15("保存") + 30, 44), false},
        {"second right title left of the first",
         [&] { screen->adaptSecondRightItemWithTitle("编辑"); },
         [&] { return screen->navSecondRightBarBtn; },
         QRectF(375 - (width15("保存") + 30) - (width15("编辑") + 30), 20, width15("编辑") + 30,
                44),
         false},
        {"first right image", [&] { screen->adaptFirstRightItemWithNormalImage(back, back); },
         [&] { return screen->navFirstRightBarBtn; }, QRectF(375 - i - 30, 20, i + 30, 44), false},
        {"second right image against the first's width",
         [&] { screen->adaptSecondRightItemWithNormalImage(close, close); },
         [&] { return screen->navSecondRightBarBtn; }, QRectF(375 - (i + 30) - c - 15, 20, c, 44),
         false},
        {"a blank second right title hides it", [&] { screen->adaptSecondRightItemWithTitle(" "); },
         [&] { return screen->navSecondRightBarBtn; }, QRectF(375 - (i + 30) - c - 15, 20, c, 44),
         true},
        {"a null left image hides the button",
         [&] { screen->adaptLeftItemWithNormalImage(ui::Image(), ui::Image()); },
         [&] { return screen->navLeftBarBtn; }, QRectF(0, 20, i + 40, 44), true},
        {"centre view centred on the bar's bottom half",
         [&] { screen->adaptCenterItemWithView(new ui::View(QRectF(0, 0, 100, 30))); },
         [&] { return screen->navBarView()->viewWithTag(10000); }, QRectF(137.5, 27, 100, 30),
         false},
        {"the centre view hides the title", [] {}, [&] { return screen->navTitleLabel; },
         QRectF(50, 20, 275, 40), true},
        {"a centre view taller than 44 sits on the bottom",
         [&] {
             // Takes the tag off the earlier centre view, so that the lookup by 10000 can only
             // find the new one.
             screen->navBarView()->viewWithTag(10000)->setTag(0);
             screen->adaptCenterItemWithView(new ui::View(QRectF(0, 0, 60, 50)));
         },
         [&] { return screen->navBarView()->viewWithTag(10000); }, QRectF(157.5, 14, 60, 50),
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.dress();
        // Fetched after the dress step, which may just have created the view.
        ui::View* element = k.element();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->frame(), k.frame);
        EXPECT_EQ(element->hidden(), k.hidden);
    }
}

// The segments, the centre view and the separator line are held by constraints, so a wider
// screen keeps them centred and full width.
TEST_F(BaseViewControllerTest, CentredPartsAndSeparatorFollowAWiderScreen) {
    screen->adaptNavBarWithBgTag(5, "", {"一", "二", "三"});
    screen->adaptCenterItemWithView(new ui::View(QRectF(0, 0, 100, 30)));
    ui::View* view = screen->view();
    // Only the width changes. The centred parts must move to (500 - 258) / 2 = 121 and (500 - 100)
    // / 2 = 200, while the line stretches to the full 500.
    view->setFrame(QRectF(view->frame().topLeft(), QSizeF(500, view->frame().height())));
    EXPECT_EQ(screen->navBarView()->frame(), QRectF(0, 0, 500, 64));
    EXPECT_EQ(screen->segmentedControl->frame(), QRectF(121, 26, 258, 28));
    EXPECT_EQ(screen->navBarView()->viewWithTag(10000)->frame(), QRectF(200, 27, 100, 30));
    EXPECT_EQ(separators(view), QList<QRectF>{QRectF(0, 107.5, 500, 0.5)});
}

TEST_F(BaseViewControllerTest, SchemesSetColoursAndOnlySomeAddSeparatorLines) {
    struct Case {
        qint64 tag;
        QStringList segments;
        QColor bar;
        QColor title;
        // Each call with tag 1, 4 or 5 adds a line of its own, so two calls leave two lines at the
        // same place. The other schemes add none, and their lineY is not read.
        int linesAfterTwoCalls;
        qreal lineY;
    };
    // A line at 63.5 fills the last half point of the 64-point bar. Scheme 5 puts it 44 points
    // lower, at 107.5.
    const Case cases[] = {
        {1, {}, QColor(167, 10, 10), Qt::white, 2, 63.5},
        {2, {}, QColor(8, 36, 56), Qt::white, 0, 0},
        {3, {}, QColor(37, 82, 114), Qt::white, 0, 0},
        {4, {}, QColor(247, 247, 247), QColor(51, 51, 51), 2, 63.5},
        {5, {"甲", "乙"}, QColor(250, 250, 250), QColor(33, 33, 33), 2, 107.5},
        {6, {}, QColor(30, 30, 30), Qt::white, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        // A new screen for each scheme, so that lines and colours from the previous one cannot
        // count towards this one.
        auto* fresh = new Screen;
        window->rootViewController()->presentViewController(fresh, false);
        fresh->adaptNavBarWithBgTag(k.tag, "标题", k.segments);
        fresh->adaptNavBarWithBgTag(k.tag, "标题", k.segments);
        EXPECT_EQ(fresh->navBarView()->backgroundColor(), k.bar);
        EXPECT_EQ(fresh->navTitleLabel->textColor(), k.title);
        const QList<QRectF> lines = separators(fresh->view());
        EXPECT_EQ(lines.size(), k.linesAfterTwoCalls);
        for (const QRectF& line : lines) {
            EXPECT_EQ(line, QRectF(0, k.lineY, 375, 0.5));
        }
        fresh->dismissViewController(false);
    }

    // A tag outside 1 to 6 keeps the colours the screen has, separator included.
    screen->adaptNavBarWithBgTag(4, "旧", {});
    // The title still changes, and the retained scheme 4 adds its line again: one from the call
    // before and one from this call make two.
    screen->adaptNavBarWithBgTag(7, "新", {});
    EXPECT_EQ(screen->navBarView()->backgroundColor(), QColor(247, 247, 247));
    EXPECT_EQ(screen->navTitleLabel->text(), "新");
    EXPECT_EQ(screen->navTitleLabel->textColor(), QColor(51, 51, 51));
    EXPECT_EQ(separators(screen->view()).size(), 2);
}

TEST_F(BaseViewControllerTest, ConnectingStateSwapsSpinnerAndCentreView) {
    const qreal w = ui::TextLayout::singleLineWidth("连接中...", fonts::systemFont(21));
    const QSizeF n = ui::ActivityIndicator::naturalSize(ui::ActivityIndicator::Style::White);
    // Spinner, a gap of 10 and the text are centred as one group. With a text width of 100 and a
    // natural spinner width of 20, the group would be 130 wide and start at (375 - 130) / 2 =
    // 122.5. The text is measured at size 21 although the label is drawn at 19, so the label is
    // wider than its words.
    const QRectF spinner((375 - (w + n.width() + 10)) / 2, 20 + (44 - n.height()) / 2, 22, 22);
    EXPECT_EQ(screen->activityIndicatorView->frame(), spinner);
    EXPECT_EQ(screen->connectStatusLabel->frame(), QRectF(spinner.right() + 10, 32, w, 19));
    EXPECT_EQ(screen->connectStatusLabel->font().pixelSize(), 19);

    screen->adaptNavBarWithBgTag(2, "首页", {});
    screen->adaptCenterItemWithView(new ui::View(QRectF(0, 0, 80, 30)));
    // Held from here on, because the test follows this same view as it is hidden and shown again.
    ui::View* center = screen->navBarView()->viewWithTag(10000);

    screen->showConnectStatus();
    EXPECT_TRUE(screen->activityIndicatorView->isAnimating());
    EXPECT_FALSE(screen->activityIndicatorView->hidden());
    EXPECT_FALSE(screen->connectStatusLabel->hidden());
    EXPECT_TRUE(center->hidden());
    EXPECT_TRUE(screen->segmentedControl->hidden());

    screen->showCenterItemView();
    EXPECT_FALSE(screen->activityIndicatorView->isAnimating());
    EXPECT_TRUE(screen->activityIndicatorView->hidden());
    EXPECT_TRUE(screen->connectStatusLabel->hidden());
    EXPECT_FALSE(center->hidden());
    // Shown again even without segments, where it has no size and stays invisible.
    EXPECT_FALSE(screen->segmentedControl->hidden());
    EXPECT_EQ(screen->segmentedControl->frame().size(), QSizeF(0, 0));
}

TEST_F(BaseViewControllerTest, BarSlidesAwayAndBackOverThreeTenthsAndAHalfSeconds) {
    ui::View* bar = screen->navBarView();
    screen->adaptNavigationBarHidden(true);
    // frame() gives the target as soon as the slide starts, while shownFrame() gives the position
    // on the way. The hidden flag is set only at the end, after 175 + 175 = 350 milliseconds.
    EXPECT_EQ(bar->frame(), QRectF(0, -64, 375, 64));
    clock->advance(175);
    EXPECT_FALSE(bar->hidden());
    EXPECT_GT(bar->shownFrame().y(), -64);  // on its way up
    EXPECT_LT(bar->shownFrame().y(), 0);
    clock->advance(175);
    EXPECT_TRUE(bar->hidden());

    // Showing slides it back while it is still hidden; it shows when the slide ends.
    screen->adaptNavigationBarHidden(false);
    EXPECT_EQ(bar->frame(), QRectF(0, 0, 375, 64));
    // One millisecond before the end the bar is still hidden, which pins the length of the slide
    // to exactly 350.
    clock->advance(349);
    EXPECT_TRUE(bar->hidden());
    clock->advance(1);
    EXPECT_FALSE(bar->hidden());
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 375, 64));

    // The clock is not advanced: this variant must hide and move the bar within the call.
    screen->adaptNavigationNoAnimationBarHidden(true);
    EXPECT_TRUE(bar->hidden());
    EXPECT_EQ(bar->frame().topLeft(), QPointF(0, -64));
}

TEST_F(BaseViewControllerTest, BlankFirstRightTitleFadesTheButtonOutUnlessATitleComesBack) {
    ui::Button* right = screen->navFirstRightBarBtn;
    screen->adaptFirstRightItemWithTitle("完成");
    screen->adaptFirstRightItemWithTitle("  ");
    // The fade lasts 300 milliseconds. The button is hidden only when it ends, and alpha is then
    // back at 1, so the next title shows at full strength.
    clock->advance(299);
    EXPECT_FALSE(right->hidden());
    clock->advance(1);
    EXPECT_TRUE(right->hidden());
    EXPECT_EQ(right->alpha(), 1);

    screen->adaptFirstRightItemWithTitle("完成");
    EXPECT_FALSE(right->hidden());
    screen->adaptFirstRightItemWithTitle("");
    clock->advance(100);
    screen->adaptFirstRightItemWithTitle("保存");  // during the fade
    // Runs well past the moment, 200 milliseconds on, when the interrupted fade would have ended.
    // Its ending must not hide the button that now carries a new title.
    clock->advance(500);
    EXPECT_FALSE(right->hidden());
    EXPECT_EQ(right->alpha(), 1);
    EXPECT_EQ(right->currentTitle(), "保存");
}

TEST_F(BaseViewControllerTest, ReachableUnlessKnownUnreachableAndAskedOnEveryChange) {
    struct Case {
        reach::Status status;
        bool reachable;
    };
    const Case cases[] = {{reach::Unknown, true},
                          {reach::NotReachable, false},
                          {reach::ViaWWAN, true},
                          {reach::ViaWiFi, true}};
    // Calls made while the screen was set up are left out by counting from here.
    int calls = screen->reachabilityCalls;
    for (const Case& k : cases) {
        // The change itself makes the screen ask, before the test asks on the next line. Setting
        // the status it already has, as the first row does, triggers nothing.
        reach::setStatus(k.status);
        EXPECT_EQ(screen->reachability(), k.reachable) << k.status;
    }
    // Three changes (Unknown was already current), each asking once, plus our own calls.
    EXPECT_EQ(screen->reachabilityCalls - calls, 3 + 4);
}

TEST_F(BaseViewControllerTest, UsageEventsNeedAnIdAndTakeALabelOrAttributesWhenGiven) {
    screen->uploadCountEventWithId("", "label");
    screen->uploadCountEventWithId(" ", "");
    screen->uploadCountEventWithId("b_callPhone", "");
    screen->uploadCountEventWithId("b_playRecord", "(null)");
    screen->uploadCountEventWithId("b_share", "好友");
    // A null variant, or one holding a null pointer, means no attributes, and the event is
    // dropped. This differs from a count event, which is recorded without its label when that is
    // empty or "(null)".
    screen->uploadCaculateEventWithId("b_pay", QVariant());
    screen->uploadCaculateEventWithId("b_pay", QVariant::fromValue(nullptr));
    screen->uploadCaculateEventWithId("", QVariantMap{{"k", 1}});
    screen->uploadCaculateEventWithId("b_pay", QVariantMap{{"amount", 5}});
    // Of the nine calls four are recorded, in call order. The other five have an empty or blank
    // id, or null attributes.
    const QList<analytics::Event> expected{
        {"b_callPhone", "", {}},
        {"b_playRecord", "", {}},
        {"b_share", "好友", {}},
        {"b_pay", "", QVariantMap{{"amount", 5}}},
    };
    EXPECT_EQ(analytics::recorded(), expected);
}

TEST_F(BaseViewControllerTest, LeftButtonPopsAndTheRenderedBarShowsTheScheme) {
    auto* next = new Screen;
    auto* nav = screen->navigationController();
    nav->pushViewController(next, false);
    next->adaptNavBarWithBgTag(1, "详情", {});
    next->adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image());

    // Two pixels to the point: the half-point rule is one pixel row, 127.
    const QImage shot = krtest::renderToPng(window.get(), krtest::tempDir() + "/scheme1.png", 2);
    // Column 400 is 200 points across. Rows 10 and 126 lie at 5 and 63 points, above and below the
    // title's frame (20 to 60), so no glyph can colour the sample.
    EXPECT_EQ(shot.pixelColor(400, 10), QColor(167, 10, 10));   // bar
    EXPECT_EQ(shot.pixelColor(400, 126), QColor(167, 10, 10));  // bar
    EXPECT_EQ(shot.pixelColor(400, 127), QColor(133, 11, 11));  // separator rule
    EXPECT_EQ(shot.pixelColor(400, 128), QColor(Qt::white));    // screen

    // No highlighted image given: pressed, the button keeps showing the normal one.
    next->navLeftBarBtn->setHighlighted(true);
    EXPECT_EQ(next->navLeftBarBtn->currentImage(), ui::Image::named("home_back"));
    next->navLeftBarBtn->setHighlighted(false);

    // The button's frame is relative to the bar, and it serves as a window position because the
    // bar starts at the window's origin.
    krtest::tap(window.get(), next->navLeftBarBtn->frame().center());
    // The tap starts an animated pop; the advance carries it to its end before the stack is read.
    clock->advance(350);
    EXPECT_EQ(nav->topViewController(), screen);
}

}  // namespace baseviewcontrollertest

/*
 * Drives views inside a window and checks their state, the touches they get and the pixels they
 * show. Most tests use a fixture with a manual clock and a visible window: they add views, act by
 * tap, drag or property change, advance the clock by milliseconds, then read frames, counters or a
 * rendered picture. Views added to the fixture's window stay there until it goes at the end of the
 * test, save in loops that delete one case's view before building the next. Many tables hold
 * running totals or positions, so their cases depend on the ones before.
 */
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/PageControl.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/CyclingLabel.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Animator.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Snapshot.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <memory>

namespace {

class ViewsTest : public ::testing::Test {
protected:
    // Declared before the window, so the manual clock is in place when the window is built and is
    // destroyed after it.
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();

    void SetUp() override { window->makeKeyAndVisible(); }
    // The window goes first, with the views in it, and the count is read after that: an animation
    // that outlived its view would fail the test here.
    void TearDown() override {
        window.reset();
        EXPECT_EQ(ui::Animator::runningCount(), 0);
    }
};

// Alpha comes first in the text, so opaque red is #ffff0000 and full transparency is #00000000.
// Comparing text makes a failed check print both colours.
std::string hex(const QColor& colour) {
    return colour.name(QColor::HexArgb).toStdString();
}

// The colour (#aarrggbb) at a point of a picture taken at any scale.
std::string shownAt(const QImage& shot, const QPointF& point) {
    // Points become pixels through the picture's own ratio: at 2, the point (95.5, 118.5) is the
    // pixel (191, 237). toPoint() rounds to the nearest pixel.
    return hex(shot.pixelColor((point * shot.devicePixelRatio()).toPoint()));
}

QImage filledImage(const QSizeF& size, const QColor& colour) {
    // The picture keeps a ratio of 1, so a size of 60 x 60 gives as many pixels, and a fractional
    // size is rounded.
    QImage pixels(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(colour);
    return pixels;
}

TEST_F(ViewsTest, AnimationsRunOnTheClockAndEndOnceWithTheirOutcome) {
    auto* v = new ui::View(QRectF(0, 0, 100, 100));
    window->addSubview(v);
    // Collects the outcomes in the order the completions come, so a completion called twice would
    // show as an extra entry.
    QList<bool> ends;
    ui::View::animate(
        0.5,
        [&] {
            v->setFrame(QRectF(200, 0, 100, 100));
            v->setAlpha(0);
        },
        [&](bool finished) { ends << finished; }, ui::AnimationCurve::Linear);
    EXPECT_EQ(v->frame().x(), 200);  // the value changes at once...
    EXPECT_EQ(v->alpha(), 0);
    EXPECT_EQ(v->geometry().x(), 0);  // ...what is shown moves with the clock
    // Half of the 500 ms on a linear curve: a slide from 0 to 200 shows near 100.
    clock->advance(250);
    EXPECT_NEAR(v->geometry().x(), 100, 4);
    // 250 + 249 = 499 ms, one short of the end, so the completion must not have come yet; the next
    // millisecond brings it.
    clock->advance(249);
    EXPECT_TRUE(ends.isEmpty());
    clock->advance(1);
    EXPECT_EQ(ends, QList<bool>{true});
    EXPECT_EQ(v->geometry().x(), 200);

    // A move replaced by another, or by a plain set, ends unfinished.
    ui::View::animate(
        1, [&] { v->setFrame(QRectF(0, 0, 100, 100)); }, [&](bool finished) { ends << finished; });
    clock->advance(100);
    // The same view's frame is animated again after 100 of 1000 ms. The new move takes over and
    // the first one's completion gets false.
    ui::View::animate(
        1, [&] { v->setFrame(QRectF(50, 0, 100, 100)); }, [&](bool finished) { ends << finished; });
    clock->advance(100);
    // A plain set ends the running move and shows at once, without waiting for the clock.
    v->setFrame(QRectF(10, 10, 100, 100));
    EXPECT_EQ(v->geometry(), QRect(10, 10, 100, 100));
    // Gives the clock a turn without letting time pass, by which both interrupted moves must have
    // reported.
    clock->advance(0);
    EXPECT_EQ(ends, (QList<bool>{true, false, false}));

    // A slide by transform moves what is shown, not the frame.
    ui::View::animate(0.2, [&] { v->setTransform(QTransform::fromTranslate(0, -30)); });
    clock->advance(200);
    EXPECT_EQ(v->frame(), QRectF(10, 10, 100, 100));
    // The shown place is the frame shifted by the transform: 10 - 30 = -20 down, with x and size
    // unchanged.
    EXPECT_EQ(v->geometry(), QRect(10, -20, 100, 100));
    v->setTransform(QTransform());
    EXPECT_EQ(v->geometry(), QRect(10, 10, 100, 100));

    // Nothing to move: the completion comes on the next turn of the clock.
    ui::View::animate(
        0.3, [] {}, [&](bool finished) { ends << finished; });
    // The completion is not called from inside animate(), even when there is nothing to wait for.
    EXPECT_EQ(ends.size(), 3);
    clock->advance(0);
    EXPECT_EQ(ends.size(), 4);
}

// Moves the marker with the scroll position, stopping the marker's own animation.
class Follower : public QObject, public ui::ScrollViewDelegate {
public:
    // Has to be set before the scroll view reports a move, as it is used without a check. The
    // follower does not own it.
    ui::View* marker = nullptr;
    void scrollViewDidScroll(ui::ScrollView* scroll) override {
        // A tenth of the offset: 750 puts the marker at 75. Being a plain set of the frame, it
        // also ends an animation of that frame.
        marker->setFrame(QRectF(scroll->contentOffset().x() / 10, 0, 10, 10));
    }
};

TEST_F(ViewsTest, AMoveMayStopOtherMovesWhileItSteps) {
    auto* scroll = new ui::ScrollView(QRectF(0, 0, 375, 300));
    scroll->setContentSize(QSizeF(375 * 3, 300));
    auto* marker = new ui::View(QRectF(0, 0, 10, 10));
    window->addSubview(scroll);
    window->addSubview(marker);
    Follower follower;
    follower.marker = marker;
    scroll->setDelegate(&follower);
    QList<bool> ends;
    // Started before the scroll's own move, so both are running when the clock advances. A step of
    // the scroll calls the delegate, which ends this animation while the moves are being stepped;
    // the stepping has to bear that loss.
    ui::View::animate(
        1, [&] { marker->setFrame(QRectF(300, 0, 10, 10)); },
        [&](bool finished) { ends << finished; });
    scroll->setContentOffset(QPointF(750, 0), true);
    clock->advance(1000);
    // One entry, false: the marker's move was stopped and reported once, though its own second had
    // passed as well.
    EXPECT_EQ(ends, QList<bool>{false});
    EXPECT_EQ(scroll->contentOffset(), QPointF(750, 0));
    // The follower's last word counts: 750 / 10 = 75, not the 300 the marker's own animation was
    // heading for.
    EXPECT_EQ(marker->geometry(), QRect(75, 0, 10, 10));
}

TEST_F(ViewsTest, StackingTagsAndAutoresizing) {
    auto* parent = new ui::View(QRectF(0, 0, 200, 100));
    window->addSubview(parent);
    auto* a = new ui::View;
    auto* b = new ui::View;
    auto* c = new ui::View;
    a->setTag(1);
    b->setTag(2);
    c->setTag(2);
    parent->addSubview(a);
    parent->addSubview(b);
    // From a, b this gives c, a, b. Both b and c carry tag 2, so the search by tag below depends
    // on this order.
    parent->insertSubviewBelow(c, a);
    EXPECT_EQ(parent->subviews(), (QList<ui::View*>{c, a, b}));
    EXPECT_EQ(parent->viewWithTag(2), c);  // depth first, back to front
    parent->bringSubviewToFront(c);
    // Bringing c to the front gave a, b, c. Inserting b, already a subview, moves it and does not
    // list it twice: a, c, b.
    parent->insertSubviewAbove(b, c);
    EXPECT_EQ(parent->subviews(), (QList<ui::View*>{a, c, b}));
    // The search goes below the window's direct subviews, as a is a child of the parent.
    EXPECT_EQ(window->viewWithTag(1), a);

    auto* fill = new ui::View(QRectF(10, 10, 180, 20));
    // The width takes the whole growth of the parent: 100 points wider makes 180 into 280, while
    // the left edge, top and height stay.
    fill->setAutoresizingMask(ui::FlexibleWidth);
    auto* pinned = new ui::View(QRectF(150, 70, 40, 20));
    // The left and top margins take the growth, so the view keeps its size and its distance from
    // the right and bottom edges: 150 + 100 = 250 and 70 + 100 = 170.
    pinned->setAutoresizingMask(ui::FlexibleLeftMargin | ui::FlexibleTopMargin);
    parent->addSubview(fill);
    parent->addSubview(pinned);
    // Resizing comes after the subviews are added, since the masks act on a change of the parent's
    // size from 200 x 100 to 300 x 200.
    parent->setFrame(QRectF(0, 0, 300, 200));
    EXPECT_EQ(fill->frame(), QRectF(10, 10, 280, 20));
    EXPECT_EQ(pinned->frame(), QRectF(250, 170, 40, 20));
    // The point is added to the view's place, (250, 170), and the parent stands at the origin, so
    // the result is (251, 171).
    EXPECT_EQ(pinned->convertPoint(QPointF(1, 1), nullptr), QPointF(251, 171));
}

TEST_F(ViewsTest, TouchesPassThroughViewsThatTakeNone) {
    int taps = 0;
    auto* button = new ui::Button(QRectF(0, 0, 100, 100));
    button->addAction(ui::ControlEvent::TouchUpInside, window.get(), [&] { ++taps; });
    window->addSubview(button);
    // Added after the button and of the same frame, so it lies in front and decides whether a
    // touch gets through.
    auto* cover = new ui::View(QRectF(0, 0, 100, 100));
    window->addSubview(cover);
    struct Case {
        const char* what;
        std::function<void()> set;
        // A running total, not the taps of one case: a case that lets the touch through is one
        // higher than the case before it.
        int tapsAfter;
    };
    const Case cases[] = {
        {"a plain cover takes the touch", [] {}, 0},
        {"no interaction", [&] { cover->setUserInteractionEnabled(false); }, 1},
        {"interaction back", [&] { cover->setUserInteractionEnabled(true); }, 1},
        {"all but transparent", [&] { cover->setAlpha(0.005); }, 2},
        {"faint but there", [&] { cover->setAlpha(0.05); }, 2},
        {"hidden", [&] { cover->setHidden(true); }, 3},
        {"shown again", [&] { cover->setHidden(false); }, 3},
        {"taken off the window", [&] { cover->removeFromSuperview(); }, 4},
        {"put back, it shows and takes touches again", [&] { window->addSubview(cover); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes the cover as the previous case left it, so the order of the table matters. Alpha
        // 0.05, for instance, is tried on a cover that takes touches and stays set in the cases
        // after it.
        c.set();
        krtest::tap(window.get(), QPointF(50, 50));
        EXPECT_EQ(taps, c.tapsAfter);
    }

    // A tap recognizer sees taps on its view's subviews; a drag is no tap.
    int recognized = 0;
    auto* tap = new ui::TapGestureRecognizer([&](ui::GestureRecognizer*) { ++recognized; });
    window->addGestureRecognizer(tap);
    // The cover was put back by the last case and takes this tap from the button, so the button's
    // count stays at 4, yet the recognizer on the window still sees it.
    krtest::tap(window.get(), QPointF(50, 50));
    krtest::drag(window.get(), QPointF(50, 50), QPointF(50, 200));
    EXPECT_EQ(recognized, 1);
    EXPECT_EQ(taps, 4);
}

TEST_F(ViewsTest, ImagesComeFromResourcesAndAMissingOneShowsAPlaceholder) {
    const ui::Image back = ui::Image::named("home_back");
    EXPECT_FALSE(back.isPlaceholder());
    // Sizes are in points: at scale 2 this picture has 26 x 44 pixels.
    EXPECT_EQ(back.size(), QSizeF(13, 22));
    EXPECT_EQ(back.scale(), 2);
    // A name may carry its file extension.
    EXPECT_EQ(ui::Image::named("nav_back_red.png").size(), QSizeF(22, 44));

    // Has to be in place before the missing picture is asked for, or the message naming it would
    // not be captured.
    console::Capture log;
    const ui::Image missing = ui::Image::named("no_such_picture");
    EXPECT_TRUE(missing.isPlaceholder());
    EXPECT_FALSE(missing.isNull());
    EXPECT_TRUE(log.contains("no_such_picture"));

    auto* view = new ui::ImageView(missing);
    view->setFrame(QRectF(0, 0, 24, 24));
    window->addSubview(view);
    const QImage shot = krtest::renderToPng(window.get(), krtest::tempDir() + "/missing.png");
    // The bare window shows black, so another colour means the placeholder was drawn. The view's
    // size, 24 x 24, is set by hand and not taken from the picture.
    EXPECT_NE(shot.pixelColor(12, 3), QColor(Qt::black));  // something shows where it is
}

TEST_F(ViewsTest, AResourcePictureIsDrawnIntoPixelsOnceForAllItsCopies) {
    const ui::Image picture = ui::Image::unshared("home_back");
    // Copied before any pixels are asked for, so the two must share the drawing to come and not
    // just a finished result.
    const ui::Image copy = picture;
    EXPECT_EQ(copy.size(), QSizeF(13, 22));  // known before any pixel is drawn

    // Asks the copy first; the original must then answer with the same pixels.
    const QImage pixels = copy.pixels();
    ASSERT_EQ(pixels.size(), QSize(26, 44));
    // QImages that share their data have the same cache key, while a second drawing would have a
    // key of its own even with equal pixels.
    EXPECT_EQ(picture.pixels().cacheKey(), pixels.cacheKey());
    EXPECT_EQ(picture, ui::Image(pixels, 2));
    // A picture that failed to draw could still have the right size, so look for one fully opaque
    // pixel and stop at the first.
    bool inked = false;
    for (int y = 0; y < pixels.height() && !inked; ++y) {
        for (int x = 0; x < pixels.width() && !inked; ++x) {
            inked = pixels.pixelColor(x, y).alpha() == 255;
        }
    }
    EXPECT_TRUE(inked) << "the picture's pixels are blank";
}

// A 10 × 10 picture at two pixels to the point: four red rows, one green, five blue. Drawn
// 20 × 30 with a top cap of 4, only the green row grows; with no left cap it spans the width.
TEST_F(ViewsTest, ACappedPictureStretchesOnlyTheStripAfterItsCap) {
    const ui::Image bands = ui::Image::drawn(QSizeF(10, 10), 2, [](QPainter& painter) {
        painter.fillRect(QRectF(0, 0, 10, 4), Qt::red);
        painter.fillRect(QRectF(0, 4, 10, 1), Qt::green);
        painter.fillRect(QRectF(0, 5, 10, 5), Qt::blue);
    });
    // Draws at one pixel to the point, so a row of the target is a point of the 20 x 30 area.
    const auto drawnAt = [](const ui::Image& image) {
        QImage target(20, 30, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        image.draw(painter, QRectF(0, 0, 20, 30));
        return target;
    };
    // The top 4 rows and the 5 rows below the strip keep their height, so the green strip gets 30
    // - 4 - 5 = 21 rows: red is 0 to 3, green 4 to 24, blue 25 to 29.
    const QImage capped = drawnAt(bands.stretchableImage(0, 4));
    EXPECT_EQ(bands.stretchableImage(0, 4).topCapHeight(), 4);
    struct Probe {
        int y;
        QColor color;
    };
    for (const Probe& probe : {Probe{1, Qt::red}, Probe{6, Qt::green}, Probe{15, Qt::green},
                               Probe{23, Qt::green}, Probe{26, Qt::blue}, Probe{29, Qt::blue}}) {
        SCOPED_TRACE(probe.y);
        // Columns 1 and 18 lie near both sides of the 20, so a picture that kept its width of 10
        // would fail one of them.
        EXPECT_EQ(capped.pixelColor(1, probe.y), probe.color);
        EXPECT_EQ(capped.pixelColor(18, probe.y), probe.color);
    }
    // Uncapped, the same picture scales whole: its red reaches row 11.
    EXPECT_EQ(drawnAt(bands).pixelColor(1, 10), QColor(Qt::red));
}

TEST_F(ViewsTest, TextMeasuresLineByLineWithSpacingBetweenLines) {
    const QFont font = fonts::systemFont(14);
    // The expected sizes are built from the font's own measures, so they hold whichever font the
    // system gives.
    const qreal line = QFontMetricsF(font).height();
    const qreal wide = ui::TextLayout::singleLineWidth("取件员接单", font);
    ui::ParagraphStyle spaced;
    spaced.lineSpacing = 5;
    // Lets a line break between any two characters. At a width of wide + 1 five characters fit and
    // a sixth does not, so ten of them make two lines.
    spaced.lineBreak = ui::LineBreak::CharWrap;
    struct Case {
        const char* what;
        QString text;
        qreal width;
        ui::ParagraphStyle style;
        // Zero sets no limit. With a limit of 1 the height is one line without spacing, since
        // spacing counts between lines and not after the last.
        int maxLines;
        QSizeF size;
    };
    const Case cases[] = {
        {"empty", "", 100, {}, 0, QSizeF(0, 0)},
        {"one line", "取件员接单", 300, spaced, 0, QSizeF(wide, line)},
        {"two lines and one spacing", "取件员接单取件员接单", wide + 1, spaced, 0,
         QSizeF(wide, 2 * line + 5)},
        {"a line break", "取件员接单\n取件员接单", 300, spaced, 0, QSizeF(wide, 2 * line + 5)},
        {"cut to one line", "取件员接单取件员接单", wide + 1, spaced, 1, QSizeF(wide, line)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QSizeF size =
            ui::TextLayout::boundingSize(c.text, font, c.width, c.style, c.maxLines);
        EXPECT_NEAR(size.width(), c.size.width(), 0.01);
        EXPECT_NEAR(size.height(), c.size.height(), 0.01);
    }
}

TEST_F(ViewsTest, PagingScrollViewSettlesOnWholePages) {
    auto* scroll = new ui::ScrollView(QRectF(0, 0, 375, 667));
    // Four pages of 375 points, so offsets run from 0 to 1500 - 375 = 1125.
    scroll->setContentSize(QSizeF(375 * 4, 667));
    scroll->setPagingEnabled(true);
    scroll->setBounces(false);
    window->addSubview(scroll);
    struct Case {
        const char* what;
        qreal dx;
        // Speed comes from these two: 60 points in 3 steps of 16 ms is a flick, while 100 points
        // in 10 steps of 60 ms is slow and has to pass half a page, 187.5 points, to go on.
        int steps, stepMs;
        // Where the view rests after the case, which is where the next one starts: the flick from
        // 375 ends at 750, and the one back returns to 375.
        qreal offsetAfter;
    };
    const Case cases[] = {
        {"a slow short drag falls back", -100, 10, 60, 0},
        {"a slow long drag goes on", -250, 10, 60, 375},
        {"a quick flick goes one page", -60, 3, 16, 750},
        {"back by a flick", 60, 3, 16, 375},
        {"no bounce past the first page", 500, 10, 60, 0},
        {"nor past the last", -2000, 10, 16, 1125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        krtest::drag(window.get(), QPointF(200, 300), QPointF(200 + c.dx, 300), c.steps, c.stepMs);
        // Gives the settling move time to end before the offset is read.
        clock->advance(300);
        EXPECT_EQ(scroll->contentOffset(), QPointF(c.offsetAfter, 0));
    }
}

TEST_F(ViewsTest, WhatLiesOutsideAViewShowsUnlessTheViewClips) {
    const QColor red(255, 0, 0), green(0, 204, 153), grey(221, 221, 221);
    struct Case {
        const char* what;
        // Called anew for both clipping settings, because the loop deletes the view after its
        // picture is taken.
        std::function<ui::View*()> build;  // a view at (100, 100), 40 x 40 or as said
        QPointF inside;                    // window points
        QColor insideColour;
        QPointF outside;
        QColor outsideColour;
    };
    const Case cases[] = {
        {"a subview over the right and bottom edges",
         [&] {
             auto* v = new ui::View(QRectF(100, 100, 40, 40));
             // In the window the subview covers 130 to 150 both ways and its parent ends at 140,
             // so (146, 146) is past both edges.
             auto* sub = new ui::View(QRectF(30, 30, 20, 20));
             sub->setBackgroundColor(red);
             v->addSubview(sub);
             return v;
         },
         {135, 135},
         red,
         {146, 146},
         red},
        {"a subview of a subview over the left edge",
         [&] {
             auto* v = new ui::View(QRectF(100, 100, 40, 40));
             auto* middle = new ui::View(QRectF(0, 0, 40, 40));
             // Starts at 100 - 10 = 90 in the window, so (94, 120) shows a part that lies outside
             // both the view and the one between them.
             auto* sub = new ui::View(QRectF(-10, 10, 20, 20));
             sub->setBackgroundColor(red);
             middle->addSubview(sub);
             v->addSubview(middle);
             return v;
         },
         {105, 120},
         red,
         {94, 120},
         red},
        {"four page dots in a control narrower than their row, the current one first",
         [&] {
             // (39 - 55) / 2 = -8, so the row starts at 92. Four dots 16 points apart make 48 plus
             // one dot's width, 7, which puts the first centre at 95.5 and the second at 111.5.
             // Half the height, 18.5, gives 118.5 down.
             auto* dots = new ui::PageControl(QRectF(100, 100, 39, 37));
             dots->setPageIndicatorTintColor(grey);
             dots->setCurrentPageIndicatorTintColor(green);
             dots->setNumberOfPages(4);
             return dots;
         },
         // The row is 55 points wide, centred: dots centred 4.5 points left of the
         // control, then every 16 points.
         {111.5, 118.5},
         grey,
         {95.5, 118.5},
         green},
        {"a centred picture larger than its view",
         [&] {
             auto* v = new ui::ImageView(QRectF(100, 100, 40, 40));
             v->setContentMode(ui::ContentMode::Center);
             // 60 points centred in 40 reach 10 past each edge, from 90 to 150 in the window, so x
             // = 95 lies in the overhang.
             v->setImage(ui::Image(filledImage(QSizeF(60, 60), red)));
             return v;
         },
         {120, 120},
         red,
         {95, 120},
         red},
    };
    for (const Case& c : cases) {
        for (const bool clips : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (clips ? ", clipping" : ", not clipping"));
            ui::View* view = c.build();
            view->setClipsToBounds(clips);
            window->addSubview(view);
            const QImage shot =
                krtest::renderToPng(window.get(), krtest::tempDir() + "/out.png", 2);
            EXPECT_EQ(shownAt(shot, c.inside), hex(c.insideColour));
            // When the view clips, the bare window shows at the outside point, and it is black.
            EXPECT_EQ(shownAt(shot, c.outside), hex(clips ? QColor(Qt::black) : c.outsideColour));
            // Takes the view out of the window, or it would still show under the next case's and
            // spoil the outside point.
            delete view;
        }
    }
}

TEST_F(ViewsTest, TouchesLandOnlyInsideBoundsWhateverShowsOutside) {
    QStringList tapped;
    auto button = [&](const QRectF& frame, const QString& name) {
        auto* b = new ui::Button(frame);
        // The name is captured by value because the action runs long after this lambda has
        // returned; the list is shared by reference and outlives the taps.
        b->addAction(ui::ControlEvent::TouchUpInside, window.get(),
                     [&tapped, name] { tapped << name; });
        return b;
    };
    window->addSubview(button(QRectF(140, 100, 40, 40), "behind"));
    // In front: a view whose button reaches 20 points past its right edge, over "behind".
    auto* front = new ui::View(QRectF(100, 100, 40, 40));
    // In the window this button covers x from 120 to 160, while its parent ends at 140, where
    // "behind" begins.
    front->addSubview(button(QRectF(20, 0, 40, 40), "spilling"));
    window->addSubview(front);

    krtest::tap(window.get(), QPointF(130, 120));  // inside both
    // x = 150 lies within the button's own frame but outside its parent's bounds, so the touch
    // does not reach the button and goes to the view behind.
    krtest::tap(window.get(), QPointF(150, 120));  // the spilling part shows over "behind"
    EXPECT_EQ(tapped, (QStringList{"spilling", "behind"}));
}

TEST_F(ViewsTest, RoundedCutsHaveSmoothEdges) {
    struct Case {
        const char* what;
        std::function<void(ui::View*)> cut;
    };
    const Case cases[] = {
        {"rounded corners of a clipping view",
         [](ui::View* v) {
             v->setCornerRadius(20);
             v->setClipsToBounds(true);
         }},
        {"a rounded mask",
         [](ui::View* v) {
             QPainterPath path;
             path.addRoundedRect(v->bounds(), 20, 20);
             v->setMaskPath(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A red subview fills the cut view: the cut shows on what the subviews show too. The
        // picture is of a clear view around it, so that what is cut away is transparent.
        auto* around = new ui::View(QRectF(100, 100, 60, 60));
        // Takes the bounds, not the frame, of the outer view, so it lies at its origin and points
        // in the picture are points of the cut view.
        auto* view = new ui::View(around->bounds());
        auto* fill = new ui::View(view->bounds());
        fill->setBackgroundColor(Qt::red);
        view->addSubview(fill);
        c.cut(view);
        around->addSubview(view);
        window->addSubview(around);
        const QImage shot = krtest::renderToPng(around, krtest::tempDir() + "/cut.png", 2);
        // The corner's arc is centred at (20, 20) with a radius of 20; (1, 1) is about 27 away
        // from it and is therefore cut off.
        EXPECT_EQ(shownAt(shot, {1, 1}), "#00000000");
        EXPECT_EQ(shownAt(shot, {30, 30}), "#ffff0000");
        // Pixels the arc crosses are partly covered.
        int partial = 0;
        // 40 pixels are 20 points at scale 2, which is the square that holds the top left arc.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const int alpha = shot.pixelColor(x, y).alpha();
                // Adds one for a pixel neither clear nor full.
                partial += alpha > 0 && alpha < 255;
            }
        }
        // A hard cut would give none, while an arc of 40 pixels' radius crosses well over 20.
        EXPECT_GE(partial, 20);
        delete around;
    }
}

// A view that counts the times it is drawn.
class CountingView : public ui::View {
public:
    using ui::View::View;
    int draws = 0;

protected:
    // Draws nothing of its own; the colour that shows is the background set on the view.
    void draw(QPainter& painter) override {
        Q_UNUSED(painter);
        ++draws;
    }
};

// A view faded or cut, with a subview, over a view that fills the window.
struct Layered {
    // Describes both the window a test starts from and, once a case has altered it, the window
    // that should result.
    QColor under = Qt::white;
    QRectF frame{50, 50, 100, 100};
    qreal alpha = 0.5;
    // Zero leaves the layer without clipping, so that the fade alone is tested.
    qreal corner = 0;
    QColor inner = Qt::red;
    QRectF innerFrame{10, 10, 40, 40};
    bool second = false;  // a second subview, blue, at the bottom right
};

// Pointers for a case to change the views by. They own nothing and hold as long as the window
// does.
struct LayeredViews {
    ui::View* under;
    ui::View* layer;
    CountingView* inner;
};

// Takes all that varies from the description, so two windows built from equal descriptions should
// give the same picture. The layer is added last and lies over the view that fills the window.
LayeredViews buildLayered(ui::Window* window, const Layered& s) {
    auto* under = new ui::View(window->bounds());
    under->setBackgroundColor(s.under);
    window->addSubview(under);
    auto* layer = new ui::View(s.frame);
    layer->setAlpha(s.alpha);
    layer->setCornerRadius(s.corner);
    layer->setClipsToBounds(s.corner > 0);
    auto* inner = new CountingView(s.innerFrame);
    inner->setBackgroundColor(s.inner);
    layer->addSubview(inner);
    if (s.second) {
        // The case that adds a subview later builds the same one by hand, so frame and colour have
        // to match there.
        auto* second = new ui::View(QRectF(60, 60, 30, 30));
        second->setBackgroundColor(Qt::blue);
        layer->addSubview(second);
    }
    window->addSubview(layer);
    return {under, layer, inner};
}

// The picture of a faded or cut view is kept from one frame to the next: each change in it
// shows in the next frame as in a window built afresh, and changes elsewhere do not draw it
// again.
TEST_F(ViewsTest, AFadedOrCutViewShowsEveryChangeInItAndIsNotDrawnAgainForOthers) {
    struct Case {
        const char* what;
        // Changes the views, and what they should show to match.
        std::function<void(ui::Window*, const LayeredViews&, Layered&)> change;
        // Whether the next picture runs the inner view's draw() again, as opposed to using the
        // layer's kept picture.
        bool drawnAgain;
    };
    const Case cases[] = {
        {"what lies under it changes colour",
         [](ui::Window*, const LayeredViews& v, Layered& s) {
             s.under = Qt::yellow;
             v.under->setBackgroundColor(s.under);
         },
         false},
        {"its alpha changes",
         [](ui::Window*, const LayeredViews& v, Layered& s) {
             // Alpha fades the layer as a whole, so its kept picture can be shown again at another
             // strength.
             s.alpha = 0.8;
             v.layer->setAlpha(s.alpha);
         },
         false},
        {"it moves",
         [](ui::Window*, const LayeredViews& v, Layered& s) {
             s.frame.translate(30, 20);
             v.layer->setFrame(s.frame);
         },
         true},
        {"a subview changes colour",
         [](ui::Window*, const LayeredViews& v, Layered& s) {
             s.inner = Qt::green;
             v.inner->setBackgroundColor(s.inner);
         },
         true},
        {"a subview moves",
         [](ui::Window*, const LayeredViews& v, Layered& s) {
             s.innerFrame.translate(20, 30);
             v.inner->setFrame(s.innerFrame);
         },
         true},
        {"a subview is added",
         [](ui::Window*, const LayeredViews& v, Layered& s) {
             s.second = true;
             auto* second = new ui::View(QRectF(60, 60, 30, 30));
             second->setBackgroundColor(Qt::blue);
             v.layer->addSubview(second);
         },
         true},
        {"a subview changes colour while the window is hidden",
         [](ui::Window* window, const LayeredViews& v, Layered& s) {
             // The colour changes while nothing is on screen; the kept picture must still count as
             // out of date when the window comes back.
             window->hide();
             s.inner = Qt::magenta;
             v.inner->setBackgroundColor(s.inner);
             window->makeKeyAndVisible();
         },
         true},
    };
    for (const bool cut : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (cut ? ", cut at round corners" : ", faded"));
            Layered s;
            // Swaps the fade for the cut, so the two reasons to keep a picture are tried apart.
            if (cut) {
                s.alpha = 1;
                s.corner = 20;
            }
            // A window of its own for this pass, so no kept picture carries over from another
            // case.
            ui::Window shown;
            shown.makeKeyAndVisible();
            const LayeredViews views = buildLayered(&shown, s);
            // A picture of the window keeps the layer's picture for the next one.
            ui::Snapshot::render(&shown, 2);
            const int draws = views.inner->draws;
            // Without a first draw the comparison below would prove nothing about the kept
            // picture.
            ASSERT_GT(draws, 0);
            c.change(&shown, views, s);
            const QImage changed = ui::Snapshot::render(&shown, 2);
            // Asks whether the count rose, not by how much, so drawing more than once for one
            // picture is allowed.
            EXPECT_EQ(views.inner->draws > draws, c.drawnAgain);

            // Built from the altered description and never pictured before, so it has no kept
            // picture and shows what the changed window should look like.
            ui::Window fresh;
            fresh.makeKeyAndVisible();
            buildLayered(&fresh, s);
            // Compares the pixels exactly, so even a slight difference in blending at the round
            // corners fails.
            EXPECT_TRUE(changed == ui::Snapshot::render(&fresh, 2));
        }
    }

    // A view never shown, drawn into pictures only (a marker for a map): its changes are not
    // marked, and each picture draws it anew.
    ui::View host(QRectF(0, 0, 200, 200));
    auto* layer = new ui::View(QRectF(50, 50, 100, 100));
    layer->setAlpha(0.5);
    auto* inner = new ui::View(QRectF(10, 10, 40, 40));
    inner->setBackgroundColor(Qt::red);
    layer->addSubview(inner);
    host.addSubview(layer);
    const QImage red = ui::Snapshot::render(&host, 2);
    inner->setBackgroundColor(Qt::green);
    // A picture reused from the first render would still be red and make the two equal.
    EXPECT_FALSE(red == ui::Snapshot::render(&host, 2));
}

// Counts the pixels of a picture close to a colour, within a box of points.
int pixelsNear(const QImage& shot, const QRectF& box, const QColor& colour) {
    int count = 0;
    const qreal scale = shot.devicePixelRatio();
    const QRect pixels((box.topLeft() * scale).toPoint(), (box.size() * scale).toSize());
    // bottom() and right() of a QRect are its last row and column, hence the <=.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Adds up the differences of the three channels and leaves alpha out. Against pure
            // red, (235, 20, 15) differs by 55 and counts, while (215, 20, 0) differs by 60 and
            // does not. This admits slightly blended edges of letters.
            count += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                         qAbs(c.blue() - colour.blue()) <
                     60;
        }
    }
    return count;
}

TEST_F(ViewsTest, LabelRangesHaveTheirOwnColourFontAndUnderline) {
    auto* label = new ui::Label(QRectF(0, 0, 200, 40));
    label->setBackgroundColor(Qt::white);
    window->addSubview(label);
    ui::AttributedText text;
    text.text = "MMMM\tMMMM";
    text.font = fonts::systemFont(14);
    text.color = Qt::black;
    // A range gives its start and length first: 5 and 4 are the second word, in red, and 4 and 1
    // are the tab. The tab's invalid colour and empty font leave the text's own in force; what it
    // adds is the blue underline.
    text.ranges = {{5, 4, QColor(255, 0, 0)},
                   {4, 1, QColor(), std::nullopt, true, QColor(0, 0, 255)}};
    label->setAttributedText(text);
    // Splits the label into boxes for the first word and the tab. The word has to end between 28
    // and 56 points, as the checks below take 56 for the stop the tab reaches.
    const qreal mWidth = ui::TextLayout::singleLineWidth("MMMM", text.font);
    const QImage shot = krtest::renderToPng(label, krtest::tempDir() + "/ranges.png", 2);
    EXPECT_GT(pixelsNear(shot, QRectF(0, 0, mWidth, 40), Qt::black), 20);
    EXPECT_EQ(pixelsNear(shot, QRectF(0, 0, mWidth, 40), QColor(255, 0, 0)), 0);
    // The tab stands up to the next stop, 28 points apart, underlined in blue.
    EXPECT_GT(pixelsNear(shot, QRectF(mWidth + 1, 0, 2 * 28 - mWidth - 2, 40), QColor(0, 0, 255)),
              4);
    // The second word starts at the stop, so from 56 to the right edge there must be red and no
    // black.
    EXPECT_GT(pixelsNear(shot, QRectF(2 * 28, 0, 200 - 2 * 28, 40), QColor(255, 0, 0)), 20);
    EXPECT_EQ(pixelsNear(shot, QRectF(2 * 28, 0, 200 - 2 * 28, 40), Qt::black), 0);

    // A larger font in a range makes the text larger; plain text drops the ranges.
    const QSizeF plain = label->sizeThatFits(QSizeF());
    // Replaces both earlier ranges: the first word now has twice the font size, which must widen
    // the text and raise its line.
    text.ranges = {{0, 4, QColor(), fonts::systemFont(28)}};
    label->setAttributedText(text);
    EXPECT_GT(label->sizeThatFits(QSizeF()).width(), plain.width());
    EXPECT_GT(label->sizeThatFits(QSizeF()).height(), plain.height());
    label->setText("MMMM");
    EXPECT_TRUE(label->attributedText().ranges.isEmpty());
}

TEST_F(ViewsTest, CyclingLabelChangesAtOnceOrCrossFades) {
    auto* label = new ui::CyclingLabel(QRectF(0, 0, 200, 30));
    window->addSubview(label);
    label->setText("one");
    EXPECT_EQ(label->currentLabel()->text(), "one");
    EXPECT_EQ(label->currentLabel()->alpha(), 1);
    // Two labels share the place: the one with the current text is opaque and the other is clear,
    // even with no fade.
    EXPECT_EQ(label->otherLabel()->alpha(), 0);

    label->setTransitionEffect(ui::CyclingLabel::TransitionEffect::CrossFade);
    label->setTransitionDuration(0.4);
    label->setText("two");
    EXPECT_EQ(label->text(), "two");
    // The earlier text stays on the other label, so both texts are there to be shown during the
    // fade.
    EXPECT_EQ(label->otherLabel()->text(), "one");
    // The old text fades out while the new one fades in.
    clock->advance(200);
    // Half of the 400 ms has passed and both fades still run, one for each label. The alphas read
    // next are already the final ones, since an animated value changes at once.
    EXPECT_EQ(ui::Animator::runningCount(), 2);
    EXPECT_EQ(label->currentLabel()->alpha(), 1);
    EXPECT_EQ(label->otherLabel()->alpha(), 0);
    // 200 + 300 = 500 ms, past the end of both fades.
    clock->advance(300);
    EXPECT_EQ(ui::Animator::runningCount(), 0);
}

}  // namespace

// Stands outside the fixture: the labels are laid out and asked for their lines without a window.
TEST(LabelTest, TruncatingModesCutTheLineAtTheirEnd) {
    const QString text = QStringLiteral("138 0013 8000 555 666 777");
    struct Case {
        ui::LineBreak mode;
        bool ellipsisFirst;
    };
    for (const Case& c :
         {Case{ui::LineBreak::TruncatingHead, true}, Case{ui::LineBreak::TruncatingTail, false}}) {
        SCOPED_TRACE(int(c.mode));
        // 90 points are too few for the whole text at this font size, so a cut is forced in both
        // modes.
        ui::Label label(QRectF(0, 0, 90, 20));
        label.setFont(fonts::systemFont(15));
        label.setLineBreakMode(c.mode);
        label.setText(text);
        const QStringList shown = label.shownLines();
        // Stops here if there is no line, as first() must not be called on an empty list.
        ASSERT_EQ(shown.size(), 1);
        const QString line = shown.first();
        // The ellipsis is a single character, so dropping one character below leaves just the text
        // that was kept.
        const QChar ellipsis(0x2026);
        ASSERT_EQ(c.ellipsisFirst ? line.front() : line.back(), ellipsis) << line.toStdString();
        const QString kept = c.ellipsisFirst ? line.mid(1) : line.chopped(1);
        EXPECT_FALSE(kept.isEmpty());
        // What is left must be an unbroken piece from the far end: the end of the text when its
        // head is cut, the start when its tail is.
        EXPECT_TRUE(c.ellipsisFirst ? text.endsWith(kept) : text.startsWith(kept));
        // The ellipsis counts towards the width, so room for it has to be left when the text is
        // cut.
        EXPECT_LE(QFontMetricsF(label.font()).horizontalAdvance(line), 90);
    }
    // Text that fits is left whole.
    ui::Label fits(QRectF(0, 0, 300, 20));
    fits.setFont(fonts::systemFont(15));
    // A cutting mode is set here too, so the missing ellipsis comes from the room there is and not
    // from the mode.
    fits.setLineBreakMode(ui::LineBreak::TruncatingHead);
    fits.setText(text);
    EXPECT_EQ(fits.shownLines(), QStringList{text});
}

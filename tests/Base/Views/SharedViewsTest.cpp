/*
 * Checks the shared views by driving them as an app would and reading back what they leave on
 * screen. QR images go through a real decoder, while the HUD, guide, empty page, arc and star row
 * are built directly or through their static helpers. Time comes from a manual clock, so an
 * animation or a timed hide moves only when a test advances it. Views removed during a test are
 * deleted later, so checks on their absence flush the pending deletes first.
 */
#include "Base/Views/KRGuideView.h"
#include "Base/Views/KRProgressView.h"
#include "Base/Views/KRStarGradeView.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/QRCodeGenerator.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Clock/ManualClock.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/PageControl.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/Label.h"
#include "UI/Views/Animator.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/ShapeLayer.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <zbar.h>
#include <QPainter>
#include <QtMath>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The clock is declared before the window and so is destroyed after it, which leaves manual time
// available for the whole of the window's life.
class SharedViewsTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    void SetUp() override { window->makeKeyAndVisible(); }
    void TearDown() override {
        // The order matters: pending hides and fades run out first, then the window goes, then the
        // deferred deletes are carried out. Only after that does a nonzero animation count mean
        // that an animation was left behind by the test.
        clock->advance(2000);
        window.reset();
        krtest::flushDeletes();
        EXPECT_EQ(ui::Animator::runningCount(), 0);
    }
};

// Returns the text of the first symbol found, or a null string if the scan finds none. A null
// string compares as "" in the caller, so a failed scan shows up as a mismatch against the
// expected text.
QString decode(const QImage& image) {
    // The code's light modules are clear: put it on white, as a printed code would be.
    QImage gray(image.size(), QImage::Format_Grayscale8);
    gray.fill(Qt::white);
    QPainter p(&gray);
    p.drawImage(0, 0, image);
    p.end();
    // The decoder wants rows without padding.
    QByteArray rows;
    // QImage aligns each scan line to four bytes, so a gray image 270 pixels wide has lines of 272
    // bytes. Copying only width() bytes per line keeps the rows from drifting by two bytes each.
    for (int y = 0; y < gray.height(); ++y) {
        rows.append(reinterpret_cast<const char*>(gray.constScanLine(y)), gray.width());
    }
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // Raw bytes back, not the decoder's guess at their character set.
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    // The zbar image refers to the bytes of rows without copying them, so rows has to stay alive
    // and unchanged until the scan is done.
    zbar::Image z(unsigned(gray.width()), unsigned(gray.height()), "Y800", rows.constData(),
                  unsigned(rows.size()));
    if (scanner.scan(z) <= 0) {
        return QString();
    }
    return QString::fromUtf8(z.symbol_begin()->get_data());
}

TEST(QRCodeGeneratorTest, ImagesDecodeBackWithTheirModuleGeometry) {
    struct Case {
        QString text;
        qreal size;
        bool image;
    };
    // An empty text, a size that truncates to 0 pixels and a text too long for any symbol each
    // give a null image. The largest QR symbol holds 2953 bytes at level L in byte mode, which
    // lowercase letters require, so 3000 of them cannot fit.
    const Case cases[] = {
        {"", 270, false},
        {"abc", 0.5, false},
        {"abc", 270, true},  // version 1: 21 modules
        {"https://example.invalid/invite?code=取件员A12&x=Yz", 333.7, true},  // mixed case, UTF-8
        {QString(3000, 'x'), 300, false},  // fits no version at level L
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        const ui::Image image = QRCodeGenerator::qrImageForString(c.text, c.size);
        ASSERT_EQ(!image.isNull(), c.image);
        if (!c.image) {
            continue;
        }
        // The side is cut to whole pixels, not rounded: 333.7 gives an image of 333 by 333.
        EXPECT_EQ(image.pixels().size(), QSize(int(c.size), int(c.size)));
        EXPECT_EQ(image.scale(), 1);
        EXPECT_EQ(decode(image.pixels()).toStdString(), c.text.toStdString());
    }
    // 21 modules at 270 pixels: modules of 10, a clear border of 30; the finder's corner
    // module is dark.
    const QImage v1 = QRCodeGenerator::qrImageForString("abc", 270).pixels();
    // The code covers pixels 30 to 239, since 30 + 21 * 10 = 240 is the first pixel of the far
    // border. Module (1, 1) covers 40 to 49, so pixel 45 lies well inside it. Both sides of each
    // edge are probed to catch a shift of a single pixel.
    EXPECT_EQ(qAlpha(v1.pixel(29, 29)), 0);
    EXPECT_EQ(v1.pixel(30, 30), qRgba(0, 0, 0, 255));
    EXPECT_EQ(v1.pixel(239, 30), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(v1.pixel(240, 30)), 0);
    EXPECT_EQ(qAlpha(v1.pixel(45, 45)), 0);  // the finder's light ring, module (1, 1)
}

TEST_F(SharedViewsTest, HudShowsItsIconAndIsGoneAfterOneSecond) {
    MessageHUD::showError("");
    ui::ProgressHUD* hud = ui::ProgressHUD::HUDForView(window.get());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->mode(), ui::ProgressHUD::Mode::CustomView);
    auto* icon = qobject_cast<ui::ImageView*>(hud->customView());
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->image().isPlaceholder());
    // One millisecond short of the hide, the same HUD object must still be attached to the window.
    clock->advance(999);
    EXPECT_EQ(ui::ProgressHUD::HUDForView(window.get()), hud);
    clock->advance(1 + 300);  // hidden at 1.0 s, faded out
    EXPECT_EQ(ui::ProgressHUD::HUDForView(window.get()), nullptr);

    // The message form stays until hidden.
    MessageHUD::showMessage("加载中");
    // Five times the life of the error form, so a message that shared its timer would be gone by
    // now.
    clock->advance(5000);
    ASSERT_NE(ui::ProgressHUD::HUDForView(window.get()), nullptr);
    MessageHUD::hideHUD();
    clock->advance(300);
    EXPECT_EQ(ui::ProgressHUD::HUDForView(window.get()), nullptr);
}

TEST_F(SharedViewsTest, GuideTurnsPagesAndFadesAwayFromTheLastOne) {
    auto* guide = KRGuideView::initGuideViewWithPageCount(4);
    guide->setFrame(window->bounds());
    window->addSubview(guide);
    // The window holds the guide after addSubview, and the guide later removes itself. The
    // QPointer turns null on deletion, so the test can ask about the guide without touching a dead
    // object.
    QPointer<KRGuideView> alive(guide);
    // The page index goes into the name and the second argument selects the suffix: 736 gives
    // "ip6大" and 480 gives "ip4".
    EXPECT_EQ(KRGuideView::imageNameWithPageIndex(2, 736), "引导页2ip6大.png");
    EXPECT_EQ(KRGuideView::imageNameWithPageIndex(3, 480), "引导页3ip4.png");
    EXPECT_FALSE(KRGuideView::getImageWithPageIndex(1).isNull());
    // Which pages hold a picture: only those on screen.
    auto pictured = [guide] {
        // Builds one character per image view in subview order, 'p' for a page holding a picture
        // and '-' for an empty one. With four pages, "p---" means that only the first is loaded.
        QString held;
        for (ui::View* v : guide->scrollView()->subviews()) {
            if (auto* page = qobject_cast<ui::ImageView*>(v)) {
                held += page->image().isNull() ? '-' : 'p';
            }
        }
        return held;
    };
    EXPECT_EQ(pictured(), "p---");
    // A tap on a page but the last does nothing.
    krtest::tap(window.get(), QPointF(180, 300));
    // Longer than the 1000 ms in which the last page's tap removes the guide, so a removal wrongly
    // started here would have finished.
    clock->advance(1100);
    ASSERT_TRUE(alive);
    // Swipes stop at the last page.
    for (int i = 0; i < 5; ++i) {
        // Three swipes lead from page 0 to page 3; the other two push against the end and must not
        // change the page.
        krtest::drag(window.get(), QPointF(300, 300), QPointF(40, 300), 10, 16);
        clock->advance(400);
    }
    EXPECT_EQ(guide->currentPageControl()->currentPage(), 3);
    EXPECT_EQ(pictured(), "---p");
    krtest::tap(window.get(), QPointF(180, 300));
    // Halfway through, the background is fully transparent but the guide still exists; it goes in
    // the second 500 ms.
    clock->advance(500);
    EXPECT_NEAR(guide->startbgView()->alpha(), 0, 1e-9);
    ASSERT_TRUE(alive);
    clock->advance(500);
    krtest::flushDeletes();
    EXPECT_FALSE(alive);
    EXPECT_TRUE(window->subviews().isEmpty());
}

TEST_F(SharedViewsTest, EmptyPageIsBuiltOnceAndChangedOnlyBySetForm) {
    auto* table = new ui::TableView(window->bounds());
    window->addSubview(table);
    EXPECT_EQ(TableViewDefaultPage::defaultPageView(table), nullptr);
    EXPECT_EQ(table->separatorStyle(), ui::SeparatorStyle::None);
    // Setting a page that was never added must not create one, so the lookup below still gives
    // null.
    TableViewDefaultPage::setDefaultPageWithImageName(table, "a", "b", "c", "", "d", {});
    EXPECT_EQ(TableViewDefaultPage::defaultPageView(table), nullptr);

    int taps = 0;
    const QString longTitle = QString(60, QChar(0x53D6));  // several lines of 取
    TableViewDefaultPage::addDefaultPageWithImageName(table, "default_empty_list", longTitle,
                                                      "暂无订单", "", "刷新", [&] { ++taps; });
    // A second add is ignored: the title checked below is still longTitle, not this one.
    TableViewDefaultPage::addDefaultPageWithImageName(table, "x", "另一个");
    ui::View* page = TableViewDefaultPage::defaultPageView(table);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->hidden());
    EXPECT_EQ(page->frame(), QRectF(0, 0, 375, 305));
    // The tags 101, 102 and 103 are how the labels and the button are found, so changing them in
    // the page breaks these lookups.
    auto* title = qobject_cast<ui::Label*>(page->viewWithTag(101));
    auto* sub = qobject_cast<ui::Label*>(page->viewWithTag(102));
    auto* button = qobject_cast<ui::Button*>(page->viewWithTag(103));
    ASSERT_TRUE(title && sub && button);
    EXPECT_EQ(title->text(), longTitle);
    EXPECT_EQ(title->frame().top(), 218);
    EXPECT_GT(title->frame().height(), 40);  // grown to its lines
    EXPECT_EQ(title->frame().height(), qFloor(title->frame().height()));
    EXPECT_EQ(sub->frame().top(), title->frame().bottom() + 8);
    // The button is centred in the 375 wide page: 120 + 135 + 120 = 375.
    EXPECT_EQ(button->frame(), QRectF(120, sub->frame().bottom() + 20, 135, 30));
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);

    TableViewDefaultPage::setDefaultPageWithImageName(table, "", "新标题", "", "", "", {});
    EXPECT_EQ(title->text(), "新标题");
    EXPECT_EQ(sub->text(), "");
    EXPECT_TRUE(button->hidden());
    EXPECT_EQ(sub->frame().top(), title->frame().bottom() + 8);  // frames stay
    // The touch is sent straight to the hidden button, and the handler given at the add must not
    // run again, so taps stays at 1.
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);

    // A target gates its action: the touch counts while it lives and does nothing after.
    auto target = std::make_unique<QObject>();
    TableViewDefaultPage::setDefaultPageWithImageName(
        table, "", "t", "", "", "重试", [&] { taps += 10; }, target.get());
    EXPECT_FALSE(button->hidden());
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 11);
    // The button outlives the target, so the check for a living target has to happen at each
    // touch, not just when the action is set.
    target.reset();
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 11);
}

TEST_F(SharedViewsTest, ProgressArcAndStarRow) {
    KRProgressView arc(QRectF(0, 0, 212, 212));
    // The view stores the complement of what it is given, so 0.25 reads back as 0.75. Both ends of
    // the range, 0 and 1, leave the path empty.
    struct Case {
        float p;
        float percent;
        bool drawn;
    };
    for (const Case& c : {Case{0.25f, 0.75f, true}, Case{0.f, 1.f, false}, Case{1.f, 0.f, false},
                          Case{0.5f, 0.5f, true}}) {
        arc.setPercent(c.p);
        EXPECT_FLOAT_EQ(arc.percent(), c.percent);
        const QPainterPath path = arc.circleLayer()->path();
        EXPECT_EQ(!path.isEmpty(), c.drawn) << c.p;
        if (c.drawn) {
            // The arc ends at the track's right end (15 degrees below the x axis).
            const QPointF end = path.currentPosition();
            // The centre is 212 / 2 = 106 and the radius 104, so the end lies near (206.46,
            // 132.92) for each drawn value. Only the start of the arc moves with the percentage.
            EXPECT_NEAR(end.x(), 106 + 104 * std::cos(0.2617993877991494), 0.05);
            EXPECT_NEAR(end.y(), 106 + 104 * std::sin(0.2617993877991494), 0.05);
        }
    }
    arc.setPercent(0.5f);  // from the top of the circle
    // At one half the arc starts straight above the centre, at y = 106 - 104 = 2.
    EXPECT_NEAR(arc.circleLayer()->path().elementAt(0).x, 106, 0.01);
    EXPECT_NEAR(arc.circleLayer()->path().elementAt(0).y, 2, 0.01);

    struct Star {
        QRectF frame;
        double progress;
        int selected;
        qreal y;
        QSizeF size;
    };
    // Past what an int holds the row is full or empty, whatever the number.
    const double inf = std::numeric_limits<double>::infinity();
    for (const Star& s :
         {Star{{0, 0, 40, 14}, 3.7, 3, 1.5, {67, 14}}, Star{{0, 0, 80, 10}, 5, 5, 0, {80, 11}},
          Star{{0, 0, 40, 14}, 1e10, 5, 1.5, {67, 14}}, Star{{0, 0, 40, 14}, inf, 5, 1.5, {67, 14}},
          Star{{0, 0, 40, 14}, -1e10, 0, 1.5, {67, 14}},
          Star{{0, 0, 40, 14}, std::nan(""), 0, 1.5, {67, 14}}}) {
        KRStarGradeView stars(s.frame);
        stars.setProgress(s.progress);
        stars.display();
        stars.display();  // rebuilt, not added to
        // The stars of the first display() may be waiting for deletion; flushing them first leaves
        // just the current row to count.
        krtest::flushDeletes();
        const QList<ui::View*> views = stars.subviews();
        ASSERT_EQ(views.size(), 5);
        int selected = 0;
        for (ui::View* v : views) {
            auto* star = qobject_cast<ui::ImageView*>(v);
            selected += star->image().name() == "personal_start_selected";
            EXPECT_EQ(star->frame().y(), s.y);
        }
        EXPECT_EQ(selected, s.selected);
        EXPECT_EQ(stars.frame().size(), s.size);
    }
}

}  // namespace

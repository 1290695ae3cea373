/*
 * Checks the frame helpers, corner masks and snapshots of ViewExtensions and the drawing, scaling,
 * rotating and button-image helpers of ImageExtensions. Frame cases each build a fresh view inside
 * a parent, make one change and compare the whole frame, so an edge that should have stayed put is
 * checked too. Image cases draw small pictures and read single pixels back, choosing points well
 * inside each coloured area so that exact edges do not matter. No state is shared between the
 * tests.
 */
#include "Base/Extensions/ImageExtensions.h"
#include "Base/Extensions/ViewExtensions.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"
#include "UI/Views/ShapePath.h"
#include "UI/Views/View.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <functional>

namespace {

using VE = ViewExtensions;

TEST(ViewExtensionsTest, FrameAccessorsMoveOrResizeAsNamed) {
    // One change applied to a fresh view and the whole frame expected after it. Setters for an
    // edge or a centre move the view and keep its size: right edge 100 with width 30 gives x = 70,
    // and centre 50 gives x = 50 - 15 = 35. The lower-case setCenterx and setCentery centre the
    // view in its superview whatever value they get: (200 - 30) / 2 = 85 and (100 - 40) / 2 = 30.
    struct Case {
        const char* name;
        std::function<void(ui::View*)> change;
        QRectF frame;
    };
    // Every case starts from (10, 20, 30, 40) inside a 200 by 100 superview.
    const Case cases[] = {
        {"setLeft", [](ui::View* v) { VE::setLeft(v, 5); }, {5, 20, 30, 40}},
        {"setX", [](ui::View* v) { VE::setX(v, -7); }, {-7, 20, 30, 40}},
        {"setTop", [](ui::View* v) { VE::setTop(v, 3); }, {10, 3, 30, 40}},
        {"setY", [](ui::View* v) { VE::setY(v, 8); }, {10, 8, 30, 40}},
        {"setRight", [](ui::View* v) { VE::setRight(v, 100); }, {70, 20, 30, 40}},
        {"setBottom", [](ui::View* v) { VE::setBottom(v, 100); }, {10, 60, 30, 40}},
        {"setWidth", [](ui::View* v) { VE::setWidth(v, 50); }, {10, 20, 50, 40}},
        {"setHeight", [](ui::View* v) { VE::setHeight(v, 5); }, {10, 20, 30, 5}},
        {"negative width kept", [](ui::View* v) { VE::setWidth(v, -4); }, {10, 20, -4, 40}},
        {"setSize",
         [](ui::View* v) {
             VE::setSize(v, {1, 2});
         },
         {10, 20, 1, 2}},
        {"setOrigin",
         [](ui::View* v) {
             VE::setOrigin(v, {4, 5});
         },
         {4, 5, 30, 40}},
        {"setCenterX", [](ui::View* v) { VE::setCenterX(v, 50); }, {35, 20, 30, 40}},
        {"setCenterY", [](ui::View* v) { VE::setCenterY(v, 50); }, {10, 30, 30, 40}},
        {"setCenterx ignores its value",
         [](ui::View* v) { VE::setCenterx(v, 999); },
         {85, 20, 30, 40}},
        {"setCentery ignores its value",
         [](ui::View* v) { VE::setCentery(v, 999); },
         {10, 30, 30, 40}},
        {"landscape turns a tall size",
         [](ui::View* v) {
             // A landscape call with a size taller than wide swaps the sides and moves the view to
             // the origin. The next two cases show that a wide size, or a portrait call, leaves
             // the frame alone rather than applying the size.
             VE::resetViewFrameWithSize(v, {320, 480}, true);
         },
         {0, 0, 480, 320}},
        {"landscape keeps a wide size",
         [](ui::View* v) {
             VE::resetViewFrameWithSize(v, {480, 320}, true);
         },
         {10, 20, 30, 40}},
        {"portrait keeps the frame",
         [](ui::View* v) {
             VE::resetViewFrameWithSize(v, {320, 480}, false);
         },
         {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::View parent(QRectF(0, 0, 200, 100));
        auto* view = new ui::View(QRectF(10, 20, 30, 40));
        parent.addSubview(view);
        c.change(view);
        EXPECT_EQ(view->frame(), c.frame);
    }

    // This view has no superview, so the getters can only use its own frame.
    ui::View view(QRectF(10, 20, 30, 40));
    const qreal got[] = {VE::left(&view),    VE::x(&view),       VE::top(&view),
                         VE::y(&view),       VE::right(&view),   VE::bottom(&view),
                         VE::width(&view),   VE::height(&view),  VE::centerX(&view),
                         VE::centerY(&view), VE::centerx(&view), VE::centery(&view)};
    // Same order as got. The last four differ by case: centerX is 10 + 30 / 2 = 25 and centerY is
    // 20 + 40 / 2 = 40, while centerx and centery are half the width and half the height, 15 and
    // 20.
    const qreal want[] = {10, 10, 20, 20, 40, 60, 30, 40, 25, 40, 15, 20};
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(got[i], want[i]) << "getter " << i;
    }
    EXPECT_EQ(VE::size(&view), QSizeF(30, 40));
    EXPECT_EQ(VE::origin(&view), QPointF(10, 20));
}

// The alpha of a pixel given in points of an image.
int alphaAt(const ui::Image& image, qreal x, qreal y) {
    // Multiplying by the scale turns points into pixels: at scale 2 the point (39, 1) reads pixel
    // (78, 2). The point must lie inside the image, since QImage::pixel gives no usable value
    // outside it.
    return qAlpha(image.pixels().pixel(int(x * image.scale()), int(y * image.scale())));
}

TEST(ViewExtensionsTest, CornerMaskAndPictureOfAView) {
    ui::View view(QRectF(0, 0, 40, 20));
    view.setBackgroundColor(Qt::red);
    VE::addRoundedCorners(&view, ui::CornerTopLeft | ui::CornerBottomRight, QSizeF(10, 10));
    view.setFrame(QRectF(0, 0, 80, 20));  // the mask keeps the old bounds

    // The picture takes the size the view has now, 80 by 20, although the mask still covers only
    // the left 40 points.
    const ui::Image shot = VE::imageWithView(&view);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSizeF(80, 20));
    struct Case {
        QPointF point;
        bool shown;
    };
    // With a radius of 10 the top left arc is centred on (10, 10). The point (1, 1) is about 12.7
    // away from that centre, so it is cut off; (39, 19) is as far from the centre (30, 10).
    const Case cases[] = {
        {{1, 1}, false},    // rounded top left
        {{39, 1}, true},    // square top right
        {{1, 19}, true},    // square bottom left
        {{39, 19}, false},  // rounded bottom right
        {{20, 10}, true},   // middle
        {{60, 10}, false},  // grown part, outside the old mask
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alphaAt(shot, c.point.x(), c.point.y()) > 0, c.shown) << c.point.x();
    }
    EXPECT_TRUE(VE::imageWithView(nullptr).isNull());
}

TEST(ImageExtensionsTest, DrawnPicturesAndRotation) {
    // Only the size of the rectangle counts: the origin (50, 50) neither shifts the fill nor
    // enlarges the image, and (5, 3) is the last pixel of the 6 by 4 picture.
    const ui::Image fill = ImageExtensions::imageWithDrawColor(Qt::blue, QRectF(50, 50, 6, 4));
    EXPECT_EQ(fill.size(), QSizeF(6, 4));
    EXPECT_EQ(fill.scale(), 1);
    EXPECT_EQ(fill.pixels().pixelColor(5, 3), QColor(Qt::blue));

    const ui::Image line = ImageExtensions::imageWithDrawLineColor(Qt::green, QRectF(9, 9, 8, 6));
    EXPECT_EQ(line.size(), QSizeF(8, 6));
    EXPECT_EQ(line.pixels().pixelColor(0, 3), QColor(Qt::green));  // on the edge
    EXPECT_EQ(qAlpha(line.pixels().pixel(4, 3)), 0);               // inside stays clear

    const ui::Image blank = ImageExtensions::imageWithSize(QSizeF(3, 2));
    EXPECT_EQ(blank.size(), QSizeF(3, 2));
    EXPECT_EQ(qAlpha(blank.pixels().pixel(1, 1)), 0);
    // A size with an empty side gives a null image rather than one without pixels.
    EXPECT_TRUE(ImageExtensions::imageWithSize(QSizeF(0, 2)).isNull());

    // Red top half over a blue bottom half, 20 by 20 pixels at two pixels to the point.
    QImage source(20, 20, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::blue);
    // The painter is a temporary, destroyed at the end of this statement, so painting has finished
    // before the image is copied into halves.
    QPainter(&source).fillRect(0, 0, 20, 10, Qt::red);
    const ui::Image halves(source, 2);

    // The scaled picture has one pixel to the point: its colours meet at row 4, so row 6 is blue.
    // At the source's two pixels to the point they would meet at row 8 and row 6 would still be
    // red.
    const ui::Image scaled = ImageExtensions::scaleToSize(halves, QSizeF(4, 8));
    EXPECT_EQ(scaled.size(), QSizeF(4, 8));
    EXPECT_EQ(scaled.pixels().pixelColor(2, 1), QColor(Qt::red));
    EXPECT_EQ(scaled.pixels().pixelColor(2, 6), QColor(Qt::blue));

    struct Case {
        qreal degrees;
        QPoint red;  // a pixel that must be red after turning
        QPoint blue;
    };
    // A clockwise quarter turn of a 20-pixel square sends (x, y) to (19 - y, x), so red at (10, 2)
    // lands on (17, 10) and blue at (10, 17) on (2, 10).
    const Case cases[] = {
        {0, {10, 2}, {10, 17}},
        {90, {17, 10}, {2, 10}},  // clockwise: the top goes right
        {180, {10, 17}, {10, 2}},
        {-90, {2, 10}, {17, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const ui::Image turned = ImageExtensions::imageRotatedByDegrees(halves, c.degrees);
        // The turned picture measures the source's 20 by 20 pixels, not its 10 by 10 points.
        EXPECT_EQ(turned.size(), QSizeF(20, 20));
        EXPECT_EQ(turned.pixels().pixelColor(c.red), QColor(Qt::red));
        EXPECT_EQ(turned.pixels().pixelColor(c.blue), QColor(Qt::blue));
    }
}

TEST(ImageExtensionsTest, ButtonImageExchangesBetweenTwoNames) {
    const QString a = "nav_back_red";
    const QString b = "nav_back_white";
    struct Case {
        QString shown;  // empty: no image
        int answer;
        QString after;
    };
    // The answer 2 means the second name was showing and the first replaced it. The answer 1 does
    // not by itself mean an exchange: a button showing some other picture also gives 1 and keeps
    // that picture.
    const Case cases[] = {
        {a, 1, b},
        {b, 2, a},
        {"home_back", 1, "home_back"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        ui::Button button;
        button.setImage(ui::Image::named(c.shown));
        EXPECT_EQ(ImageExtensions::exchangeImageWhenTouch(&button, a, b), c.answer);
        EXPECT_TRUE(button.image() == ui::Image::named(c.after));
    }
}

}  // namespace

// Discs worked out together look as QPainter draws them disc by disc: within a few levels on the
// pixels their edges cross, the same elsewhere, at one and two device pixels to the point, for
// rims a thin line and rims a band, centred on the pixel grid or off it, clipped. Put straight
// into a picture in memory, over a ground given or over what the picture shows, they are put as
// Qt puts a picture over what lies under it.
#include "UI/Views/DevicePixels.h"
#include "UI/Views/DiscLayer.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace disclayertest {

const QColor kRing(35, 219, 135);
const QColor kGround(37, 82, 114);

QImage groundAt(qreal scale) {
    QImage picture(QSize(200, 200) * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(kGround);
    return picture;
}

// Draws onto a picture of the ground with a painter set up as prepare says.
QImage drawn(qreal scale, const std::function<void(QPainter&)>& prepare,
             const std::function<void(QPainter&)>& draw) {
    QImage picture = groundAt(scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    prepare(painter);
    draw(painter);
    return picture;
}

struct Difference {
    int most = 0;     // the largest difference of a channel
    int over = 0;     // pixels differing by more than a few levels
    int touched = 0;  // pixels either drawing changed
};

Difference compare(const QImage& ours, const QImage& qts) {
    const QImage ground = groundAt(ours.devicePixelRatio());
    Difference difference;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = qts.pixel(x, y);
            const QRgb g = ground.pixel(x, y);
            difference.touched += a != g || b != g;
            const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            difference.most = std::max(difference.most, most);
            difference.over += most > 4;
        }
    }
    return difference;
}

TEST(DiscLayerTest, DiscsLookAsQPainterDrawsThem) {
    using Disc = ui::DiscLayer::Disc;
    struct Case {
        const char* what;
        qreal scale;
        QPointF centre;
        QList<Disc> discs;
        qreal rim;
        std::function<void(QPainter&)> prepare;
    };
    const auto plain = [](QPainter&) {};
    const QPointF onGrid(100, 100);
    // The pulse at 3.5 s: one ring fading at its widest, one half grown, one under the picture.
    const QList<Disc> pulse{{66.4, 0.1}, {44.7, 0.33}, {23.0, 0.67}};
    const Case cases[] = {
        {"three rings, thin rims", 1, onGrid, pulse, 1, plain},
        {"three rings, two pixels to the point", 2, onGrid, pulse, 1, plain},
        {"centred off the pixel grid", 1, QPointF(100.3, 99.6), pulse, 1, plain},
        {"off the grid, two pixels to the point", 2, QPointF(100.3, 99.6), pulse, 1, plain},
        {"a wide rim", 1, onGrid, {{40, 0.6}, {70, 0.4}}, 3, plain},
        {"opaque, a wide rim", 1, onGrid, {{30, 1}, {45, 0.9}}, 2.5, plain},
        {"clipped", 2, onGrid, pulse, 1,
         [](QPainter& painter) { painter.setClipRect(QRectF(60, 20, 70, 120)); }},
        {"moved and faded by the painter", 1, QPointF(50, 50), pulse, 1,
         [](QPainter& painter) {
             painter.translate(48.5, 50);
             painter.setOpacity(0.7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::DiscLayer layer;
        const QImage ours = drawn(c.scale, c.prepare, [&](QPainter& painter) {
            layer.draw(painter, c.centre, c.discs, kRing, c.rim);
        });
        const QImage qts = drawn(c.scale, c.prepare, [&](QPainter& painter) {
            const qreal opacity = painter.opacity();
            painter.setPen(QPen(kRing, c.rim));
            painter.setBrush(kRing);
            for (const Disc& disc : c.discs) {
                painter.setOpacity(opacity * disc.opacity);
                painter.drawEllipse(c.centre, disc.radius, disc.radius);
            }
        });
        const Difference difference = compare(ours, qts);
        EXPECT_GT(difference.touched, 0);
        // Off by more than a few levels: rim pixels, a few in a hundred of those touched.
        EXPECT_LE(difference.most, 24);
        EXPECT_LE(difference.over * 100, difference.touched * 5)
            << difference.over << " of " << difference.touched;
    }
}

TEST(DiscLayerTest, ATurnedPainterDrawsAsQPainterDoes) {
    const QList<ui::DiscLayer::Disc> discs{{40, 0.5}, {25, 0.8}};
    auto turned = [](QPainter& painter) {
        painter.translate(100, 100);
        painter.rotate(30);
    };
    ui::DiscLayer layer;
    const QImage ours = drawn(
        1, turned, [&](QPainter& painter) { layer.draw(painter, QPointF(0, 0), discs, kRing, 1); });
    const QImage qts = drawn(1, turned, [&](QPainter& painter) {
        painter.setPen(QPen(kRing, 1));
        painter.setBrush(kRing);
        for (const ui::DiscLayer::Disc& disc : discs) {
            painter.setOpacity(disc.opacity);
            painter.drawEllipse(QPointF(0, 0), disc.radius, disc.radius);
        }
    });
    EXPECT_TRUE(ours == qts);
}

// A picture with a different value in every pixel: a misplaced row or column shows.
QImage patterned(const QSize& size, QImage::Format format) {
    QImage picture(size, format);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = qRgb(37 + x % 150, 82 + y % 150, (x * 7 + y * 3) % 256);
        }
    }
    return picture;
}

// The ways the discs are laid on a painter, for the tables below.
struct Lay {
    const char* what;
    qreal scale;
    QPointF centre;
    QList<ui::DiscLayer::Disc> discs;
    qreal rim;
    std::function<void(QPainter&)> prepare;
};

std::vector<Lay> lays() {
    const auto plain = [](QPainter&) {};
    const QList<ui::DiscLayer::Disc> pulse{{66.4, 0.1}, {44.7, 0.33}, {23.0, 0.67}};
    return {
        {"thin rims", 1, QPointF(100, 100), pulse, 1, plain},
        {"two pixels to the point", 2, QPointF(100, 100), pulse, 1, plain},
        {"centred on a pixel", 1, QPointF(100.5, 99.5), pulse, 1, plain},
        {"off the pixel grid", 2, QPointF(100.3, 99.6), pulse, 1, plain},
        {"a wide rim, opaque", 1, QPointF(100, 100), {{30, 1}, {45, 0.9}}, 2.5, plain},
        {"clipped across the discs", 2, QPointF(100, 100), pulse, 1,
         [](QPainter& painter) { painter.setClipRect(QRectF(60, 20, 70, 120)); }},
        {"moved and faded by the painter", 1, QPointF(50, 50), pulse, 1,
         [](QPainter& painter) {
             painter.translate(48, 50);
             painter.setOpacity(0.7);
         }},
    };
}

// On a picture in memory the discs are put straight into its pixels, each as Qt puts a picture
// of the discs over what lies under it: the same pixels as on a device whose pixels are Qt's
// to write.
TEST(DiscLayerTest, StraightIntoAPictureAsQtPutsTheirPicture) {
    const QColor ring(35, 219, 135);
    for (const Lay& lay : lays()) {
        for (const QImage::Format format :
             {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            SCOPED_TRACE(testing::Message() << lay.what << ", format " << format);
            const QImage ground = patterned(QSize(200, 200) * lay.scale, format);
            QImage straight = ground;
            straight.setDevicePixelRatio(lay.scale);
            QPixmap qts = QPixmap::fromImage(ground);
            qts.setDevicePixelRatio(lay.scale);
            for (QPaintDevice* device :
                 {static_cast<QPaintDevice*>(&straight), static_cast<QPaintDevice*>(&qts)}) {
                QPainter painter(device);
                painter.setRenderHint(QPainter::Antialiasing);
                lay.prepare(painter);
                ui::DiscLayer().draw(painter, lay.centre, lay.discs, ring, lay.rim);
            }
            EXPECT_NE(straight, ground);
            EXPECT_EQ(straight, qts.toImage().convertToFormat(format));
        }
    }
}

// Given the ground, the discs are put over it in one pass: the same pixels as the ground
// painted first and the discs over it, wherever the painter may paint and the ground lies, and
// nothing elsewhere.
TEST(DiscLayerTest, OverTheGroundInOnePassAsOverTheGroundPainted) {
    const QColor ring(35, 219, 135, 230);
    for (const Lay& lay : lays()) {
        SCOPED_TRACE(lay.what);
        // Less than the device, away from its corner.
        const QImage ground = patterned(QSize(180, 170) * lay.scale, QImage::Format_RGB32);
        const QPoint at = QPoint(7, 12) * lay.scale;
        QImage unpainted(QSize(200, 200) * lay.scale, QImage::Format_RGB32);
        unpainted.fill(QColor(200, 30, 60));
        unpainted.setDevicePixelRatio(lay.scale);
        QImage onePass = unpainted;
        QImage twoPasses = unpainted;
        {
            QPainter painter(&onePass);
            painter.setRenderHint(QPainter::Antialiasing);
            lay.prepare(painter);
            ui::DiscLayer().draw(painter, lay.centre, lay.discs, ring, lay.rim, {&ground, at});
        }
        {
            QPainter painter(&twoPasses);
            painter.setRenderHint(QPainter::Antialiasing);
            lay.prepare(painter);
            painter.save();
            painter.setOpacity(1);
            ui::drawAtDevicePixels(painter, at, ground, ground.rect());
            painter.restore();
            ui::DiscLayer().draw(painter, lay.centre, lay.discs, ring, lay.rim);
        }
        EXPECT_EQ(onePass, twoPasses);
    }
}

// Centred on a pixel's edge or its centre, the discs come out alike on either side of the
// middle, across and down, to the last level.
TEST(DiscLayerTest, CentredOnThePixelGridTheyComeOutAlikeOnEitherSide) {
    const QList<ui::DiscLayer::Disc> discs{{66.4, 0.1}, {44.7, 0.33}, {23.0, 0.67}};
    for (const qreal scale : {1.0, 2.0}) {
        for (const QPointF& centre :
             {QPointF(100, 100), QPointF(100.5, 100.5), QPointF(100.5, 100), QPointF(100, 99.5)}) {
            SCOPED_TRACE(testing::Message()
                         << "scale " << scale << ", centre " << centre.x() << ", " << centre.y());
            QImage shown = groundAt(scale);
            {
                QPainter painter(&shown);
                ui::DiscLayer().draw(painter, centre, discs, kRing, 1);
            }
            const int twiceX = qRound(2 * centre.x() * scale);
            const int twiceY = qRound(2 * centre.y() * scale);
            int unlike = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb pixel = shown.pixel(x, y);
                    const int across = twiceX - 1 - x;
                    const int down = twiceY - 1 - y;
                    unlike +=
                        across >= 0 && across < shown.width() && shown.pixel(across, y) != pixel;
                    unlike += down >= 0 && down < shown.height() && shown.pixel(x, down) != pixel;
                }
            }
            EXPECT_EQ(unlike, 0);
        }
    }
}

// Under a middle that something opaque covers afterwards, the pixels wholly within it are left
// as they are; every other pixel is drawn as it is without.
TEST(DiscLayerTest, ACoveredMiddleIsLeftAsItIs) {
    const QColor ring(35, 219, 135);
    const QList<ui::DiscLayer::Disc> discs{{66.4, 0.1}, {44.7, 0.33}, {23.0, 0.67}};
    const qreal covered = 30;
    for (const qreal scale : {1.0, 2.0}) {
        for (const QPointF& centre : {QPointF(100, 100), QPointF(100.5, 99.5)}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", centre " << centre.x());
            const QImage ground = patterned(QSize(200, 200) * scale, QImage::Format_RGB32);
            QImage left = ground;
            left.setDevicePixelRatio(scale);
            QImage whole = left;
            for (const auto& [image, radius] :
                 {std::pair{&left, covered}, std::pair{&whole, 0.0}}) {
                QPainter painter(image);
                ui::DiscLayer().draw(painter, centre, discs, ring, 1, {}, radius);
            }
            int untouched = 0;
            int drawn = 0;
            for (int y = 0; y < ground.height(); ++y) {
                for (int x = 0; x < ground.width(); ++x) {
                    // The far corner of the pixel, from the middle.
                    const qreal across = std::fabs(x + 0.5 - centre.x() * scale) + 0.5;
                    const qreal down = std::fabs(y + 0.5 - centre.y() * scale) + 0.5;
                    const bool within = std::hypot(across, down) <= covered * scale;
                    const QRgb expected = within ? ground.pixel(x, y) : whole.pixel(x, y);
                    ASSERT_EQ(left.pixel(x, y), expected) << x << ", " << y;
                    untouched += within && whole.pixel(x, y) != ground.pixel(x, y);
                    drawn += !within && whole.pixel(x, y) != ground.pixel(x, y);
                }
            }
            EXPECT_GT(untouched, 0) << "the discs reach under the covered middle";
            EXPECT_GT(drawn, 0);
        }
    }
}

}  // namespace disclayertest

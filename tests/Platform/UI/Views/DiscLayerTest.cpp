// Discs drawn as one worked-out picture look as QPainter draws them disc by disc: within a few
// levels on the pixels their edges cross, the same elsewhere, at one and two device pixels to the
// point, for rims a thin line and rims a band, centred on the pixel grid or off it, clipped.
#include "UI/Views/DiscLayer.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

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

// The discs as QPainter draws them, one after another, each faded by its own opacity.
void drawnByQt(QPainter& painter, const QPointF& centre, const QList<ui::DiscLayer::Disc>& discs,
               qreal rim) {
    const qreal opacity = painter.opacity();
    painter.setPen(QPen(kRing, rim));
    painter.setBrush(kRing);
    for (const ui::DiscLayer::Disc& disc : discs) {
        painter.setOpacity(opacity * disc.opacity);
        painter.drawEllipse(centre, disc.radius, disc.radius);
    }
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
            drawnByQt(painter, c.centre, c.discs, c.rim);
        });
        const Difference difference = compare(ours, qts);
        EXPECT_GT(difference.touched, 0);
        // Off by more than a few levels: rim pixels, a few in a hundred of those touched.
        EXPECT_LE(difference.most, 24);
        EXPECT_LE(difference.over * 100, difference.touched * 5)
            << difference.over << " of " << difference.touched;
    }
}

TEST(DiscLayerTest, UnderACoveredMiddleThePixelsStayAsTheyWere) {
    // The pulse at 3.5 s; its smallest ring lies wholly under a cover of 30 points.
    const QList<ui::DiscLayer::Disc> pulse{{66.4, 0.1}, {44.7, 0.33}, {23.0, 0.67}};
    const QPointF centre(100, 100);
    const qreal covered = 30;
    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << scale << " pixels to the point");
        ui::DiscLayer layer;
        const auto plain = [](QPainter&) {};
        QImage ours = drawn(scale, plain, [&](QPainter& painter) {
            layer.draw(painter, centre, pulse, kRing, 1, covered);
        });
        QImage qts =
            drawn(scale, plain, [&](QPainter& painter) { drawnByQt(painter, centre, pulse, 1); });
        const QImage ground = groundAt(scale);
        int under = 0;
        int changed = 0;
        for (int y = 0; y < ours.height(); ++y) {
            for (int x = 0; x < ours.width(); ++x) {
                const QPointF middle(x + 0.5 - centre.x() * scale, y + 0.5 - centre.y() * scale);
                // A pixel wholly under the cover: its farthest corner within it.
                if (std::hypot(middle.x(), middle.y()) + 0.7072 < covered * scale) {
                    ++under;
                    changed += ours.pixel(x, y) != ground.pixel(x, y);
                    // Compared as the ground below: what covers it hides both.
                    qts.setPixel(x, y, ground.pixel(x, y));
                }
            }
        }
        EXPECT_GT(under, 0);
        EXPECT_EQ(changed, 0);
        // Everywhere else, as Qt draws them.
        const Difference difference = compare(ours, qts);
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
    const QImage qts =
        drawn(1, turned, [&](QPainter& painter) { drawnByQt(painter, QPointF(0, 0), discs, 1); });
    EXPECT_TRUE(ours == qts);
}

}  // namespace disclayertest

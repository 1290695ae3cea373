// A large fill painted in bands looks as the same fill painted at once: at one and two pixels to
// the point, for a view lying on whole pixels or between them.
#include "UI/Views/PaintBands.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <functional>
#include <string>

namespace paintbandstest {

// The size is given in points: at scale 2 the picture has 400 x 640 pixels, and its device pixel
// ratio lets the paint callback go on working in points. The white fill gives a see-through brush
// a known ground, as a new QImage holds undefined pixels.
QImage painted(qreal scale, qreal offset, const std::function<void(QPainter&)>& paint) {
    QImage picture(QSize(200, 320) * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // With antialiasing an edge inside a pixel covers it partly, so two bands meeting there would
    // blend separately and leave a line.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset, offset);
    paint(painter);
    return picture;
}

TEST(PaintBandsTest, BandsJoinWithoutASeamWhereverTheViewLies) {
    QLinearGradient gradient(0, 150, 180, 150);
    gradient.setColorAt(0, QColor(35, 217, 134));
    gradient.setColorAt(1, QColor(7, 200, 198));
    const QRectF area(0, 0, 180, 300);
    struct Fill {
        const char* what;
        QBrush brush;
    };
    const Fill fills[] = {
        {"gradient", QBrush(gradient)},
        {"half see-through", QBrush(QColor(20, 40, 200, 128))},
    };
    for (const qreal scale : {1.0, 2.0}) {
        // The offsets are in points: 0.25 is half a pixel at scale 2, while 0.5 is a whole one
        // there and half a pixel at scale 1.
        for (const qreal offset : {0.0, 0.25, 0.3, 0.5}) {
            for (const Fill& fill : fills) {
                const QBrush& brush = fill.brush;
                SCOPED_TRACE(std::string(fill.what) + " at " + std::to_string(offset) + ", scale " +
                             std::to_string(scale));
                const QImage whole =
                    painted(scale, offset, [&](QPainter& p) { p.fillRect(area, brush); });
                const QImage banded = painted(scale, offset, [&](QPainter& p) {
                    ui::paintInBands(p, area, [&] { p.fillRect(area, brush); });
                });
                // QImage compares pixel by pixel with no tolerance.
                EXPECT_TRUE(banded == whole);
            }
        }
    }
}

}  // namespace paintbandstest

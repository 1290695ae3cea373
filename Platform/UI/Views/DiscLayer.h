#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <array>
#include <vector>

class QPainter;

namespace ui {

// Round discs of one colour about one centre, each filled and edged with a rim, at opacities of
// their own: what QPainter draws for drawEllipse() with a brush and a pen of that colour, disc
// after disc, antialiased. Here they become one picture of all the discs, worked out a row at a
// time, which is then put over what lies under them: Qt's rasterizer hands a fill of that many
// edges to its thread pool and waits for the pieces, and an animation would pay the hand-offs
// every frame (or, filling in bands, lay the discs out again for every band).
//
// The rims are drawn as Qt draws them: a thin line one device pixel wide where the rim is no
// wider than a pixel, the band itself where it is wider. How much of a pixel an edge covers is
// worked out from the pixel's distance to the circle, the edge taken as straight across the
// pixel; Qt cuts its circles into short straight lines, so the two differ by a few levels at
// most, on edge pixels.
class DiscLayer {
public:
    struct Disc {
        qreal radius;  // to the middle of the rim
        qreal opacity;
    };

    // Draws the discs centred at centre (in the painter's coordinates), the first at the back.
    // Only where the painter's clip lets it: a frame need not work out what is not shown. Within
    // covered of the centre an opaque picture lies over the discs: the pixels wholly inside it
    // are left as they are, and a disc that stays inside it is not worked out at all.
    void draw(QPainter& painter, const QPointF& centre, const QList<Disc>& discs,
              const QColor& colour, qreal rimWidth, qreal covered = 0);

private:
    std::vector<quint32> pixels_;  // kept from frame to frame, to be written over
    // The colour put over the ground at each of the 256 strengths a pixel can have, for the
    // colour last drawn: at first all clear, a clear colour's.
    std::array<quint32, 256> shades_{};
    QColor shadesOf_ = QColor(0, 0, 0, 0);
};

}  // namespace ui

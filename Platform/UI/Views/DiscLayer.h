#pragma once

#include "DevicePixels.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <vector>

class QPainter;

namespace ui {

// Round discs of one colour about one centre, each filled and edged with a rim, at opacities of
// their own: what QPainter draws for drawEllipse() with a brush and a pen of that colour, disc
// after disc, antialiased. Here they are worked out together a row at a time, as stretches of
// one strength and the pixels along the edges, and put over what lies under them in one pass:
// Qt's rasterizer hands a fill of that many edges to its thread pool and waits for the pieces,
// and an animation would pay the hand-offs every frame (or, filling in bands, lay the discs out
// again for every band).
//
// The rims are drawn as Qt draws them: a thin line one device pixel wide where the rim is no
// wider than a pixel, the band itself where it is wider. How much of a pixel an edge covers is
// worked out from the pixel's distance to the circle, the edge taken as straight across the
// pixel; Qt cuts its circles into short straight lines, so the two differ by a few levels at
// most, on edge pixels. Each pixel is put over what lies under it as Qt puts a picture of the
// discs over it (source over, rounded as Qt rounds).
class DiscLayer {
public:
    struct Disc {
        qreal radius;  // to the middle of the rim
        qreal opacity;
    };

    // Draws the discs centred at centre (in the painter's coordinates), the first at the back.
    // Only where the painter's clip lets it: a frame need not work out what is not shown.
    //
    // With a ground (for a painter laying points on whole device pixels), what lies under the
    // discs: every pixel the painter may paint that the ground covers is painted, the ground
    // with the discs over it, in one pass.
    //
    // Where something opaque is drawn over the middle afterwards, covered says how far from the
    // centre: of the pixels the painter may paint, those wholly within it are left as they are,
    // on a painter whose device is a picture in memory.
    void draw(QPainter& painter, const QPointF& centre, const QList<Disc>& discs,
              const QColor& colour, qreal rimWidth, const DevicePicture& ground = {},
              qreal covered = 0);

    DiscLayer();
    ~DiscLayer();
    DiscLayer(const DiscLayer&) = delete;
    DiscLayer& operator=(const DiscLayer&) = delete;

private:
    std::vector<quint32> row_;  // a row of the discs, kept from frame to frame to be written over
};

}  // namespace ui

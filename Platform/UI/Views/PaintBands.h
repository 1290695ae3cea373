#pragma once

#include <QPainter>
#include <QRectF>

namespace ui {

// Paints what paint draws over area (in the painter's coordinates) in bands of a few lines,
// each clipped to its own rows.
//
// Qt splits a fill of about a hundred lines or more across its GUI thread pool and waits for
// the pieces: on a frame the size of a button, the hand-offs cost the main thread more
// wake-ups than the fill costs time, and an animation pays them every frame. A band short
// enough stays whole on the main thread. Meant for the few large fills of a frame (a
// gradient behind a screen, shapes that grow and shrink); a view full of text would lay it
// out once per band.
//
// bandLines: lines per band. A rectangle's fill is one run a line; antialiased edges cut a line
// of a round shape into several, and it is the runs that Qt counts, so shapes need thinner
// bands (each band rasterises the whole shape again, clipped).
template <typename Paint>
void paintInBands(QPainter& painter, const QRectF& area, Paint&& paint, int bandLines = 16) {
    const QRect rows =
        (painter.hasClipping() ? area & painter.clipBoundingRect() : area).toAlignedRect();
    // Fewer lines than Qt would split go as they are: a clip of its own changes by a shade how
    // Qt covers the edges of what it fills, and a short fill gains nothing from one.
    constexpr int kSplitLines = 96;
    if (painter.deviceTransform().mapRect(QRectF(rows)).height() < kSplitLines) {
        paint();
        return;
    }
    for (int top = rows.top(); top <= rows.bottom(); top += bandLines) {
        painter.save();
        painter.setClipRect(QRect(rows.left(), top, rows.width(), bandLines), Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

}  // namespace ui

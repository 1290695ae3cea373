#pragma once

#include <QPainter>
#include <QRectF>
#include <QTransform>

namespace ui {

// Paints what paint draws over area (in the painter's coordinates) in bands of a few lines,
// each clipped to its own rows.
//
// Qt splits a fill of about a hundred runs or more across its GUI thread pool and waits for
// the pieces: on a frame the size of a button, the hand-offs cost the main thread more
// wake-ups than the fill costs time, and an animation pays them every frame. A band short
// enough stays whole on the main thread. Meant for the few large fills of a frame (a
// gradient behind a screen, a plain background); a view full of text would lay it out once per
// band.
//
// The bands are whole rows of device pixels, bandLines of them, whatever the display's scale or
// wherever the view lies: a band edge between two rows would shade the row on either side of
// it, and the row would show lighter. A rectangle's fill is a run a line, or three where its
// edges fall between pixels, and it is the runs that Qt counts.
template <typename Paint>
void paintInBands(QPainter& painter, const QRectF& area, Paint&& paint, int bandLines = 24) {
    const QTransform toDevice = painter.deviceTransform();
    const QRect rows =
        toDevice.mapRect(painter.hasClipping() ? area & painter.clipBoundingRect() : area)
            .toAlignedRect();
    // Fewer lines than Qt would split go as they are: a clip of its own changes by a shade how
    // Qt covers the edges of what it fills, and a short fill gains nothing from one.
    constexpr int kSplitLines = 96;
    if (rows.height() < kSplitLines || toDevice.type() > QTransform::TxScale) {
        paint();
        return;
    }
    const QTransform fromDevice = toDevice.inverted();
    for (int top = rows.top(); top <= rows.bottom(); top += bandLines) {
        painter.save();
        painter.setClipRect(fromDevice.mapRect(QRectF(rows.left(), top, rows.width(), bandLines)),
                            Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

}  // namespace ui

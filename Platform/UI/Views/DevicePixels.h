#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <cmath>

namespace ui {

// The device pixels a painter paints on, for drawing that works them out itself.

// How many device pixels a point is across when the painter draws neither turned nor stretched
// one way and lays points on whole device pixels; 0 otherwise.
inline qreal wholePixelScale(const QPainter& painter) {
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    auto whole = [](qreal v) { return std::fabs(v - std::round(v)) < 1e-6; };
    if (toDevice.type() > QTransform::TxScale || scale <= 0 || scale != toDevice.m22() ||
        !whole(scale) || !whole(toDevice.dx()) || !whole(toDevice.dy())) {
        return 0;
    }
    return scale;
}

// Draws source (of image, in its pixels) one for one onto the device pixels at devicePoint: Qt
// then copies or blends the rows as they are, with no scaling on the way (on a painter that
// draws neither turned nor stretched one way).
inline void drawAtDevicePixels(QPainter& painter, const QPoint& devicePoint, const QImage& image,
                               const QRect& source) {
    // What the painter adds to its world transform on the way to the device (the display's
    // scale, where the widget lies in the window): a world transform that undoes its scale
    // leaves points one for one with device pixels.
    const QTransform system = painter.worldTransform().inverted() * painter.deviceTransform();
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / system.m11(), 1 / system.m22()));
    const QTransform undone = painter.deviceTransform();
    painter.drawImage(QPointF(devicePoint) - QPointF(undone.dx(), undone.dy()), image, source);
    painter.restore();
}

}  // namespace ui

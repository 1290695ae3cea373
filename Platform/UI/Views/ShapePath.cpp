/*
 * Builds outlines from lines and elliptical arcs, keeping no state between calls.
 */
#include "ShapePath.h"

#include <QtMath>

namespace ui {

QPainterPath ShapePath::roundedRect(const QRectF& rect, unsigned corners, const QSizeF& radii) {
    // Radii stop at half the side, so opposite corners never overlap: 30 x 30 on a 100 x 40
    // rectangle becomes 30 x 20.
    const qreal rx = qBound<qreal>(0, radii.width(), rect.width() / 2);
    const qreal ry = qBound<qreal>(0, radii.height(), rect.height() / 2);
    auto r = [&](RectCorner c) { return (corners & c) ? QSizeF(rx, ry) : QSizeF(0, 0); };
    QPainterPath path;
    const QSizeF tl = r(CornerTopLeft), tr = r(CornerTopRight), bl = r(CornerBottomLeft),
                 br = r(CornerBottomRight);
    path.moveTo(rect.left() + tl.width(), rect.top());
    path.lineTo(rect.right() - tr.width(), rect.top());
    // The box holds the corner's whole ellipse, hence twice the radii; from 90 degrees, the top, a
    // sweep of -90 runs clockwise to the right side.
    if (!tr.isEmpty()) {
        path.arcTo(
            QRectF(rect.right() - 2 * tr.width(), rect.top(), 2 * tr.width(), 2 * tr.height()), 90,
            -90);
    }
    path.lineTo(rect.right(), rect.bottom() - br.height());
    if (!br.isEmpty()) {
        path.arcTo(QRectF(rect.right() - 2 * br.width(), rect.bottom() - 2 * br.height(),
                          2 * br.width(), 2 * br.height()),
                   0, -90);
    }
    path.lineTo(rect.left() + bl.width(), rect.bottom());
    if (!bl.isEmpty()) {
        path.arcTo(
            QRectF(rect.left(), rect.bottom() - 2 * bl.height(), 2 * bl.width(), 2 * bl.height()),
            270, -90);
    }
    path.lineTo(rect.left(), rect.top() + tl.height());
    if (!tl.isEmpty()) {
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl.width(), 2 * tl.height()), 180, -90);
    }
    path.closeSubpath();
    return path;
}

QPainterPath ShapePath::arc(const QPointF& center, qreal radius, qreal startAngle, qreal endAngle,
                            bool clockwise) {
    // Screen angles grow clockwise; the painter's degrees grow counter-clockwise.
    qreal sweep = endAngle - startAngle;
    if (clockwise) {
        // Whole turns are added until the sweep has the wanted sign: from 270 to 90 degrees
        // clockwise, -180 becomes 180. Equal angles leave a sweep of 0, not a full circle.
        while (sweep < 0) {
            sweep += 2 * M_PI;
        }
    } else {
        while (sweep > 0) {
            sweep -= 2 * M_PI;
        }
    }
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    // Moving to the arc's start first keeps arcTo from joining it to the origin with a line.
    path.arcMoveTo(box, -qRadiansToDegrees(startAngle));
    path.arcTo(box, -qRadiansToDegrees(startAngle), -qRadiansToDegrees(sweep));
    return path;
}

}  // namespace ui

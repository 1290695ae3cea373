#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

namespace ui {

enum RectCorner : unsigned {
    CornerTopLeft = 1,
    CornerTopRight = 2,
    CornerBottomLeft = 4,
    CornerBottomRight = 8,
    AllCorners = 15,
};

// Paths for shape layers and masks.
class ShapePath {
public:
    // A rectangle with only the given corners rounded, each by radii (width along x, height
    // along y, each at most half the rectangle's side).
    static QPainterPath roundedRect(const QRectF& rect, unsigned corners, const QSizeF& radii);
    // An arc of a circle, angles in radians from the positive x axis growing clockwise on
    // screen, drawn from start to end in the direction given.
    static QPainterPath arc(const QPointF& center, qreal radius, qreal startAngle, qreal endAngle,
                            bool clockwise);
};

}  // namespace ui

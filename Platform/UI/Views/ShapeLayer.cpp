/*
 * Holds a path with its colours, line width and cap, and draws them in its view, each setter
 * storing its value and asking for a repaint.
 */
#include "ShapeLayer.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace ui {

ShapeLayer::ShapeLayer(const QRectF& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void ShapeLayer::setPath(const QPainterPath& path) {
    path_ = path;
    update();
}

void ShapeLayer::setStrokeColor(const QColor& color) {
    stroke_ = color;
    update();
}

void ShapeLayer::setFillColor(const QColor& color) {
    fill_ = color;
    update();
}

void ShapeLayer::setLineWidth(qreal width) {
    lineWidth_ = width;
    update();
}

void ShapeLayer::setLineCap(Qt::PenCapStyle cap) {
    cap_ = cap;
    update();
}

QPainterPath ShapeLayer::coverage() const {
    QPainterPath area;
    if (fill_.isValid() && fill_.alpha() > 0) {
        area = path_;
    }
    // The stroke straddles the path, so a width of 4 reaches 2 points to either side. united()
    // merges it with the fill, so their overlap stays covered.
    if (stroke_.isValid() && stroke_.alpha() > 0 && lineWidth_ > 0 && !path_.isEmpty()) {
        QPainterPathStroker stroker;
        stroker.setWidth(lineWidth_);
        stroker.setCapStyle(cap_);
        area = area.united(stroker.createStroke(path_));
    }
    return area;
}

void ShapeLayer::draw(QPainter& painter) {
    painter.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
    // Qt draws a pen of width 0 as a one-pixel line, so zero width has to become no pen.
    painter.setPen(stroke_.isValid() && lineWidth_ > 0
                       ? QPen(stroke_, lineWidth_, Qt::SolidLine, cap_)
                       : QPen(Qt::NoPen));
    painter.drawPath(path_);
}

}  // namespace ui

/*
 * Setters store the colours, the two points and an owned mask and ask for a repaint; draw() builds
 * the gradient from them each time and fills the view's box, cut to the mask's outline.
 */
#include "GradientLayer.h"

#include "PaintBands.h"
#include "ShapeLayer.h"

#include <QLinearGradient>
#include <QPainter>

namespace ui {

GradientLayer::GradientLayer(const QRectF& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

// Defined here, where ShapeLayer is a complete type, as the unique_ptr needs that to delete the
// mask.
GradientLayer::~GradientLayer() = default;

void GradientLayer::setColors(const QList<QColor>& colors) {
    colors_ = colors;
    update();
}

void GradientLayer::setStartPoint(const QPointF& point) {
    start_ = point;
    update();
}

void GradientLayer::setEndPoint(const QPointF& point) {
    end_ = point;
    update();
}

void GradientLayer::setMask(ShapeLayer* mask) {
    // Resetting to the pointer already held would delete the mask and keep a dangling pointer.
    if (mask != mask_.get()) {
        mask_.reset(mask);
    }
    update();
}

void GradientLayer::draw(QPainter& painter) {
    if (colors_.isEmpty()) {
        return;
    }
    const QRectF box = shownBounds();
    QLinearGradient gradient(
        box.left() + start_.x() * box.width(), box.top() + start_.y() * box.height(),
        box.left() + end_.x() * box.width(), box.top() + end_.y() * box.height());
    for (int i = 0; i < colors_.size(); ++i) {
        // Stops are evenly spaced: three colours land at 0, 0.5 and 1. A single colour goes to 0,
        // where the division would be 0 / 0.
        gradient.setColorAt(colors_.size() == 1 ? 0 : qreal(i) / (colors_.size() - 1), colors_[i]);
    }
    if (mask_) {
        const QPainterPath covered = mask_->coverage();
        if (covered.isEmpty()) {
            return;
        }
        painter.setClipPath(covered);
    }
    // The gradient lies behind whole screens: a frame of anything animating over it repaints
    // the part under it.
    paintInBands(painter, box, [&] { painter.fillRect(box, gradient); });
}

}  // namespace ui

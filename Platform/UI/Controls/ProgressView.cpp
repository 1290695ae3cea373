/*
 * Paints a track across the bar and lays a child view over it as the fill, whose width is the
 * clamped progress times the bar's width.
 */
#include "ProgressView.h"

#include <QPainter>

namespace ui {

ProgressView::ProgressView(const QRectF& frame) : View(frame), fill_(new View) {
    fill_->setBackgroundColor(QColor(0, 122, 255));
    fill_->setAutoresizingMask(FlexibleHeight);
    addSubview(fill_);
    setProgress(0);
}

void ProgressView::setProgress(float progress, bool animated) {
    // Clamping turns 1.4 into 1, so a bar 200 points wide gets a fill of exactly 200.
    progress_ = qBound(0.0f, progress, 1.0f);
    const QRectF target(0, 0, frame().width() * progress_, frame().height());
    if (animated) {
        animate(0.25, [this, target] { fill_->setFrame(target); });
    } else {
        fill_->setFrame(target);
    }
}

void ProgressView::setProgressTintColor(const QColor& color) {
    fill_->setBackgroundColor(color);
}

void ProgressView::setTrackTintColor(const QColor& color) {
    track_ = color;
    update();
}

void ProgressView::draw(QPainter& painter) {
    painter.fillRect(shownBounds(), track_);
}

}  // namespace ui

/*
 * Draws a grey track with a gradient arc over its end. The gradient fills the whole view and
 * circleLayer_ is its mask, not a subview, so changing that layer's path in setPercent() changes
 * how much gradient shows.
 */
#include "KRProgressView.h"

#include "UI/Views/GradientLayer.h"
#include "UI/Views/ShapeLayer.h"
#include "UI/Views/ShapePath.h"

KRProgressView::KRProgressView(const QRectF& frame)
    : ui::View(frame),
      bgCircleLayer_(new ui::ShapeLayer(bounds())),
      circleLayer_(new ui::ShapeLayer(bounds())),
      gradientLayer_(new ui::GradientLayer(bounds())) {
    setBackgroundColor(Qt::transparent);
    bgCircleLayer_->setStrokeColor(QColor(233, 233, 233));
    bgCircleLayer_->setLineWidth(3);
    bgCircleLayer_->setLineCap(Qt::RoundCap);
    bgCircleLayer_->setPath(
        ui::ShapePath::arc(arcCenter(), radius(), kTrackStart, kTrackEnd, true));
    addSubview(bgCircleLayer_);

    circleLayer_->setStrokeColor(QColor(1, 0, 0));
    circleLayer_->setLineWidth(3.3);
    circleLayer_->setLineCap(Qt::RoundCap);
    circleLayer_->setPath(bgCircleLayer_->path());

    gradientLayer_->setColors({QColor(35, 217, 134), QColor(7, 200, 198)});
    gradientLayer_->setStartPoint(QPointF(0, 0.5));
    gradientLayer_->setEndPoint(QPointF(1, 0.5));
    gradientLayer_->setMask(circleLayer_);
    addSubview(gradientLayer_);
}

QPointF KRProgressView::arcCenter() const {
    return QPointF(bounds().width() / 2, bounds().height() / 2);
}

qreal KRProgressView::radius() const {
    // The 2 points taken off leave room for half of the widest stroke, 3.3 / 2 = 1.65, inside the
    // bounds.
    return bounds().width() / 2 - 2;
}

void KRProgressView::setPercent(float p) {
    percent_ = 1 - p;
    const double r = double(percent_) * kTrackSweep;
    // An arc of no length draws nothing (p = 0, where r spans the whole circle, included).
    QPainterPath path;
    // For p = 0.25, percent_ is 0.75 and r is 157.5 degrees, so the arc runs from -142.5 to 15
    // degrees. A p of 1 or more, or below 0, leaves the path empty.
    if (r > 0 && r < kTrackSweep + 1e-9 && percent_ != 1) {
        path = ui::ShapePath::arc(arcCenter(), radius(), kTrackEnd - r, kTrackEnd, true);
    }
    circleLayer_->setPath(path);
    gradientLayer_->setMask(circleLayer_);
}

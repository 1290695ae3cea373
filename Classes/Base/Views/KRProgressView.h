#pragma once

#include "UI/Views/View.h"

namespace ui {
class GradientLayer;
class ShapeLayer;
}  // namespace ui

// The pick-up countdown's arc: a grey 210-degree track open at the bottom and a gradient
// arc over its last part.
class KRProgressView : public ui::View {
    Q_OBJECT
public:
    static constexpr double kTrackStart = 2.8797932657906435;  // 165 degrees
    static constexpr double kTrackEnd = 0.2617993877991494;    // 15 degrees
    static constexpr double kTrackSweep = 3.6651914291880923;  // 210 degrees

    explicit KRProgressView(const QRectF& frame);

    float percent() const { return percent_; }
    // Stores 1 - p and redraws the arc over the last (1 - p) of the track.
    void setPercent(float p);
    void setProgress(float p, bool animated) {
        Q_UNUSED(animated);
        setPercent(p);
    }
    ui::ShapeLayer* bgCircleLayer() const { return bgCircleLayer_; }
    ui::ShapeLayer* circleLayer() const { return circleLayer_; }
    ui::GradientLayer* gradientLayer() const { return gradientLayer_; }
    QPointF arcCenter() const;
    qreal radius() const;

private:
    ui::ShapeLayer* bgCircleLayer_;
    ui::ShapeLayer* circleLayer_;
    ui::GradientLayer* gradientLayer_;
    float percent_ = 0;
};

#pragma once

#include "Clock/Timer.h"
#include "UI/Views/DiscLayer.h"
#include "UI/Views/View.h"

// The rush button's pulse: three rings over the button that grow from a fifth of it to one
// and a half times its size while they fade, each taking 4 s and starting 4/3 s after the
// one before, for as long as the view lives. Time comes from the clock layer.
class KRRushPulseView : public ui::View {
    Q_OBJECT
public:
    explicit KRRushPulseView(const QRectF& frame);
    ~KRRushPulseView() override;

    // The middle of the pulse, to radius points from its centre, lies under an opaque picture:
    // the rings are not drawn there.
    void setCoveredRadius(qreal radius) { coveredRadius_ = radius; }

    // A ring's size (to the button's) and opacity now.
    qreal ringScale(int ring) const;
    qreal ringOpacity(int ring) const;

    static constexpr int kRings = 3;
    static constexpr qint64 kDurationMs = 4000;

protected:
    void draw(QPainter& painter) override;
    QRectF drawingBounds() const override;

private:
    // How far ring is through its current round, 0 before it has begun.
    qreal progress(int ring) const;
    // The pixels of the widget the rings cover now.
    QRect ringsArea() const;

    qint64 startMs_;  // on the monotonic reading
    clk::Timer frame_;
    ui::DiscLayer discs_;
    QRect lastRings_;
    qreal coveredRadius_ = 0;
};

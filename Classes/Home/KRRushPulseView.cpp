#include "KRRushPulseView.h"

#include "Clock/Clock.h"

#include <QPainter>
#include <algorithm>

namespace krpulse {

const QColor kRingColour(35, 219, 135);
constexpr qreal kFromScale = 0.2;
constexpr qreal kToScale = 1.5;
constexpr int kFrameMs = 33;

struct Key {
    qreal time;
    qreal opacity;
};
const Key kOpacityKeys[] = {{0, 1}, {0.25, 0.5}, {0.5, 0.3}, {1, 0}};

}  // namespace krpulse

KRRushPulseView::KRRushPulseView(const QRectF& frame)
    : ui::View(frame), startMs_(clk::monotonicMs()), frame_(this) {
    setUserInteractionEnabled(false);
    // A frame a thirtieth of a second over a screen that stays as it is.
    setKeepsGround(true);
    frame_.setSingleShot(false);
    connect(&frame_, &clk::Timer::timeout, this, [this] {
        // What the rings covered and cover now: nothing else of the view changes.
        const QRect rings = ringsArea();
        update(rings | lastRings_);
        lastRings_ = rings;
    });
    frame_.start(krpulse::kFrameMs);
}

KRRushPulseView::~KRRushPulseView() = default;

qreal KRRushPulseView::progress(int ring) const {
    // Ring i begins i * 4/3 s after the start; before that it holds its first look.
    const qint64 since = (clk::monotonicMs() - startMs_) * kRings - ring * kDurationMs;
    if (since < 0) {
        return 0;
    }
    return qreal(since % (kDurationMs * kRings)) / (kDurationMs * kRings);
}

qreal KRRushPulseView::ringScale(int ring) const {
    return krpulse::kFromScale + (krpulse::kToScale - krpulse::kFromScale) * progress(ring);
}

qreal KRRushPulseView::ringOpacity(int ring) const {
    const qreal t = progress(ring);
    for (size_t i = 1; i < std::size(krpulse::kOpacityKeys); ++i) {
        const krpulse::Key& from = krpulse::kOpacityKeys[i - 1];
        const krpulse::Key& to = krpulse::kOpacityKeys[i];
        if (t <= to.time) {
            return from.opacity +
                   (to.opacity - from.opacity) * (t - from.time) / (to.time - from.time);
        }
    }
    return 0;
}

QRect KRRushPulseView::ringsArea() const {
    const QRectF box = shownBounds();
    qreal reach = 0;
    for (int ring = 0; ring < kRings; ++ring) {
        if (ringOpacity(ring) > 0) {
            // To the outer side of the rim, and a pixel for the shading past it.
            reach = std::max(reach, box.width() * ringScale(ring) / 2 + 1);
        }
    }
    const QRectF rings(box.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    return rings.translated(-pointFromWidget(QPointF(0, 0))).toAlignedRect();
}

QRectF KRRushPulseView::drawingBounds() const {
    const QRectF box = shownBounds();
    const qreal grow = (krpulse::kToScale - 1) / 2;
    return box.adjusted(-box.width() * grow, -box.height() * grow, box.width() * grow,
                        box.height() * grow);
}

void KRRushPulseView::draw(QPainter& painter) {
    const QRectF box = shownBounds();
    QList<ui::DiscLayer::Disc> discs;
    for (int ring = 0; ring < kRings; ++ring) {
        // Each ring's edge runs half a point inside its square, its rim a point wide.
        discs.append({box.width() * ringScale(ring) / 2 - 0.5, ringOpacity(ring)});
    }
    discs_.draw(painter, box.center(), discs, krpulse::kRingColour, 1, coveredRadius_);
}

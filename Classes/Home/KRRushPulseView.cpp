#include "KRRushPulseView.h"

#include "Clock/Clock.h"
#include "UI/Views/PaintBands.h"

#include <QPainter>
#include <QPainterPath>

namespace krpulse {

const QColor kRingColour(35, 219, 135);
constexpr qreal kFromScale = 0.2;
constexpr qreal kToScale = 1.5;
constexpr int kFrameMs = 33;
// Three antialiased rings cut each line into up to a dozen runs.
constexpr int kBandLines = 12;

struct Key {
    qreal time;
    qreal opacity;
};
const Key kOpacityKeys[] = {{0, 1}, {0.25, 0.5}, {0.5, 0.3}, {1, 0}};

}  // namespace krpulse

KRRushPulseView::KRRushPulseView(const QRectF& frame)
    : ui::View(frame), startMs_(clk::nowMs()), frame_(this) {
    setUserInteractionEnabled(false);
    frame_.setSingleShot(false);
    connect(&frame_, &clk::Timer::timeout, this, [this] { update(); });
    frame_.start(krpulse::kFrameMs);
}

KRRushPulseView::~KRRushPulseView() = default;

qreal KRRushPulseView::progress(int ring) const {
    // Ring i begins i * 4/3 s after the start; before that it holds its first look.
    const qint64 since = (clk::nowMs() - startMs_) * kRings - ring * kDurationMs;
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

QRectF KRRushPulseView::drawingBounds() const {
    const QRectF box = shownBounds();
    const qreal grow = (krpulse::kToScale - 1) / 2;
    return box.adjusted(-box.width() * grow, -box.height() * grow, box.width() * grow,
                        box.height() * grow);
}

void KRRushPulseView::draw(QPainter& painter) {
    const QRectF box = shownBounds();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(krpulse::kRingColour, 1));
    painter.setBrush(krpulse::kRingColour);
    ui::paintInBands(
        painter, drawingBounds(),
        [&] {
            // Qt lays a whole shape out before it clips it: a ring that misses the band is
            // left out.
            const QRectF band = painter.clipBoundingRect();
            for (int ring = 0; ring < kRings; ++ring) {
                const qreal scale = ringScale(ring);
                const QSizeF size = box.size() * scale;
                const QRectF circle(box.center() - QPointF(size.width() / 2, size.height() / 2),
                                    size);
                if (!circle.intersects(band)) {
                    continue;
                }
                painter.setOpacity(ringOpacity(ring));
                painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
            }
        },
        krpulse::kBandLines);
    painter.restore();
}

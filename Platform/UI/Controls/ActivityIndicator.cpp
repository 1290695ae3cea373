/*
 * Draws a wheel of spokes whose bright head moves one place at each timer tick. Starting shows the
 * view and runs the timer, a tick advances step_ and asks for a repaint, and draw turns step_ into
 * the fade. Stopping keeps step_, so a later start goes on from the same spoke.
 */
#include "ActivityIndicator.h"

#include "UI/Views/ShownTimer.h"

#include <QPainter>
#include <QtMath>

namespace ui {

namespace {
constexpr int kSpokes = 12;
constexpr int kStepMs = 83;  // one turn a second
}  // namespace

ActivityIndicator::ActivityIndicator(Style style)
    : View(QRectF(QPointF(0, 0), naturalSize(style))),
      style_(style),
      color_(style == Style::Gray ? QColor(128, 128, 128) : QColor(Qt::white)),
      timer_(new ShownTimer(this)) {
    connect(timer_, &ShownTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
    setHidden(true);
}

QSizeF ActivityIndicator::naturalSize(Style style) {
    return style == Style::WhiteLarge ? QSizeF(37, 37) : QSizeF(20, 20);
}

QSizeF ActivityIndicator::sizeThatFits(const QSizeF& size) const {
    Q_UNUSED(size);
    return naturalSize(style_);
}

void ActivityIndicator::setColor(const QColor& color) {
    color_ = color;
    update();
}

void ActivityIndicator::startAnimating() {
    animating_ = true;
    setHidden(false);
    // A repeated start leaves the running timer alone, so its beat is not restarted.
    if (!timer_->isStarted()) {
        timer_->start(kStepMs);
    }
}

void ActivityIndicator::stopAnimating() {
    animating_ = false;
    timer_->stop();
    if (hidesWhenStopped_) {
        setHidden(true);
    }
    update();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // Passing false does not bring back a wheel already hidden; startAnimating does.
    if (hides && !animating_) {
        setHidden(true);
    }
}

void ActivityIndicator::draw(QPainter& painter) {
    const QRectF box = shownBounds();
    const qreal side = qMin(box.width(), box.height());
    const qreal outer = side / 2;
    const qreal inner = outer * 0.45;
    painter.translate(box.center());
    for (int i = 0; i < kSpokes; ++i) {
        // The newest spoke is darkest; the others fade behind it.
        const int age = (step_ - i + kSpokes) % kSpokes;
        QColor c = color_;
        // While animating, age 0 gives 1.0 and age 11 gives 0.23; stopped, the spokes share 0.35
        // and no head shows.
        c.setAlphaF(float(animating_ ? 1.0 - age * 0.07 : 0.35));
        painter.setPen(QPen(c, side / 10, Qt::SolidLine, Qt::RoundCap));
        // Spoke 0 points up and the rest follow clockwise. For a side of 20 a spoke runs from 4.5
        // to 9, and its round cap of radius 1 ends at the edge, 10.
        const qreal a = i * 2 * M_PI / kSpokes;
        painter.drawLine(QPointF(qSin(a) * inner, -qCos(a) * inner),
                         QPointF(qSin(a) * outer * 0.9, -qCos(a) * outer * 0.9));
    }
}

}  // namespace ui

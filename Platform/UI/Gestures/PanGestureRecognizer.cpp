/*
 * Turns touch moves into a drag with translation and velocity. Each move is recorded as a timed
 * sample; the first one beyond kSlop decides between Began and Failed, and later ones report
 * Changed while the drag is active.
 */
#include "PanGestureRecognizer.h"

#include "Clock/Clock.h"

#include <QLineF>

namespace ui {

namespace {
constexpr qint64 kVelocityWindowMs = 100;
}

PanGestureRecognizer::PanGestureRecognizer(Action action) : GestureRecognizer(std::move(action)) {}

QPointF PanGestureRecognizer::translationInView(const View* view) const {
    Q_UNUSED(view);  // views only move, never scale, so translation reads the same everywhere
    return location_ - origin_;
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const View* view) {
    Q_UNUSED(view);
    // Moves the origin so that translationInView gives back this value: at x = 150, setting 0 puts
    // the origin at 150 and later moves count from there.
    origin_ = location_ - translation;
}

QPointF PanGestureRecognizer::velocityInView(const View* view) const {
    Q_UNUSED(view);
    if (samples_.size() < 2) {
        return QPointF();
    }
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const qint64 dt = last.ms - first.ms;
    // Samples taken within the same millisecond give no time to divide by.
    if (dt <= 0) {
        return QPointF();
    }
    // 30 points in 60 ms make 500 points per second.
    return (last.point - first.point) * (1000.0 / double(dt));
}

void PanGestureRecognizer::touchBegan(const QPointF& point) {
    GestureRecognizer::touchBegan(point);
    origin_ = point;
    samples_.clear();
    samples_.push_back({clk::monotonicMs(), point});
}

void PanGestureRecognizer::touchMoved(const QPointF& point) {
    GestureRecognizer::touchMoved(point);
    const qint64 now = clk::monotonicMs();
    samples_.push_back({now, point});
    // Old samples go, but two are kept so that a slow drag still has a span to measure.
    while (samples_.size() > 2 && now - samples_.front().ms > kVelocityWindowMs) {
        samples_.pop_front();
    }
    if (state() == State::Possible) {
        if (QLineF(start_, point).length() <= kSlop) {
            return;
        }
        if (wouldBegin() && tryBegin()) {
            setState(State::Began);
        } else {
            setState(State::Failed);
        }
        // The move that decides reports only Began or Failed; Changed starts with the next one.
        return;
    }
    if (isActive()) {
        setState(State::Changed);
    }
}

}  // namespace ui

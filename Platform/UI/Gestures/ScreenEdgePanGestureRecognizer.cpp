/*
 * Lets a drag begin only if it started no more than kEdgeWidth right of the view's left edge and
 * has gone further right than up or down.
 */
#include "ScreenEdgePanGestureRecognizer.h"

#include "UI/Views/View.h"

#include <QtMath>

namespace ui {

ScreenEdgePanGestureRecognizer::ScreenEdgePanGestureRecognizer(Action action)
    : PanGestureRecognizer(std::move(action)) {}

bool ScreenEdgePanGestureRecognizer::wouldBegin() const {
    const QPointF origin = view() ? view()->convertPoint(QPointF(0, 0), nullptr) : QPointF();
    const QPointF moved = location_ - start_;
    return start_.x() - origin.x() <= kEdgeWidth && moved.x() > qAbs(moved.y());
}

}  // namespace ui

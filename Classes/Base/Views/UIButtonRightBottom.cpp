/*
 * Turns presses and moves into a drag, offering each move to the delegate first and shifting the
 * button's own centre when it declines or is absent.
 */
#include "UIButtonRightBottom.h"

#include <QMouseEvent>

UIButtonRightBottom::UIButtonRightBottom(const QRectF& frame) : ui::Button(frame) {}

void UIButtonRightBottom::touchBegan(const QPointF& point) {
    if (!dragEnable_) {
        return;
    }
    beginPoint_ = point;
    if (delegate_) {
        delegate_->touchesBeganView(this, point);
    }
}

void UIButtonRightBottom::touchMoved(const QPointF& point) {
    if (!dragEnable_) {
        return;
    }
    // The offset travels in single precision, as the touch positions do on the device.
    const QPointF offset(float(point.x() - beginPoint_.x()), float(point.y() - beginPoint_.y()));
    if (delegate_ && delegate_->touchesMovedView(this, offset)) {
        return;
    }
    // Points are in the button's own coordinates, so beginPoint_ stays valid while it moves:
    // pressed at x 10 and moved to 14, it shifts by 4 and the finger is at 10 again.
    setCenter(center() + offset);
}

void UIButtonRightBottom::mousePressEvent(QMouseEvent* event) {
    ui::Button::mousePressEvent(event);
    touchBegan(pointFromWidget(event->position()));
}

void UIButtonRightBottom::mouseMoveEvent(QMouseEvent* event) {
    ui::Button::mouseMoveEvent(event);
    touchMoved(pointFromWidget(event->position()));
}

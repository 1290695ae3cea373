/*
 * Carries one touch through the states of a gesture. touchBegan starts again from Possible,
 * subclasses move on through setState, and the end or cancellation of the touch closes an active
 * gesture, or fails one still Possible without calling the action.
 */
#include "GestureRecognizer.h"

#include "UI/Views/View.h"
#include "UI/Views/Window.h"

namespace ui {

GestureRecognizer::GestureRecognizer(Action action) : action_(std::move(action)) {}

View* GestureRecognizer::view() const {
    // The parent object is the view; with no parent, or one that isn't a View, this is null.
    return qobject_cast<View*>(parent());
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (!enabled && tracking_) {
        touchCancelled();
    }
}

QPointF GestureRecognizer::locationInView(const View* view) const {
    if (!view) {
        return location_;
    }
    // A touch at (120, 80) in a view whose origin is at (100, 50) in the window reads as (20, 30).
    return location_ - view->convertPoint(QPointF(0, 0), nullptr);
}

void GestureRecognizer::touchBegan(const QPointF& point) {
    reset();
    tracking_ = true;
    start_ = location_ = point;
}

void GestureRecognizer::touchMoved(const QPointF& point) {
    location_ = point;
}

void GestureRecognizer::touchEnded(const QPointF& point) {
    location_ = point;
    if (isActive()) {
        setState(State::Ended);
    } else if (state_ == State::Possible) {
        state_ = State::Failed;
    }
    tracking_ = false;
}

void GestureRecognizer::touchCancelled() {
    if (isActive()) {
        setState(State::Cancelled);
    } else if (state_ == State::Possible) {
        state_ = State::Failed;
    }
    tracking_ = false;
}

void GestureRecognizer::reset() {
    state_ = State::Possible;
    tracking_ = false;
}

bool GestureRecognizer::tryBegin() {
    const bool allowed = (!condition_ || condition_()) &&
                         (!delegate_ || delegate_->gestureRecognizerShouldBegin(this));
    Window* window = view() ? view()->hostWindow() : nullptr;
    // The window is asked last, and only once the owner's rule and the delegate have both agreed.
    if (!allowed || (window && !window->gestureMayBegin(this))) {
        state_ = State::Failed;
        return false;
    }
    return true;
}

void GestureRecognizer::setState(State state) {
    state_ = state;
    if (action_ && state != State::Failed && state != State::Possible) {
        // Calling a copy keeps the function alive if it replaces the recognizer's action while
        // running.
        Action action = action_;
        action(this);
    }
}

}  // namespace ui

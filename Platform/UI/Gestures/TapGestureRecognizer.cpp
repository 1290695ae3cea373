/*
 * Recognizes a tap on lifting: a move beyond kSlop fails it, otherwise tryBegin decides and the
 * state goes straight to Ended.
 */
#include "TapGestureRecognizer.h"

#include <QLineF>

namespace ui {

TapGestureRecognizer::TapGestureRecognizer(Action action) : GestureRecognizer(std::move(action)) {
    setCancelsTouchesInView(false);
}

void TapGestureRecognizer::touchMoved(const QPointF& point) {
    GestureRecognizer::touchMoved(point);
    if (state() == State::Possible && QLineF(start_, point).length() > kSlop) {
        setState(State::Failed);
    }
}

void TapGestureRecognizer::touchEnded(const QPointF& point) {
    location_ = point;
    if (state() == State::Possible && tryBegin()) {
        setState(State::Ended);
        return;
    }
    // Reached once the tap has failed or been refused, so the base only stops tracking.
    GestureRecognizer::touchEnded(point);
}

}  // namespace ui

#include "KRNotificationScrollView.h"

#include "UI/Controllers/NavigationContainerView.h"
#include "UI/Gestures/GestureRecognizer.h"
#include "UI/Gestures/PanGestureRecognizer.h"
#include "UI/Views/Screen.h"

KRNotificationScrollView::KRNotificationScrollView(const QRectF& frame) : ui::ScrollView(frame) {
    panGestureRecognizer()->setSimultaneousCondition([this](ui::GestureRecognizer* other) {
        return gestureRecognizerShouldRecognizeSimultaneously(other);
    });
}

bool KRNotificationScrollView::gestureRecognizerShouldRecognizeSimultaneously(
    ui::GestureRecognizer* other) const {
    const qreal x = contentOffset().x();
    // The window asks while one of the two is about to begin, so a swipe still Possible is
    // the one beginning now.
    using State = ui::GestureRecognizer::State;
    const bool navigationSwipe =
        other && qobject_cast<ui::NavigationContainerView*>(other->view()) &&
        (other->state() == State::Began || other->state() == State::Possible);
    if (navigationSwipe && x == 0) {
        return true;
    }
    return x >= ui::Screen::width();
}

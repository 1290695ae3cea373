/*
 * Adds a drag from anywhere on the screen to the navigation controller's edge swipe back. While
 * the finger moves, panToBack shifts the top view by hand and slides the previous screen's view in
 * beneath it at half the speed; on release one of two animations finishes the pop or undoes the
 * drag. startPanPoint_ and previousShown_ carry the state of a drag from one recognizer event to
 * the next. The edge swipe is switched off during a push and on again once the new screen shows.
 */
#include "BaseNavController.h"

#include "UI/Gestures/PanGestureRecognizer.h"
#include "UI/Gestures/ScreenEdgePanGestureRecognizer.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Views/Animator.h"
#include "UI/Views/View.h"

#include <QPointer>
#include <QtMath>

namespace {
// The pan-back begins only slower than this (points per second).
constexpr qreal kPanBackMaxVelocity = 600;
// Released this far right, the screen goes; short of it, it returns.
constexpr qreal kPanBackDistance = 80;
// Time for a slide over the full width; showPreViewController takes the share that is still to go.
constexpr double kPanBackSeconds = 0.35;
}  // namespace

BaseNavController::BaseNavController(ui::ViewController* root) : ui::NavigationController(root) {}

void BaseNavController::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    if (ui::ScreenEdgePanGestureRecognizer* edge = interactivePopGestureRecognizer()) {
        edge->setEnabled(true);
        edge->setDelegate(this);
    }
    // Being its own navigation delegate is what brings navigationControllerDidShow here, and that
    // call turns the edge swipe on again after a push.
    setDelegate(this);
}

void BaseNavController::pushViewController(ui::ViewController* controller, bool animated) {
    // A swipe back starting while the push is still running would change the stack in
    // mid-transition.
    if (ui::ScreenEdgePanGestureRecognizer* edge = interactivePopGestureRecognizer()) {
        edge->setEnabled(false);
    }
    ui::NavigationController::pushViewController(controller, animated);
}

void BaseNavController::navigationControllerDidShow(ui::NavigationController* navigationController,
                                                    ui::ViewController* controller, bool animated) {
    Q_UNUSED(controller);
    Q_UNUSED(animated);
    ui::ScreenEdgePanGestureRecognizer* edge =
        navigationController->interactivePopGestureRecognizer();
    if (!edge) {
        return;
    }
    edge->setEnabled(true);
    // With only the root on the stack there is nothing to go back to, so the edge swipe stays off
    // there.
    if (navigationController->viewControllers().size() == 1) {
        edge->setEnabled(false);
        edge->setDelegate(nullptr);
    }
}

bool BaseNavController::gestureRecognizerShouldBegin(ui::GestureRecognizer* recognizer) {
    // Only the drag made here is judged; other recognizers using this delegate, such as the edge
    // swipe, may begin.
    if (recognizer != panGesture_) {
        return true;
    }
    // The drag takes the screen away as the edge swipe does, and follows its rule.
    if (ui::ViewController* top = topViewController(); top && top->asksBeforeLeaving()) {
        return false;
    }
    const QPointF velocity = panGesture_->velocityInView(view());
    const QPointF translation = panGesture_->translationInView(view());
    // The drag must be more sideways than vertical, which leaves vertical scrolling to lists: a
    // move of (12, 5) at 300 points per second begins, (5, 12) does not. A leftward drag passes
    // this test too, but layoutCurrentViewWithOffset holds the screen at 0.
    return velocity.x() < kPanBackMaxVelocity && qAbs(translation.x()) > qAbs(translation.y());
}

bool BaseNavController::gestureRecognizerShouldRecognizeSimultaneously(
    ui::GestureRecognizer* recognizer, ui::GestureRecognizer* other) {
    Q_UNUSED(recognizer);
    // A list scrolled to its left edge still lets the swipe back begin.
    auto* scroll = qobject_cast<ui::ScrollView*>(other ? other->view() : nullptr);
    // A list scrolled further right keeps the drag to itself, since a move to the right still has
    // content to bring back. Other kinds of view, or none, give false.
    return scroll && scroll->contentOffset().x() <= 0;
}

ui::PanGestureRecognizer* BaseNavController::panGestureRecognizer() {
    // Made once and kept, so the pointer comparison in gestureRecognizerShouldBegin holds however
    // often the gesture is turned on and off.
    if (!panGesture_) {
        panGesture_ = new ui::PanGestureRecognizer;
        panGesture_->setParent(this);
        panGesture_->setDelegate(this);
        panGesture_->setAction([this](ui::GestureRecognizer*) { panToBack(panGesture_); });
    }
    return panGesture_;
}

void BaseNavController::setEnableBackGesture(bool enable) {
    enableBackGesture_ = enable;
    ui::PanGestureRecognizer* pan = panGestureRecognizer();
    if (enable) {
        view()->addGestureRecognizer(pan);
    } else if (pan->view()) {
        pan->view()->removeGestureRecognizer(pan);
        // Taken back as a child of this controller, the detached recognizer stays alive with it
        // and can be added again later.
        pan->setParent(this);
    }
}

ui::View* BaseNavController::topView() const {
    ui::ViewController* top = topViewController();
    return top ? top->viewIfLoaded() : nullptr;
}

ui::View* BaseNavController::previousView() const {
    const QList<ui::ViewController*> stack = viewControllers();
    // The second from the top: in a stack of three screens, index 1. A lone root has no previous
    // view.
    return stack.size() > 1 ? stack[stack.size() - 2]->view() : nullptr;
}

void BaseNavController::panToBack(ui::PanGestureRecognizer* recognizer) {
    ui::View* top = topView();
    if (!top || viewControllers().size() < 2) {
        return;
    }
    // Measured in the navigation controller's own view, which stays put while the top view moves
    // under the finger.
    const QPointF translation = recognizer->translationInView(view());
    switch (recognizer->state()) {
        case ui::GestureRecognizer::State::Began:
            startPanPoint_ = top->frame().topLeft();
            previousShown_ = false;
            [[fallthrough]];
        case ui::GestureRecognizer::State::Changed:
            // The previous view goes in only once there is sideways movement, and once per drag;
            // Began falls through so that its own movement counts too.
            if (!previousShown_ && translation.x() != 0) {
                willShowPreViewController();
            }
            layoutCurrentViewWithOffset(translation);
            break;
        case ui::GestureRecognizer::State::Ended:
        case ui::GestureRecognizer::State::Cancelled:
            // The top view is where it started, so there is nothing to animate and the stack stays
            // as it is.
            if (top->frame().x() == startPanPoint_.x()) {
                break;
            }
            if (top->frame().x() >= kPanBackDistance) {
                showPreViewController();
            } else {
                hidePreViewController();
            }
            break;
        default:
            break;
    }
}

void BaseNavController::willShowPreViewController() {
    ui::View* previous = previousView();
    ui::View* top = topView();
    if (!previous || !top) {
        return;
    }
    // Set only when both views exist; until then the layout moves the top view alone and the next
    // change tries again.
    previousShown_ = true;
    const qreal w = view()->bounds().width();
    previous->setFrame(QRectF(QPointF(-w / 2, 0), view()->bounds().size()));
    // Below the top view, so it is uncovered bit by bit as the top view moves right.
    view()->insertSubviewBelow(previous, top);
}

void BaseNavController::layoutCurrentViewWithOffset(const QPointF& offset) {
    ui::View* top = topView();
    if (!top) {
        return;
    }
    // Never left of 0, so the right edge of the top view does not come away from the screen's.
    const qreal x = qMax<qreal>(0, startPanPoint_.x() + offset.x());
    top->setFrame(QRectF(QPointF(x, top->frame().y()), top->frame().size()));
    if (ui::View* previous = previousShown_ ? previousView() : nullptr) {
        const qreal w = view()->bounds().width();
        // Half the top view's speed: on a width of 320 the previous view starts at -160, stands at
        // -120 when x is 80, and reaches 0 just as the top view leaves at 320.
        previous->setFrame(QRectF(QPointF(-w / 2 + x / 2, 0), previous->frame().size()));
    }
}

void BaseNavController::showPreViewController() {
    ui::View* top = topView();
    ui::View* previous = previousView();
    const qreal w = view()->bounds().width();
    // Shortened to the distance left, so the speed does not depend on where the finger let go:
    // released at 80 of 320, the slide takes 0.35 * 240 / 320, about 0.26 seconds.
    const double seconds = kPanBackSeconds * (w - top->frame().x()) / w;
    QPointer<BaseNavController> self(this);
    ui::Animator::animate(
        seconds,
        [=] {
            top->setFrame(QRectF(QPointF(w, top->frame().y()), top->frame().size()));
            previous->setFrame(QRectF(QPointF(0, 0), previous->frame().size()));
        },
        [self](bool) {
            if (self) {
                self->previousShown_ = false;
                // Not animated, because the slide has already brought both views to their final
                // places; the pop only brings the stack in line.
                self->popViewController(false);
            }
        });
}

// Undoes the drag: both views slide back to where it began and the previous one is taken out
// again. The stack of controllers is not touched.
void BaseNavController::hidePreViewController() {
    ui::View* top = topView();
    ui::View* previous = previousView();
    const qreal w = view()->bounds().width();
    const double seconds = kPanBackSeconds * (w - top->frame().x()) / w;
    QPointer<BaseNavController> self(this);
    QPointer<ui::View> previousGuard(previous);
    ui::Animator::animate(
        seconds,
        [=] {
            top->setFrame(QRectF(QPointF(0, top->frame().y()), top->frame().size()));
            previous->setFrame(QRectF(QPointF(-w / 2, 0), previous->frame().size()));
        },
        [self, previousGuard](bool) {
            if (self) {
                self->previousShown_ = false;
            }
            // Guarded apart from the controller, as either may be destroyed before the animation
            // ends.
            if (previousGuard) {
                previousGuard->removeFromSuperview();
            }
        });
}

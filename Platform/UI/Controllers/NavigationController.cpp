#include "NavigationController.h"

#include "NavigationContainerView.h"
#include "UI/Gestures/ScreenEdgePanGestureRecognizer.h"
#include "UI/Views/Animator.h"
#include "UI/Views/View.h"

#include <QtMath>

namespace ui {

namespace {

// How far the screen underneath sits to the left while the top one slides.
constexpr qreal kUnderneathShift = 0.3;
// A released edge swipe pops past half the width or when flicked faster than this.
constexpr qreal kFlickVelocity = 500;

void setX(View* v, qreal x) {
    QRectF f = v->frame();
    f.moveLeft(x);
    v->setFrame(f);
}

}  // namespace

NavigationController::NavigationController(ViewController* root)
    : edgePan_(new ScreenEdgePanGestureRecognizer) {
    edgePan_->setAction([this](GestureRecognizer*) { onEdgePan(); });
    edgePan_->setBeginCondition([this] {
        return viewControllers().size() > 1 && !transitioning_ && isAppeared() &&
               !topViewController()->asksBeforeLeaving();
    });
    if (root) {
        addChildViewController(root);
    }
}

NavigationController::~NavigationController() {
    pendingFinish_ = nullptr;
    if (!edgePan_->parent()) {
        delete edgePan_;
    }
}

ViewController* NavigationController::topViewController() const {
    const QList<ViewController*> stack = viewControllers();
    return stack.isEmpty() ? nullptr : stack.last();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    Q_UNUSED(animated);
    barHidden_ = hidden;
}

void NavigationController::loadView() {
    auto* v = new NavigationContainerView(Screen::bounds());
    v->addGestureRecognizer(edgePan_);
    setView(v);
}

QList<ViewController*> NavigationController::appearanceChildren() const {
    ViewController* top = topViewController();
    return top ? QList<ViewController*>{top} : QList<ViewController*>{};
}

void NavigationController::willBeginAppearing() {
    installTop();
}

void NavigationController::didFinishAppearing() {
    if (ViewController* top = topViewController(); top && !transitioning_ && delegate_) {
        delegate_->navigationControllerDidShow(this, top, appearingAnimated_);
    }
}

// The stack shows its top screen alone and in place; the views taken off are laid as they
// will be shown again.
void NavigationController::installTop() {
    ViewController* top = topViewController();
    View* container = view();
    for (View* v : container->subviews()) {
        if (!top || v != top->viewIfLoaded()) {
            v->removeFromSuperview();
            v->setFrame(container->bounds());
        }
    }
    if (top) {
        View* v = top->view();
        v->setFrame(container->bounds());
        v->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        container->addSubview(v);
    }
}

void NavigationController::pushViewController(ViewController* controller, bool animated) {
    if (!controller || viewControllers().contains(controller)) {
        return;
    }
    finishTransition();
    ViewController* from = topViewController();
    addChildViewController(controller);
    show(from, {}, true, animated);
}

ViewController* NavigationController::popViewController(bool animated) {
    const QList<ViewController*> stack = viewControllers();
    if (stack.size() < 2) {
        return nullptr;
    }
    return popToViewController(stack[stack.size() - 2], animated).value(0);
}

QList<ViewController*> NavigationController::popToRootViewController(bool animated) {
    const QList<ViewController*> stack = viewControllers();
    return stack.isEmpty() ? QList<ViewController*>{}
                           : popToViewController(stack.first(), animated);
}

QList<ViewController*> NavigationController::popToViewController(ViewController* controller,
                                                                 bool animated) {
    finishTransition();
    const QList<ViewController*> stack = viewControllers();
    const int index = stack.indexOf(controller);
    if (index < 0 || index == stack.size() - 1) {
        return {};
    }
    ViewController* from = stack.last();
    const QList<ViewController*> removed = stack.mid(index + 1);
    for (ViewController* vc : removed) {
        vc->removeFromParentViewController();
        vc->setParent(this);  // still ours until it is deleted
    }
    show(from, removed, false, animated);
    return removed;
}

void NavigationController::show(ViewController* from, const QList<ViewController*>& removed,
                                bool forward, bool animated) {
    ViewController* to = topViewController();
    auto dropRemoved = [removed] {
        for (ViewController* vc : removed) {
            vc->deleteLater();
        }
    };
    if (!isViewLoaded()) {
        dropRemoved();
        return;
    }
    const bool shown = isAppeared();
    View* container = view();
    View* toView = to->view();
    View* fromView = from ? from->viewIfLoaded() : nullptr;
    const QRectF b = container->bounds();
    toView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    if (forward || !fromView || fromView->superview() != container) {
        container->addSubview(toView);
    } else {
        container->insertSubviewBelow(toView, fromView);
    }
    if (delegate_) {
        delegate_->navigationControllerWillShow(this, to, animated);
    }
    if (shown) {
        if (from) {
            from->beginAppearanceTransition(false, animated);
        }
        to->beginAppearanceTransition(true, animated);
    } else if (appearance_ == Appearance::Appearing) {
        // The stack itself slides into view (a screen presented over it going down): the screen
        // now on top comes into view with it, and ends appearing when the stack does; the one it
        // replaces, which began to appear with the stack, goes off again.
        if (from && from != to) {
            from->beginAppearanceTransition(false, false);
            from->endAppearanceTransition();
        }
        to->beginAppearanceTransition(true, animated);
    }
    QPointer<NavigationController> self(this);
    QPointer<ViewController> fromGuard(from), toGuard(to);
    QPointer<View> fromViewGuard(fromView);
    pendingFinish_ = [self, fromGuard, toGuard, fromViewGuard, shown, animated, dropRemoved, b] {
        self->setTransitioning(false);
        if (fromViewGuard && fromViewGuard != (toGuard ? toGuard->viewIfLoaded() : nullptr)) {
            fromViewGuard->removeFromSuperview();
            fromViewGuard->setFrame(b);
        }
        if (toGuard && toGuard->viewIfLoaded()) {
            toGuard->viewIfLoaded()->setFrame(b);
        }
        if (shown) {
            if (fromGuard) {
                fromGuard->endAppearanceTransition();
            }
            if (toGuard) {
                toGuard->endAppearanceTransition();
            }
        }
        if (self->delegate_ && toGuard) {
            self->delegate_->navigationControllerDidShow(self, toGuard, animated);
        }
        dropRemoved();
    };
    if (!animated || !shown || !fromView) {
        toView->setFrame(b);
        finishTransition();
        return;
    }
    setTransitioning(true);
    const qreal w = b.width();
    toView->setFrame(b.translated(forward ? w : -w * kUnderneathShift, 0));
    Animator::animate(
        kTransitionSeconds,
        [=] {
            setX(toView, 0);
            setX(fromView, forward ? -w * kUnderneathShift : w);
        },
        [self](bool) {
            if (self) {
                self->finishTransition();
            }
        });
}

// While screens slide, the stack holds every touch that lands in it, as on a phone: a tap on
// the screen going, which has left, or on the one coming, not yet shown, comes to nothing. The
// edge swipe's own drag goes on, as it began before.
void NavigationController::setTransitioning(bool transitioning) {
    if (transitioning_ == transitioning) {
        return;
    }
    transitioning_ = transitioning;
    if (View* v = viewIfLoaded()) {
        v->setHoldsTouches(transitioning);
    }
}

// A push or pop brings whatever moves the stack to its end first: a slide still under way, or
// an edge swipe, which would otherwise go on with screens the stack no longer holds as it held
// them.
void NavigationController::finishTransition() {
    settleEdgePan();
    if (pendingFinish_) {
        auto finish = std::move(pendingFinish_);
        pendingFinish_ = nullptr;
        finish();
    }
}

void NavigationController::onEdgePan() {
    View* container = view();
    const qreal w = container->bounds().width();
    switch (edgePan_->state()) {
        case GestureRecognizer::State::Began:
            beginEdgePan();
            break;
        case GestureRecognizer::State::Changed: {
            // Settled under the finger (the stack moved): the rest of its drag moves nothing.
            if (edgeSwipe_ != EdgeSwipe::Dragging || !edgeFrom_) {
                return;
            }
            const qreal x = qMax<qreal>(0, edgePan_->translationInView(container).x());
            setX(edgeFrom_->view(), x);
            if (edgeTo_) {
                setX(edgeTo_->view(), -w * kUnderneathShift * (1 - x / w));
            }
            break;
        }
        case GestureRecognizer::State::Ended:
        case GestureRecognizer::State::Cancelled: {
            if (edgeSwipe_ != EdgeSwipe::Dragging) {
                return;
            }
            if (!edgeFrom_) {
                finishEdgePan();
                return;
            }
            const qreal x = qMax<qreal>(0, edgePan_->translationInView(container).x());
            const bool pop =
                edgeTo_ && edgePan_->state() == GestureRecognizer::State::Ended &&
                (x > w / 2 || edgePan_->velocityInView(container).x() > kFlickVelocity);
            endEdgePan(pop, true);
            break;
        }
        default:
            break;
    }
}

void NavigationController::beginEdgePan() {
    const QList<ViewController*> stack = viewControllers();
    edgeSwipe_ = EdgeSwipe::Dragging;
    edgePop_ = false;
    edgeFrom_ = stack.last();
    setTransitioning(true);
    placeUnder(stack[stack.size() - 2]);
    edgeFrom_->beginAppearanceTransition(false, true);
    edgeTo_->beginAppearanceTransition(true, true);
}

// The screen the swipe heads back to goes under the dragged one, level with it as the finger
// has taken it, or where it ends once the swipe was let go to pop.
void NavigationController::placeUnder(ViewController* to) {
    View* container = view();
    const qreal w = container->bounds().width();
    View* fromView = edgeFrom_->view();
    View* toView = to->view();
    const qreal x = edgeSwipe_ == EdgeSwipe::Sliding
                        ? 0
                        : -w * kUnderneathShift * (1 - qMax<qreal>(0, fromView->frame().x()) / w);
    toView->setFrame(container->bounds().translated(x, 0));
    container->insertSubviewBelow(toView, fromView);
    edgeTo_ = to;
    QObject::disconnect(edgeToLeft_);
    edgeToLeft_ = connect(to, &ViewController::left, this, [this] { edgeTargetLeft(); });
    if (delegate_) {
        delegate_->navigationControllerWillShow(this, to, true);
    }
}

// The screen the swipe was heading back to has left the stack from under the dragged one (an
// answer took it back): it goes off the display with its view, and the swipe heads for
// whatever lies under the dragged screen now.
void NavigationController::edgeTargetLeft() {
    QObject::disconnect(edgeToLeft_);
    const QPointer<ViewController> gone = edgeTo_;
    edgeTo_ = nullptr;
    if (!gone) {
        return;
    }
    if (View* v = gone->viewIfLoaded(); v && v->superview() == view()) {
        v->removeFromSuperview();
        v->setFrame(view()->bounds());
    }
    gone->beginAppearanceTransition(false, true);
    if (gone) {
        gone->endAppearanceTransition();
    }
    if (edgeSwipe_ == EdgeSwipe::None || !edgeFrom_ ||
        (edgeSwipe_ == EdgeSwipe::Sliding && !edgePop_)) {
        return;  // on its way back, the dragged screen needs nothing under it
    }
    const QList<ViewController*> stack = viewControllers();
    const qsizetype index = stack.indexOf(edgeFrom_);
    if (index < 1) {
        // Nothing left to go back to: the swipe turns back at once.
        if (edgeSwipe_ == EdgeSwipe::Dragging) {
            endEdgePan(false, false);
        }
        return;
    }
    placeUnder(stack[index - 1]);
    edgeTo_->beginAppearanceTransition(true, true);
}

void NavigationController::endEdgePan(bool pop, bool animated) {
    edgeSwipe_ = EdgeSwipe::Sliding;
    edgePop_ = pop;
    View* fromView = edgeFrom_->view();
    View* toView = edgeTo_ ? edgeTo_->view() : nullptr;
    const qreal w = view()->bounds().width();
    const qreal remaining = pop ? (w - fromView->frame().x()) / w : fromView->frame().x() / w;
    if (pop) {
        // Let go past the point of return: the user has left the top screen, which stays on
        // the stack only until its slide ends.
        edgeFrom_->leave();
    } else {
        // Turning back: the screen underneath goes away again, the top one stays.
        if (edgeTo_) {
            edgeTo_->beginAppearanceTransition(false, true);
        }
        edgeFrom_->beginAppearanceTransition(true, true);
    }
    if (!animated) {
        finishEdgePan();
        return;
    }
    QPointer<NavigationController> self(this);
    const quint64 slide = ++edgeSlide_;
    Animator::animate(
        kTransitionSeconds * remaining,
        [=] {
            setX(fromView, pop ? w : 0);
            if (toView) {
                setX(toView, pop ? 0 : -w * kUnderneathShift);
            }
        },
        [self, slide](bool) {
            // Settled before its slide ended (the stack moved): done with already.
            if (self && self->edgeSlide_ == slide) {
                self->finishEdgePan();
            }
        });
}

// A swipe under the finger turns back at once; one let go ends where it was let go to, now.
void NavigationController::settleEdgePan() {
    if (edgeSwipe_ == EdgeSwipe::Dragging && edgeFrom_) {
        endEdgePan(false, false);
    } else if (edgeSwipe_ != EdgeSwipe::None) {
        finishEdgePan();
    }
}

// The swipe is over: the screens it moved are told, a screen let go past the point of return
// leaves the stack, and the stack shows its top screen alone and in place, whatever it gained
// or lost meanwhile.
void NavigationController::finishEdgePan() {
    QObject::disconnect(edgeToLeft_);
    const QPointer<ViewController> from = edgeFrom_;
    const QPointer<ViewController> to = edgeTo_;
    const bool pop = edgePop_;
    edgeFrom_ = nullptr;
    edgeTo_ = nullptr;
    edgeSwipe_ = EdgeSwipe::None;
    edgePop_ = false;
    ++edgeSlide_;
    setTransitioning(false);
    if (from) {
        from->endAppearanceTransition();
    }
    // Off the stack, and the top in place, before the screen it uncovered hears it is in view:
    // a screen that screen pushes then covers it, not the one that has gone.
    if (pop && from) {
        from->removeFromParentViewController();
        from->setParent(this);
    }
    installTop();
    if (to) {
        to->endAppearanceTransition();
    }
    if (pop) {
        // The screen the swipe uncovered, unless it has pushed another meanwhile, whose own
        // push tells of it.
        if (ViewController* top = topViewController(); top && top == to && delegate_) {
            delegate_->navigationControllerDidShow(this, top, true);
        }
        if (from) {
            from->deleteLater();
        }
    }
}

}  // namespace ui

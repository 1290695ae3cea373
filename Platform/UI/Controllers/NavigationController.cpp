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
    edgePan_->setBeginCondition(
        [this] { return viewControllers().size() > 1 && !transitioning_ && isAppeared(); });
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

void NavigationController::installTop() {
    ViewController* top = topViewController();
    View* container = view();
    for (View* v : container->subviews()) {
        if (!top || v != top->viewIfLoaded()) {
            v->removeFromSuperview();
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

void NavigationController::finishTransition() {
    if (pendingFinish_) {
        auto finish = std::move(pendingFinish_);
        pendingFinish_ = nullptr;
        finish();
    }
}

void NavigationController::onEdgePan() {
    const QList<ViewController*> stack = viewControllers();
    View* container = view();
    const qreal w = container->bounds().width();
    switch (edgePan_->state()) {
        case GestureRecognizer::State::Began: {
            edgeFrom_ = stack.last();
            edgeTo_ = stack[stack.size() - 2];
            setTransitioning(true);
            View* toView = edgeTo_->view();
            toView->setFrame(container->bounds().translated(-w * kUnderneathShift, 0));
            container->insertSubviewBelow(toView, edgeFrom_->view());
            if (delegate_) {
                delegate_->navigationControllerWillShow(this, edgeTo_, true);
            }
            edgeFrom_->beginAppearanceTransition(false, true);
            edgeTo_->beginAppearanceTransition(true, true);
            break;
        }
        case GestureRecognizer::State::Changed: {
            if (!edgeFrom_ || !edgeTo_) {
                return;
            }
            const qreal x = qMax<qreal>(0, edgePan_->translationInView(container).x());
            setX(edgeFrom_->view(), x);
            setX(edgeTo_->view(), -w * kUnderneathShift * (1 - x / w));
            break;
        }
        case GestureRecognizer::State::Ended:
        case GestureRecognizer::State::Cancelled: {
            const qreal x = qMax<qreal>(0, edgePan_->translationInView(container).x());
            const bool pop =
                edgePan_->state() == GestureRecognizer::State::Ended &&
                (x > w / 2 || edgePan_->velocityInView(container).x() > kFlickVelocity);
            endEdgePan(pop);
            break;
        }
        default:
            break;
    }
}

void NavigationController::endEdgePan(bool pop) {
    if (!edgeFrom_ || !edgeTo_) {
        setTransitioning(false);
        return;
    }
    View* fromView = edgeFrom_->view();
    View* toView = edgeTo_->view();
    const qreal w = view()->bounds().width();
    const qreal remaining = pop ? (w - fromView->frame().x()) / w : fromView->frame().x() / w;
    if (pop) {
        // Let go past the point of return: the user has left the top screen, which stays on
        // the stack only until its slide ends.
        edgeFrom_->leave();
    } else {
        // Turning back: the screen underneath goes away again, the top one stays.
        edgeTo_->beginAppearanceTransition(false, true);
        edgeFrom_->beginAppearanceTransition(true, true);
    }
    QPointer<NavigationController> self(this);
    QPointer<ViewController> from(edgeFrom_), to(edgeTo_);
    Animator::animate(
        kTransitionSeconds * remaining,
        [=] {
            setX(fromView, pop ? w : 0);
            setX(toView, pop ? 0 : -w * kUnderneathShift);
        },
        [self, from, to, pop](bool) {
            if (!self) {
                return;
            }
            self->setTransitioning(false);
            if (!from || !to) {
                return;
            }
            View* hidden = pop ? from->viewIfLoaded() : to->viewIfLoaded();
            if (hidden) {
                hidden->removeFromSuperview();
                hidden->setFrame(self->view()->bounds());
            }
            from->endAppearanceTransition();
            to->endAppearanceTransition();
            if (pop) {
                from->removeFromParentViewController();
                from->setParent(self);
                if (self->delegate_) {
                    self->delegate_->navigationControllerDidShow(self, to, true);
                }
                from->deleteLater();
            }
        });
}

}  // namespace ui

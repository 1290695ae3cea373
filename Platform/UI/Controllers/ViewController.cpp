/*
 * Runs the life of a screen: loading its view on first use, its place among parents and children,
 * presenting another screen over the window, and the appearance calls around such changes.
 * Presentation is held by the outermost parent, so a nested screen acts through the top of its
 * chain. An appearance change is a begin and an end call, with the slide between them when
 * animated, and both are passed on to the children named by appearanceChildren. Leaving is
 * separate from disappearing: it is announced as soon as a screen is dismissed or taken off a
 * stack, ahead of its deletion.
 */
#include "ViewController.h"

#include "Console/Console.h"
#include "NavigationController.h"
#include "UI/Views/Animator.h"
#include "UI/Views/View.h"
#include "UI/Views/Window.h"

#include <memory>
#include <utility>

namespace ui {

namespace {
// Screens are made and deleted on the main thread only.
int liveScreens = 0;

// The screen under a present or dismiss slide takes no touch either, as a stack that slides
// takes none: what it started would meet the screen coming or going over it. It is held until
// the slide ends, or at once should the sliding view go first.
Animator::Completion holdingUnder(View* under, View* sliding, Animator::Completion finish) {
    if (!under) {
        return finish;
    }
    under->setHoldsTouches(true);
    QPointer<View> held(under);
    // Shared by the destroyed handler and the completion, so that the hold is lifted once,
    // whichever comes first.
    auto released = std::make_shared<bool>(false);
    auto release = [held, released] {
        if (held && !*released) {
            *released = true;
            held->setHoldsTouches(false);
        }
    };
    auto gone = std::make_shared<QMetaObject::Connection>(
        QObject::connect(sliding, &QObject::destroyed, under, release));
    return [release, gone, finish = std::move(finish)](bool done) {
        QObject::disconnect(*gone);
        release();
        if (finish) {
            finish(done);
        }
    };
}
}  // namespace

int ViewController::liveCount() {
    return liveScreens;
}

ViewController::ViewController() {
    ++liveScreens;
}

ViewController::~ViewController() {
    --liveScreens;
    if (presenting_ && presenting_->presented_ == this) {
        presenting_->presented_ = nullptr;
    }
    if (parent_) {
        parent_->children_.removeAll(this);
    }
    // The children are deleted later, by the QObject base; without this their destructors would
    // reach into a children_ list that is already gone.
    for (ViewController* child : children_) {
        child->parent_ = nullptr;
    }
    // Children and the presented screen are QObject children and go with us; the view may
    // sit in someone else's hierarchy.
    delete presented_.data();
    delete view_.data();
}

View* ViewController::view() {
    // loading_ stops a loadView that calls view() from starting a second load. It is cleared
    // before viewDidLoad, and a loadView that sets nothing gets a plain view of screen size.
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        if (!view_) {
            setView(new View(Screen::bounds()));
        }
        loading_ = false;
        viewDidLoad();
    }
    return view_.data();
}

void ViewController::loadView() {
    setView(new View(Screen::bounds()));
}

void ViewController::setView(View* view) {
    // The old view is unlinked, not deleted, and only if it still points here: another screen may
    // have taken it over.
    if (view_ && view_->screen_ == this) {
        view_->screen_ = nullptr;
    }
    view_ = view;
    if (view) {
        view->screen_ = this;
    }
}

ViewController* ViewController::owning(const QObject* object) {
    // A view's parents are its superviews, so this also walks up from a view to the view of
    // the screen it lies in.
    for (const QObject* o = object; o; o = o->parent()) {
        if (auto* screen = qobject_cast<ViewController*>(const_cast<QObject*>(o))) {
            return screen;
        }
        if (const auto* view = qobject_cast<const View*>(o)) {
            if (auto* screen = qobject_cast<ViewController*>(view->owningScreen())) {
                return screen;
            }
        }
    }
    return nullptr;
}

void ViewController::addChildViewController(ViewController* child) {
    if (!child || child->parent_ == this) {
        return;
    }
    // Removal comes first because taking a child off a navigation stack marks it as left; clearing
    // left_ afterwards lets a screen be used again.
    child->removeFromParentViewController();
    child->left_ = false;
    child->parent_ = this;
    child->setParent(this);
    children_.append(child);
}

void ViewController::removeFromParentViewController() {
    if (!parent_) {
        return;
    }
    // Off its stack the screen is left, though it may live on for the slide that takes it
    // off the display.
    const bool offStack = qobject_cast<NavigationController*>(parent_) != nullptr;
    parent_->children_.removeAll(this);
    parent_ = nullptr;
    setParent(nullptr);
    // Told last, once the links are undone: listeners then see a detached screen, and one of them
    // may delete it.
    if (offStack) {
        leave();
    }
}

void ViewController::leave() {
    if (left_) {
        return;
    }
    left_ = true;
    tellLeft();
}

// Children are told but their own left_ stays unset; hasLeft finds the mark by climbing the
// parents. Listeners may delete screens or change the list, hence the guarded copy and the check
// on self.
void ViewController::tellLeft() {
    QPointer<ViewController> self(this);
    emit left();
    if (!self) {
        return;
    }
    for (const QPointer<ViewController>& child :
         QList<QPointer<ViewController>>(children_.cbegin(), children_.cend())) {
        if (child && !child->left_) {
            child->tellLeft();
        }
    }
}

// The search follows parent_ only, so a presented screen does not find the stack of the screen
// that presents it.
NavigationController* ViewController::navigationController() const {
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (auto* nav = qobject_cast<NavigationController*>(p)) {
            return nav;
        }
    }
    return nullptr;
}

bool ViewController::hasLeft() const {
    for (const ViewController* vc = this; vc; vc = vc->parent_) {
        if (vc->left_) {
            return true;
        }
    }
    return false;
}

ViewController* ViewController::outermost() {
    ViewController* vc = this;
    while (vc->parent_) {
        vc = vc->parent_;
    }
    return vc;
}

ViewController* ViewController::presentedViewController() const {
    const ViewController* vc = this;
    while (vc->parent_) {
        vc = vc->parent_;
    }
    return vc->presented_.data();
}

void ViewController::presentViewController(ViewController* controller, bool animated,
                                           std::function<void()> completion) {
    if (!controller) {
        return;
    }
    ViewController* host = outermost();
    Window* window = host->view_ ? host->view_->hostWindow() : nullptr;
    // One presentation at a time for the whole chain. A dropped controller is still deleted, and
    // its completion is not called.
    if (host->presented_ || !window) {
        console::log(
            QStringLiteral("ui: a screen already presents another or is off screen; "
                           "the presentation is dropped"));
        controller->deleteLater();
        return;
    }
    // Same order as when adding a child: removal may mark the controller as left, and the mark is
    // cleared after it.
    controller->removeFromParentViewController();
    controller->left_ = false;
    controller->setParent(host);
    host->presented_ = controller;
    controller->presenting_ = host;

    View* v = controller->view();
    const QRectF bounds = window->bounds();
    v->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    window->insertSubviewAbove(v, host->view_);
    // Kept for finish, so that end calls are made only where begin calls were.
    const bool shown = host->appearance_ == Appearance::Appeared;
    if (shown) {
        host->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    const Orientation wanted = controller->preferredInterfaceOrientationForPresentation();
    if (controller->supportedInterfaceOrientations() & wanted) {
        window->setInterfaceOrientation(wanted);
    }
    QPointer<ViewController> hostGuard(host), guard(controller);
    auto finish = [hostGuard, guard, shown, completion = std::move(completion)](bool) {
        if (shown && hostGuard && guard) {
            hostGuard->endAppearanceTransition();
            guard->endAppearanceTransition();
        }
        if (completion) {
            completion();
        }
    };
    if (!animated) {
        v->setFrame(window->bounds());
        finish(true);
        return;
    }
    // Sliding up, the screen takes no touch, as a stack that slides takes none.
    v->setFrame(bounds.translated(0, bounds.height()));
    v->setHoldsTouches(true);
    QPointer<View> slid(v);
    Animator::animate(
        kTransitionSeconds, [v, bounds] { v->setFrame(bounds); },
        holdingUnder(host->view_, v, [slid, finish = std::move(finish)](bool done) {
            if (slid) {
                slid->setHoldsTouches(false);
            }
            finish(done);
        }));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    ViewController* host = outermost();
    ViewController* target = host->presented_.data();
    // Works from either side: if A presents B, calling this on A or on B dismisses B. If B
    // presents C in turn, calling it on B dismisses C.
    if (!target && host->presenting_) {
        target = host;
        host = host->presenting_;
    }
    if (!target) {
        if (completion) {
            completion();
        }
        return;
    }
    // Left from now on, though it slides down before it goes.
    target->leave();
    // Whatever the dismissed screen presents goes with it, at once.
    if (target->presented_) {
        target->dismissViewController(false);
    }
    View* v = target->view_.data();
    const bool shown = target->appearance_ == Appearance::Appeared;
    if (shown) {
        target->beginAppearanceTransition(false, animated);
        host->beginAppearanceTransition(true, animated);
    }
    QPointer<ViewController> hostGuard(host), guard(target);
    auto finish = [hostGuard, guard, shown, completion = std::move(completion)](bool) {
        if (guard) {
            if (guard->view_) {
                guard->view_->removeFromSuperview();
            }
            if (hostGuard) {
                // Cleared only now, so a presentation asked for during the slide is dropped; the
                // completion, which runs last, can present again.
                hostGuard->presented_ = nullptr;
            }
            guard->presenting_ = nullptr;
            if (shown) {
                guard->endAppearanceTransition();
            }
            // Deferred, as the dismissal may have been started from the dismissed screen's own
            // code.
            guard->deleteLater();
        }
        if (shown && hostGuard) {
            hostGuard->endAppearanceTransition();
        }
        if (completion) {
            completion();
        }
    };
    if (!animated || !v) {
        finish(true);
        return;
    }
    // Left, it takes no touch while it slides down.
    const QRectF f = v->frame();
    v->setHoldsTouches(true);
    Animator::animate(
        kTransitionSeconds, [v, f] { v->setFrame(f.translated(0, f.height())); },
        holdingUnder(host->view_, v, std::move(finish)));
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // Repeated calls do nothing, but a change may turn round midway: from Disappearing a
        // screen goes straight to Appearing without an end call for the first.
        if (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing) {
            return;
        }
        view();
        // Set before the hooks, so that a showWhenInView called from viewWillAppear is queued and
        // not dropped.
        appearance_ = Appearance::Appearing;
        appearingAnimated_ = animated;
        willBeginAppearing();
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing) {
            return;
        }
        // A slide into view given up: the next appearance draws afresh.
        dueInView_.clear();
        appearance_ = Appearance::Disappearing;
        appearingAnimated_ = animated;
        viewWillDisappear(animated);
        emit disappearing();
    }
    for (ViewController* child : appearanceChildren()) {
        child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition() {
    // Read first, since a hook may begin another transition and overwrite it.
    const bool animated = appearingAnimated_;
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(animated);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animated);
    } else {
        return;
    }
    for (ViewController* child : appearanceChildren()) {
        child->endAppearanceTransition();
    }
    // Checked again, because viewDidAppear or a child may have started to take the screen away.
    if (appearance_ == Appearance::Appeared) {
        didFinishAppearing();
        // Taken whole: what a change shows may ask for more.
        QPointer<ViewController> self(this);
        for (const std::function<void()>& show : std::exchange(dueInView_, {})) {
            // A change may delete the screen or send it out of view; those still waiting are then
            // dropped.
            if (!self || appearance_ != Appearance::Appeared) {
                return;
            }
            show();
        }
    }
}

// Runs at once in view, waits while the screen is appearing, and is dropped otherwise, since the
// next appearance draws afresh.
void ViewController::showWhenInView(std::function<void()> show) {
    if (appearance_ == Appearance::Appeared) {
        show();
    } else if (appearance_ == Appearance::Appearing) {
        dueInView_.append(std::move(show));
    }
}

}  // namespace ui

#pragma once

#include "ViewController.h"

#include "Core/WeakDelegate.h"

namespace ui {

class NavigationController;
class ScreenEdgePanGestureRecognizer;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationControllerWillShow(NavigationController* navigationController,
                                              ViewController* controller, bool animated) {
        Q_UNUSED(navigationController);
        Q_UNUSED(controller);
        Q_UNUSED(animated);
    }
    // After a screen was pushed or popped into view, and each time the stack itself appears.
    virtual void navigationControllerDidShow(NavigationController* navigationController,
                                             ViewController* controller, bool animated) {
        Q_UNUSED(navigationController);
        Q_UNUSED(controller);
        Q_UNUSED(animated);
    }
};

// A stack of screens, the top one shown. Pushes slide in from the right, pops slide out;
// a swipe from the left edge pops interactively. It owns its screens; a popped screen is
// deleted once off screen. It has no bar of its own: screens draw theirs.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr);
    ~NavigationController() override;

    virtual void pushViewController(ViewController* controller, bool animated);
    virtual ViewController* popViewController(bool animated);
    virtual QList<ViewController*> popToRootViewController(bool animated);
    QList<ViewController*> popToViewController(ViewController* controller, bool animated);

    QList<ViewController*> viewControllers() const { return childViewControllers(); }
    ViewController* topViewController() const;

    // A flag only: screens draw their own bars.
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The edge swipe that pops the top screen; it never begins on the root screen, while a
    // push or pop is under way, or over a screen that asks before it is left (a swipe asks
    // nothing). While screens slide no touch reaches them. It ends cleanly whatever the stack
    // does under it: a push or pop settles it first (under the finger it turns back, let go it
    // ends where it was let go to), and when the screen it heads back to leaves the stack, it
    // heads for the one under the dragged screen then.
    ScreenEdgePanGestureRecognizer* interactivePopGestureRecognizer() const { return edgePan_; }
    bool isTransitioning() const { return transitioning_; }

    NavigationControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NavigationControllerDelegate* delegate) { delegate_.reset(delegate); }

protected:
    void loadView() override;
    QList<ViewController*> appearanceChildren() const override;
    void willBeginAppearing() override;
    void didFinishAppearing() override;

private:
    // Where an edge swipe stands: the finger on the top screen, or let go and the screens
    // sliding to where it left them.
    enum class EdgeSwipe { None, Dragging, Sliding };

    void show(ViewController* from, const QList<ViewController*>& removed, bool forward,
              bool animated);
    void finishTransition();
    void setTransitioning(bool transitioning);
    void onEdgePan();
    void beginEdgePan();
    void placeUnder(ViewController* to);
    void edgeTargetLeft();
    void endEdgePan(bool pop, bool animated);
    void settleEdgePan();
    void finishEdgePan();
    void installTop();

    ScreenEdgePanGestureRecognizer* edgePan_;
    core::WeakDelegate<NavigationControllerDelegate> delegate_;
    std::function<void()> pendingFinish_;
    QPointer<ViewController> edgeFrom_;
    QPointer<ViewController> edgeTo_;
    QMetaObject::Connection edgeToLeft_;
    EdgeSwipe edgeSwipe_ = EdgeSwipe::None;
    bool edgePop_ = false;
    quint64 edgeSlide_ = 0;
    bool barHidden_ = false;
    bool transitioning_ = false;
};

}  // namespace ui

#pragma once

#include "Core/Presence.h"
#include "UI/Views/Screen.h"
#include "UI/Views/View.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace ui {

class NavigationController;
class View;

// A screen: it owns its view (made on first use by loadView) and is told as the view
// appears and disappears. A controller owns the children it was given and what it presents;
// a presented screen is deleted once dismissed.
class ViewController : public QObject, public core::Presence {
    Q_OBJECT
public:
    ViewController();
    ~ViewController() override;

    // Screens alive in the process: what a test compares before and after a screen has come
    // and gone.
    static int liveCount();

    View* view();
    View* viewIfLoaded() const { return view_.data(); }
    bool isViewLoaded() const { return !view_.isNull(); }

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    ViewController* parentViewController() const { return parent_; }
    QList<ViewController*> childViewControllers() const { return children_; }
    // Takes ownership; the child's view is the parent's business.
    void addChildViewController(ViewController* child);
    // Hands ownership back to the caller.
    void removeFromParentViewController();
    // The screen object is or lies in: itself, the nearest screen among its parents, or the
    // screen whose view holds it when object is a view or belongs to one; null when none.
    static ViewController* owning(const QObject* object);
    // The nearest navigation controller holding this screen.
    NavigationController* navigationController() const;

    // Whether the screen has left: its stack took it off (a pop, or an edge swipe let go past
    // the point of return) or its presentation was dismissed, and nothing has pushed or
    // presented it again since. The screens inside a container that has left have left with
    // it. Such a screen may live on for its slide, but what it started no longer reaches it.
    bool hasLeft() const override;

signals:
    // The screen has just left (see hasLeft()); the screens inside it hear it as they leave
    // with it.
    void left();
    // The screen has begun to go off the display: another pushed or presented over it, its
    // window given another root, or it leaves (after left()). The screens inside it hear it as
    // they go off with it.
    void disappearing();

public:
    // Screens are presented over the whole window from the outermost container, which then
    // answers presentedViewController; so do the screens inside it.
    ViewController* presentedViewController() const;
    ViewController* presentingViewController() const { return presenting_; }
    // Takes ownership of controller.
    void presentViewController(ViewController* controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this screen (or its container) presents, or else this screen itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});

    // Whether the screen's own way back would ask before it goes (it holds what the user
    // entered and leaving drops). Gestures that take a screen away ask nothing, so none begins
    // over such a screen: it is left by its way back, with its question.
    virtual bool asksBeforeLeaving() const { return false; }

    virtual bool shouldAutorotate() const { return true; }
    virtual Orientations supportedInterfaceOrientations() const { return kAllButUpsideDown; }
    virtual Orientation preferredInterfaceOrientationForPresentation() const {
        return OrientationPortrait;
    }

    static constexpr double kTransitionSeconds = 0.35;

protected:
    // Makes the view; the default is a plain, clear view of the screen's size.
    virtual void loadView();
    void setView(View* view);
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }

public:
    virtual void didReceiveMemoryWarning() {}

protected:
    // Containers tell their shown children of appearance changes through these.
    virtual QList<ViewController*> appearanceChildren() const { return {}; }
    virtual void willBeginAppearing() {}
    virtual void didFinishAppearing() {}
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isAppeared() const { return appearance_ == Appearance::Appeared; }
    // For a change the screen hears that what it shows must follow, when what it shows is drawn
    // afresh as it appears: show runs at once while the screen is in view; while it slides into
    // view (after viewWillAppear drew it), once it is in view, after viewDidAppear, in the order
    // asked; while it is off the display or going off it (a swipe back given up included), not
    // at all, for its next appearance draws it afresh.
    void showWhenInView(std::function<void()> show);

private:
    friend class Window;
    friend class NavigationController;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    ViewController* outermost();
    // Marks the screen left and tells it, and the screens inside it, once.
    void leave();
    void tellLeft();

    QPointer<View> view_;
    QString title_;
    ViewController* parent_ = nullptr;
    QList<ViewController*> children_;
    QPointer<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearingAnimated_ = false;
    bool loading_ = false;
    bool left_ = false;
    // What showWhenInView() keeps for the end of the slide into view.
    QList<std::function<void()>> dueInView_;
};

}  // namespace ui

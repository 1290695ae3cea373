#pragma once

#include "UI/Controllers/ViewController.h"

#include <QColor>
#include <QStringList>
#include <QVariant>

namespace ui {
class ActivityIndicator;
class Button;
class Image;
class Label;
class ScreenEdgePanGestureRecognizer;
class SegmentedControl;
class View;
}  // namespace ui

// The base of the app's screens. Each draws its own 64-point bar at the top of its view
// (the stack's bar stays hidden): left, second-left and two right buttons, a title or
// segments or a centre view of the screen's own, and a connecting state. A screen dresses
// the bar after the base viewDidLoad and overrides the tap hooks of the buttons it shows.
class BaseViewController : public ui::ViewController {
    Q_OBJECT
public:
    BaseViewController();
    ~BaseViewController() override;

    // Colour scheme 1 to 6 (another tag keeps the colours), title and segments (empty for
    // none); then lays out title, segments and separator line.
    void adaptNavBarWithBgTag(qint64 tag, const QString& navTitle, const QStringList& segmentArray);
    void updateNavBarWithTitle(const QString& title);
    void updateSegmentControl();
    void updateSeparateLine();

    void adaptLeftItemWithNormalImage(const ui::Image& normal, const ui::Image& highlighted);
    void adaptLeftItemWithTitle(const QString& title, bool backArrow);
    void updateNavLeftSecondBarBtnWithNormalImage(const ui::Image& normal,
                                                  const ui::Image& highlighted);
    void updateNavLeftSecondBarBtnShow(bool show);
    void adaptFirstRightItemWithTitle(const QString& title);
    void adaptFirstRightItemWithNormalImage(const ui::Image& normal, const ui::Image& highlighted);
    void setFirstRightItemEnabled(bool enabled);
    void adaptSecondRightItemWithTitle(const QString& title);
    void adaptSecondRightItemWithNormalImage(const ui::Image& normal, const ui::Image& highlighted);
    // Takes ownership of view.
    void adaptCenterItemWithView(ui::View* view);

    void showConnectStatus();
    void showCenterItemView();

    qint64 getCurrentSelectedSegmentIndex() const;
    void updateSegmentControlWithIndex(qint64 index);

    // Slides the bar up out of sight (or back) over 0.35 s; hidden follows when it ends.
    void adaptNavigationBarHidden(bool hidden);
    void adaptNavigationNoAnimationBarHidden(bool hidden);

    ui::View* navBarView() const { return navBarView_; }
    void setNavBarView(ui::View* view) { navBarView_ = view; }
    ui::View* shadowView() const { return shadowView_; }
    void setShadowView(ui::View* view) { shadowView_ = view; }

    // False only when the network is known to be unreachable; asked again on every change.
    virtual bool reachability();
    void uploadCountEventWithId(const QString& eventId, const QString& label);
    // Counts the event when the attributes are a dictionary (not missing, not null).
    void uploadCaculateEventWithId(const QString& eventId, const QVariant& attributes);

    // The stack's pan-back that drags the whole screen (not the edge swipe). The wish is the
    // screen's own: the stack takes it again each time the screen is about to show, so a screen
    // that turns the pan-back on leaves it on for none below or above it.
    void disableBackGesture();
    void enableBackGesture();
    // The stack's own edge swipe back; null outside a stack. A screen that changes it puts
    // back what it found when it leaves.
    ui::ScreenEdgePanGestureRecognizer* edgeSwipeGesture() const;

    static constexpr qreal kNavBarHeight = 64;
    static constexpr qint64 kCenterItemTag = 10000;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    virtual void onClickLeftItem();
    virtual void onClickSecondLeftItem() {}
    virtual void onClickFirstRightItem() {}
    virtual void onClickSecondRightItem() {}
    virtual void onClickSegment(ui::SegmentedControl* segmentedControl) {
        Q_UNUSED(segmentedControl);
    }

    ui::Button* navLeftBarBtn = nullptr;
    ui::Button* navSecondLeftBarBtn = nullptr;
    ui::Label* navTitleLabel = nullptr;
    ui::Button* navFirstRightBarBtn = nullptr;
    ui::Button* navSecondRightBarBtn = nullptr;
    ui::SegmentedControl* segmentedControl = nullptr;
    ui::ActivityIndicator* activityIndicatorView = nullptr;
    ui::Label* connectStatusLabel = nullptr;

    // The scheme's colours; invalid until a scheme sets them.
    QColor navBarBackgroundColor;
    QColor navBarTextColor;
    QColor navBarSeparatorColor;
    QColor navItemNormalColor;
    QColor navItemHighlightedColor;
    QColor navFirstRightItemColor;

    qint64 customBgTag = 0;
    QStringList currentSegmentArray;
    QString currentTitle;

private:
    ui::Button* makeBarButton(void (BaseViewController::*hook)());
    void applyScheme(qint64 tag);

    void applyBackGesture();

    ui::View* navBarView_ = nullptr;
    ui::View* shadowView_ = nullptr;
    bool backGestureEnabled_ = false;
};

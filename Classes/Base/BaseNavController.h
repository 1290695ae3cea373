#pragma once

#include "UI/Controllers/NavigationController.h"
#include "UI/Gestures/GestureRecognizer.h"

namespace ui {
class PanGestureRecognizer;
}

// The stack of every screen flow. It keeps the edge swipe back working although the bar is
// hidden (off on the root screen and during a push), keeps the interface in portrait, and
// carries a pan-back that drags the whole screen, which no screen turns on.
class BaseNavController : public ui::NavigationController,
                          public ui::GestureRecognizerDelegate,
                          public ui::NavigationControllerDelegate {
    Q_OBJECT
public:
    explicit BaseNavController(ui::ViewController* root = nullptr);

    void pushViewController(ui::ViewController* controller, bool animated) override;

    bool enableBackGesture() const { return enableBackGesture_; }
    void setEnableBackGesture(bool enable);
    // The pan-back recognizer, made on first use.
    ui::PanGestureRecognizer* panGestureRecognizer();
    QPointF startPanPoint() const { return startPanPoint_; }

    bool shouldAutorotate() const override { return false; }
    ui::Orientations supportedInterfaceOrientations() const override {
        return ui::OrientationPortrait;
    }
    ui::Orientation preferredInterfaceOrientationForPresentation() const override {
        return ui::OrientationPortrait;
    }
    void didReceiveMemoryWarning() override { ui::NavigationController::didReceiveMemoryWarning(); }

    bool gestureRecognizerShouldBegin(ui::GestureRecognizer* recognizer) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer* recognizer,
                                                        ui::GestureRecognizer* other) override;
    void navigationControllerDidShow(ui::NavigationController* navigationController,
                                     ui::ViewController* controller, bool animated) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override {
        ui::NavigationController::viewWillAppear(animated);
    }

private:
    void panToBack(ui::PanGestureRecognizer* recognizer);
    void willShowPreViewController();
    void layoutCurrentViewWithOffset(const QPointF& offset);
    void showPreViewController();
    void hidePreViewController();
    ui::View* topView() const;
    ui::View* previousView() const;

    ui::PanGestureRecognizer* panGesture_ = nullptr;
    QPointF startPanPoint_;
    bool enableBackGesture_ = false;
    bool previousShown_ = false;
};

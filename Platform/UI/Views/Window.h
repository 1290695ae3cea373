#pragma once

#include "Screen.h"
#include "View.h"

#include <QEvent>
#include <QPointer>

class QMouseEvent;

namespace ui {

class GestureRecognizer;
class ViewController;

// The phone's window: 375 x 667 points. Its root view controller's view fills it; screens
// presented from there stack above it, and views added to the window itself stay above
// every screen. The window also hands touches to gesture recognizers.
class Window : public View {
    Q_OBJECT
public:
    explicit Window(const QRectF& frame = Screen::bounds());
    ~Window() override;

    static Window* keyWindow();
    // Every window, oldest first.
    static QList<Window*> windows();
    void makeKeyAndVisible();
    bool isKeyWindow() const { return keyWindow() == this; }

    ViewController* rootViewController() const { return root_; }
    // Takes ownership; a replaced root is deleted.
    void setRootViewController(ViewController* controller);

    // The device turned: the interface follows only when the screen on top allows it.
    void deviceOrientationDidChange(Orientation orientation);
    Orientation interfaceOrientation() const { return orientation_; }
    void setInterfaceOrientation(Orientation orientation);

    // Whether recognizer may begin beside the gestures running on the current touch.
    bool gestureMayBegin(GestureRecognizer* recognizer) const;
    // The touch in progress, when it began inside view, goes no further there: the views it
    // began on hear it cancelled and get none of the rest of it, and so do the gestures on it
    // that have not begun. A gesture already running keeps it.
    void cancelTouchIn(View* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Touch {
        QPointer<QWidget> target;
        QList<QPointer<GestureRecognizer>> recognizers;
        bool taken = false;
        QPointF last;
    };
    // Whether the view a touch at point lands in holds it.
    bool heldAt(const QPointF& point);
    bool holdsOtherButton(QMouseEvent* mouse, QEvent::Type type, const QPointF& point);
    QWidget* touchTargetAt(const QPointF& point, QWidget* received);
    void forward(QWidget* target, QMouseEvent* event, const QPointF& point);
    void beginTouch(QWidget* target, const QPointF& point);
    bool moveTouch(const QPointF& point);
    bool endTouch(const QPointF& point);
    void takeTouch();

    ViewController* root_ = nullptr;
    Orientation orientation_ = OrientationPortrait;
    Touch touch_;
    bool touching_ = false;
    // A press that reached a widget only for what shows outside its view went on to the view
    // the touch lands in, and so does the rest of that touch.
    QPointer<QWidget> receivedBy_;
    QPointer<QWidget> forwardedTo_;
    // Buttons other than the left one pressed in a view that held them: their releases are
    // held too.
    Qt::MouseButtons heldButtons_;
};

}  // namespace ui

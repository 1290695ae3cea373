#include "Window.h"

#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Gestures/GestureRecognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace ui {

namespace {

QList<Window*>& allWindows() {
    static QList<Window*> list;
    return list;
}

QPointer<Window> key;

}  // namespace

Window::Window(const QRectF& frame) : View(frame) {
    // Text without a font of its own (an editor's, while it is being made) is in the system
    // font, as on the phone: the desktop's default font is then never read.
    static const bool systemFontIsDefault = (QApplication::setFont(fonts::systemFont(17)), true);
    Q_UNUSED(systemFontIsDefault);
    setIsWindow();
    setBackgroundColor(Qt::black);
    allWindows().append(this);
    qApp->installEventFilter(this);
}

Window::~Window() {
    qApp->removeEventFilter(this);
    allWindows().removeAll(this);
    // Editing ends and the window stops being key while it is still whole.
    endEditing();
    if (key == this) {
        key = nullptr;
    }
    // Screens first, while the views they reach for still stand.
    delete root_;
    root_ = nullptr;
}

Window* Window::keyWindow() {
    return key.data();
}

QList<Window*> Window::windows() {
    return allWindows();
}

void Window::makeKeyAndVisible() {
    key = this;
    show();
    if (root_ && root_->appearance_ == ViewController::Appearance::Disappeared) {
        root_->beginAppearanceTransition(true, false);
        root_->endAppearanceTransition();
    }
}

void Window::setRootViewController(ViewController* controller) {
    if (controller == root_) {
        return;
    }
    ViewController* old = root_;
    root_ = controller;
    if (old) {
        const bool shown = old->appearance_ != ViewController::Appearance::Disappeared;
        if (shown) {
            old->beginAppearanceTransition(false, false);
        }
        if (old->view_) {
            old->view_->removeFromSuperview();
        }
        if (shown) {
            old->endAppearanceTransition();
        }
        // Later: the old root may be the one replacing itself.
        old->deleteLater();
    }
    if (!controller) {
        return;
    }
    View* v = controller->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    insertSubview(v, 0);
    if (isVisible()) {
        controller->beginAppearanceTransition(true, false);
        controller->endAppearanceTransition();
    }
}

void Window::deviceOrientationDidChange(Orientation orientation) {
    ViewController* top = root_;
    while (top && top->presentedViewController()) {
        top = top->presentedViewController();
    }
    if (!top || !top->shouldAutorotate() ||
        !(top->supportedInterfaceOrientations() & orientation)) {
        return;
    }
    setInterfaceOrientation(orientation);
}

void Window::setInterfaceOrientation(Orientation orientation) {
    if (orientation == orientation_) {
        return;
    }
    orientation_ = orientation;
    setFrame(Screen::bounds(orientation));
    if (isKeyWindow()) {
        notes::NotificationCenter::defaultCenter().post(
            Screen::OrientationDidChangeNotification, QVariant(),
            {{Screen::OrientationKey, unsigned(orientation)}});
    }
}

bool Window::gestureMayBegin(GestureRecognizer* recognizer) const {
    for (const QPointer<GestureRecognizer>& other : touch_.recognizers) {
        if (!other || other == recognizer || !other->isActive()) {
            continue;
        }
        GestureRecognizerDelegate* mine = recognizer->delegate();
        GestureRecognizerDelegate* theirs = other->delegate();
        const bool together =
            recognizer->mayRunWith(other) || other->mayRunWith(recognizer) ||
            (mine && mine->gestureRecognizerShouldRecognizeSimultaneously(recognizer, other)) ||
            (theirs && theirs->gestureRecognizerShouldRecognizeSimultaneously(other, recognizer));
        if (!together) {
            return false;
        }
    }
    return true;
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove && type != QEvent::MouseButtonRelease && type != QEvent::Wheel) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) {
        return false;
    }
    if (type == QEvent::Wheel) {
        // The wheel scrolls what lies under it, as a drag does, except where a drag is held.
        return heldAt(widget->mapTo(this, static_cast<QWheelEvent*>(event)->position()));
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF point = widget->mapTo(this, mouse->position());
    // The second press of a double click is a press like the first: a double tap is two taps.
    if (type == QEvent::MouseButtonDblClick) {
        type = QEvent::MouseButtonPress;
    }
    if (type != QEvent::MouseMove ? mouse->button() != Qt::LeftButton
                                  : !(mouse->buttons() & Qt::LeftButton)) {
        return holdsOtherButton(mouse, type, point);
    }
    if (receivedBy_ && widget == receivedBy_ && type != QEvent::MouseButtonPress) {
        QPointer<QWidget> target = forwardedTo_;
        if (type == QEvent::MouseButtonRelease) {
            receivedBy_ = nullptr;
            forwardedTo_ = nullptr;
        }
        if (target) {
            forward(target, mouse, point);
        }
        return true;
    }
    switch (type) {
        case QEvent::MouseButtonPress: {
            // A press the touched widget ignored travels on to its parents: same touch.
            if (touching_ && touch_.target && widget->isAncestorOf(touch_.target)) {
                return false;
            }
            QWidget* target = touchTargetAt(point, widget);
            if (target != widget) {
                receivedBy_ = widget;
                forwardedTo_ = target;
                forward(target, mouse, point);
                return true;
            }
            beginTouch(widget, point);
            return false;
        }
        case QEvent::MouseMove:
            if (!touching_) {
                return false;
            }
            if (point == touch_.last) {
                return touch_.taken;  // the same move passed on to a parent
            }
            touch_.last = point;
            return moveTouch(point);
        default:
            return touching_ && endTouch(point);
    }
}

// Only the left button touches. The others reach the widget under them as Qt delivers them
// (the middle one pastes the X11 selection into a text input), but not inside a view that
// holds its touches (a stack while it slides); a press held there has its release held too,
// wherever that comes.
bool Window::holdsOtherButton(QMouseEvent* mouse, QEvent::Type type, const QPointF& point) {
    const bool held = heldAt(point);
    switch (type) {
        case QEvent::MouseButtonPress:
            if (held) {
                heldButtons_ |= mouse->button();
            }
            return held;
        case QEvent::MouseButtonRelease:
            if (heldButtons_ & mouse->button()) {
                heldButtons_ &= ~mouse->button();
                return true;
            }
            return held;
        default:
            return held && mouse->buttons() != Qt::NoButton;
    }
}

bool Window::heldAt(const QPointF& point) {
    const View* hit = hitTest(point);
    return hit && hit->holdsTouches();
}

// Widgets cover what their views show outside themselves too, so the widget under a point
// may not be the view the touch lands in.
QWidget* Window::touchTargetAt(const QPointF& point, QWidget* received) {
    QWidget* owner = received;
    while (owner && !qobject_cast<View*>(owner)) {
        owner = owner->parentWidget();
    }
    View* view = hitTest(point);
    if (!view || view == owner) {
        return received;
    }
    // Inside the view, a widget of Qt's own (a text editor, a web page) takes the touch where
    // it lies.
    QWidget* target = view;
    for (bool deeper = true; deeper;) {
        deeper = false;
        const QPoint local = target->mapFrom(this, point).toPoint();
        const QObjectList children = target->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            auto* w = qobject_cast<QWidget*>(*it);
            if (w && !qobject_cast<View*>(w) && !w->isWindow() && !w->isHidden() &&
                !w->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                w->geometry().contains(local)) {
                target = w;
                deeper = true;
                break;
            }
        }
    }
    return target;
}

void Window::forward(QWidget* target, QMouseEvent* event, const QPointF& point) {
    QMouseEvent moved(event->type(), target->mapFrom(this, point), point, event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    QApplication::sendEvent(target, &moved);
    event->setAccepted(moved.isAccepted());
}

void Window::beginTouch(QWidget* target, const QPointF& point) {
    touch_ = Touch{target, {}, false, point};
    touching_ = true;
    QWidget* w = target;
    while (w && !qobject_cast<View*>(w)) {
        w = w->parentWidget();
    }
    for (auto* v = qobject_cast<View*>(w); v; v = v->superview()) {
        for (GestureRecognizer* r : v->gestureRecognizers()) {
            if (r->isEnabled()) {
                touch_.recognizers.append(r);
            }
        }
    }
    for (const QPointer<GestureRecognizer>& r : touch_.recognizers) {
        r->touchBegan(point);
    }
}

bool Window::moveTouch(const QPointF& point) {
    const auto recognizers = touch_.recognizers;
    for (const QPointer<GestureRecognizer>& r : recognizers) {
        if (r && r->isEnabled() && r->tracking_) {
            r->touchMoved(point);
        }
    }
    if (!touch_.taken) {
        for (const QPointer<GestureRecognizer>& r : recognizers) {
            if (r && r->isActive() && r->cancelsTouchesInView()) {
                // The touched view loses the touch to the gesture.
                takeTouch();
                break;
            }
        }
    }
    return touch_.taken;
}

void Window::takeTouch() {
    touch_.taken = true;
    for (QWidget* w = touch_.target; w && w != this; w = w->parentWidget()) {
        if (auto* v = qobject_cast<View*>(w)) {
            v->touchesCancelled();
        }
    }
}

void Window::cancelTouchIn(View* view) {
    if (!touching_ || touch_.taken || !touch_.target || !view ||
        !(touch_.target == view || view->isAncestorOf(touch_.target))) {
        return;
    }
    for (const QPointer<GestureRecognizer>& r : touch_.recognizers) {
        if (r && r->tracking_ && !r->isActive()) {
            r->touchCancelled();
        }
    }
    takeTouch();
}

bool Window::endTouch(const QPointF& point) {
    const auto recognizers = touch_.recognizers;
    for (const QPointer<GestureRecognizer>& r : recognizers) {
        if (r && r->tracking_) {
            r->touchEnded(point);
        }
    }
    const bool taken = touch_.taken;
    touch_ = Touch{};
    touching_ = false;
    return taken;
}

}  // namespace ui

/*
 * Keeps track of which view holds the keyboard and posts where the keyboard moves. An input calls
 * take(), which first makes the old holder resign, then announce(), which puts the input's own
 * views on the key window and posts the show; release() takes them down and posts the hide. The
 * state is shared at file level, so there is one keyboard for the whole program.
 */
#include "Keyboard.h"

#include "Notifications/NotificationCenter.h"
#include "UI/Views/Animator.h"
#include "UI/Views/Screen.h"
#include "UI/Views/View.h"
#include "UI/Views/Window.h"

#include <QPointer>

namespace ui {

namespace {

QPointer<View> current;
QPointer<View> placedInput;
QPointer<View> placedAccessory;
// Set while take() makes the old responder resign, so that release() posts no hide when the
// keyboard only changes hands.
bool handingOver = false;
bool wasUp = false;  // the keyboard was up when the current responder took it
QRectF lastShown;    // where it stood for the responder before

QRectF windowBounds() {
    Window* key = Window::keyWindow();
    return key ? key->bounds() : Screen::bounds();
}

// A 44 point bar over the standard keyboard gives 260; a null responder gives the plain 216.
qreal heightFor(const View* responder) {
    View* input = responder ? responder->inputView() : nullptr;
    View* bar = responder ? responder->inputAccessoryView() : nullptr;
    return (input ? input->frame().height() : Keyboard::kHeight) +
           (bar ? bar->frame().height() : 0);
}

QRectF shownFrame(const View* responder) {
    const QRectF b = windowBounds();
    const qreal h = heightFor(responder);
    return QRectF(0, b.height() - h, b.width(), h);
}

QRectF hiddenFrame(const View* responder) {
    const QRectF b = windowBounds();
    return QRectF(0, b.height(), b.width(), heightFor(responder));
}

void postChange(const QString& name, const QRectF& begin, const QRectF& end) {
    const QVariantMap info{{Keyboard::FrameBeginKey, begin},
                           {Keyboard::FrameEndKey, end},
                           {Keyboard::DurationKey, Keyboard::kDuration},
                           {Keyboard::CurveKey, int(AnimationCurve::EaseInOut)}};
    auto& center = notes::NotificationCenter::defaultCenter();
    center.post(Keyboard::WillChangeFrameNotification, QVariant(), info);
    center.post(name, QVariant(), info);
}

// Puts the responder's own input view (where the keyboard would stand) and accessory bar
// (right above) on the key window; they stay above every screen.
void placeInputViews(View* responder) {
    Window* key = Window::keyWindow();
    if (!key) {
        return;
    }
    const qreal width = key->bounds().width();
    qreal top = key->bounds().height();
    const auto place = [&](View* view, QPointer<View>& placed) {
        const qreal h = view->frame().height();
        top -= h;
        view->setFrame(QRectF(0, top, width, h));
        key->addSubview(view);
        placed = view;
    };
    if (View* input = responder->inputView()) {
        place(input, placedInput);
    } else {
        // The standard keyboard's space is left free so that a bar lands above it: in a window 667
        // high, a 44 point bar goes to 407.
        top -= Keyboard::kHeight;
    }
    if (View* bar = responder->inputAccessoryView()) {
        place(bar, placedAccessory);
    }
}

// Hands the placed views back to whoever keeps them.
void removeInputViews() {
    for (QPointer<View>* placed : {&placedInput, &placedAccessory}) {
        if (*placed) {
            (*placed)->removeFromSuperview();
        }
        *placed = nullptr;
    }
}

}  // namespace

View* Keyboard::firstResponder() {
    return current.data();
}

QRectF Keyboard::frame() {
    return current ? shownFrame(current) : hiddenFrame(nullptr);
}

bool Keyboard::take(View* responder) {
    View* old = current.data();
    if (old == responder) {
        return true;
    }
    // Measured before the old responder resigns, while its input views still count; announce()
    // uses it as the begin frame.
    const QRectF oldFrame = old ? shownFrame(old) : QRectF();
    if (old) {
        handingOver = true;
        const bool resigned = old->resignFirstResponder();
        handingOver = false;
        // When the old responder refuses, the new one is not installed and must not begin editing.
        if (!resigned) {
            return false;
        }
    }
    wasUp = old != nullptr;
    lastShown = oldFrame;
    current = responder;
    return true;
}

void Keyboard::announce() {
    if (current) {
        placeInputViews(current);
        // A keyboard that was already up starts from the old responder's frame, so a change of
        // height moves it from there; otherwise it slides in from below the window.
        postChange(WillShowNotification, wasUp ? lastShown : hiddenFrame(current),
                   shownFrame(current));
    }
}

void Keyboard::release(View* responder) {
    // A late release from a view that no longer holds the keyboard must not take it from the
    // present holder.
    if (current.data() != responder) {
        return;
    }
    // The responder may be going away: measure from what was placed, not from it.
    const QRectF b = windowBounds();
    // Read before removeInputViews() clears both pointers; without placed views the height is the
    // standard 216.
    qreal h = placedInput ? placedInput->frame().height() : kHeight;
    h += placedAccessory ? placedAccessory->frame().height() : 0;
    removeInputViews();
    current = nullptr;
    if (!handingOver) {
        postChange(WillHideNotification, QRectF(0, b.height() - h, b.width(), h),
                   QRectF(0, b.height(), b.width(), h));
    }
}

bool Keyboard::resign(View* responder) {
    return responder ? responder->resignFirstResponder() : true;
}

}  // namespace ui

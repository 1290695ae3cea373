/*
 * Tracks the one view that holds the keyboard and posts its frame changes. take switches holders,
 * announce posts the showing for the new one, and release clears the holder and posts the hiding.
 * announce has to come after take, because it starts from the wasUp that take recorded.
 */
#include "Keyboard.h"

#include "Animator.h"
#include "Notifications/NotificationCenter.h"
#include "Screen.h"
#include "View.h"
#include "Window.h"

#include <QPointer>

namespace ui {

namespace {

// Becomes null by itself when the view is destroyed, and frame() then gives the hidden position.
QPointer<View> current;
bool handingOver = false;
bool wasUp = false;  // the keyboard was up when the current responder took it

QRectF windowBounds() {
    Window* key = Window::keyWindow();
    return key ? key->bounds() : Screen::bounds();
}

QRectF shownFrame() {
    const QRectF b = windowBounds();
    return QRectF(0, b.height() - Keyboard::kHeight, b.width(), Keyboard::kHeight);
}

QRectF hiddenFrame() {
    const QRectF b = windowBounds();
    return QRectF(0, b.height(), b.width(), Keyboard::kHeight);
}

void postChange(const QString& name, const QRectF& begin, const QRectF& end) {
    const QVariantMap info{{Keyboard::FrameBeginKey, begin},
                           {Keyboard::FrameEndKey, end},
                           {Keyboard::DurationKey, Keyboard::kDuration},
                           {Keyboard::CurveKey, int(AnimationCurve::EaseInOut)}};
    auto& center = notes::NotificationCenter::defaultCenter();
    // The general frame change goes out before the show or hide notice, with the same info.
    center.post(Keyboard::WillChangeFrameNotification, QVariant(), info);
    center.post(name, QVariant(), info);
}

}  // namespace

View* Keyboard::firstResponder() {
    return current.data();
}

QRectF Keyboard::frame() {
    return current ? shownFrame() : hiddenFrame();
}

bool Keyboard::take(View* responder) {
    View* old = current.data();
    if (old == responder) {
        return true;
    }
    if (old) {
        // While this is set, a release by the old holder posts no hiding, since the keyboard is
        // only changing hands.
        handingOver = true;
        const bool resigned = old->resignFirstResponder();
        handingOver = false;
        if (!resigned) {
            // The old holder refused, so it stays current and the newcomer gets nothing.
            return false;
        }
    }
    wasUp = old != nullptr;
    current = responder;
    return true;
}

void Keyboard::announce() {
    if (current) {
        // After a handover both frames are the shown one; otherwise the keyboard rises from below
        // the window.
        postChange(WillShowNotification, wasUp ? shownFrame() : hiddenFrame(), shownFrame());
    }
}

void Keyboard::release(View* responder) {
    // A view that isn't the holder can't take the keyboard from the one that is.
    if (current.data() != responder) {
        return;
    }
    current = nullptr;
    if (!handingOver) {
        postChange(WillHideNotification, shownFrame(), hiddenFrame());
    }
}

bool Keyboard::resign(View* responder) {
    return responder ? responder->resignFirstResponder() : true;
}

}  // namespace ui

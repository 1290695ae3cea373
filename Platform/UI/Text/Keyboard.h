#pragma once

#include <QRectF>
#include <QString>

namespace ui {

class View;

// The on-screen keyboard as a phone has one: 216 points high at the bottom of the key
// window, up while a text input is being edited. A responder's own input view stands in
// its place and its accessory bar above it; the keyboard's frame covers both. Each change is posted
// on the default notification centre with the keyboard's begin and end frames (QRectF, window
// coordinates), the duration of its slide (double, seconds) and its curve (int, an
// AnimationCurve).
class Keyboard {
public:
    static constexpr qreal kHeight = 216;
    static constexpr double kDuration = 0.25;

    static inline const QString WillShowNotification = QStringLiteral("ui.keyboardWillShow");
    static inline const QString WillHideNotification = QStringLiteral("ui.keyboardWillHide");
    static inline const QString WillChangeFrameNotification =
        QStringLiteral("ui.keyboardWillChangeFrame");
    static inline const QString FrameBeginKey = QStringLiteral("frameBegin");
    static inline const QString FrameEndKey = QStringLiteral("frameEnd");
    static inline const QString DurationKey = QStringLiteral("duration");
    static inline const QString CurveKey = QStringLiteral("curve");

    static View* firstResponder();
    static bool isShown() { return firstResponder() != nullptr; }
    // Where the keyboard is (below the window while hidden).
    static QRectF frame();

    // For text inputs: take the keyboard, after the current responder agreed to resign;
    // then, once the input has begun editing, announce it.
    static bool take(View* responder);
    static void announce();
    // For text inputs: the responder has resigned.
    static void release(View* responder);
    // Asks the responder to resign.
    static bool resign(View* responder);
};

}  // namespace ui

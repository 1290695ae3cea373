#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>

namespace ui {

// Ties what a screen put over the whole window (its alert, its dialog) to that screen: it goes
// when the screen leaves or is destroyed, whichever comes first, and never stays over the
// screens that come after.
class ScreenTie {
public:
    ScreenTie() = default;
    ScreenTie(const ScreenTie&) = delete;
    ScreenTie& operator=(const ScreenTie&) = delete;
    ~ScreenTie() { cut(); }

    // The screen is the one object is or lies in (ViewController::owning); without one nothing
    // is tied. action runs once, while context lives. A new tie replaces the last. False when
    // the screen has left already: nothing is tied, and what was to be shown for it is not.
    [[nodiscard]] bool tie(const QObject* object, QObject* context, std::function<void()> action);
    void cut();

private:
    QMetaObject::Connection left_;
    QMetaObject::Connection destroyed_;
};

}  // namespace ui

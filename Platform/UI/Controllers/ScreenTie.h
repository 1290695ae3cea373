#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>

namespace ui {

// Ties what a screen put over the whole window (its alert, its dialog) to that screen, so that
// it never stays over the screens that come after: it goes when the screen leaves or is
// destroyed, whichever comes first, and a question goes as soon as the screen is covered too.
class ScreenTie {
public:
    // How long what the screen put up may stay over the window.
    enum class Until {
        // Until the screen goes off the display, covered or gone: a question, whose answer acts
        // on the screen the courier no longer sees once another stands over it.
        Covered,
        // Until the screen leaves or is destroyed: a notice that ends by itself and runs its
        // course over a screen pushed over its own.
        Left,
    };

    ScreenTie() = default;
    ScreenTie(const ScreenTie&) = delete;
    ScreenTie& operator=(const ScreenTie&) = delete;
    ~ScreenTie() { cut(); }

    // The screen is the one object is or lies in (ViewController::owning); without one nothing
    // is tied. action runs once, while context lives. A new tie replaces the last. False when
    // the screen has left already: nothing is tied, and what was to be shown for it is not.
    [[nodiscard]] bool tie(const QObject* object, QObject* context, Until until,
                           std::function<void()> action);
    // The question is answered: what the answer opens over the screen lets it close as it
    // closes, telling what it tells; only the screen's leaving still takes it down.
    void answered() { QObject::disconnect(covered_); }
    void cut();

private:
    QMetaObject::Connection left_;
    QMetaObject::Connection destroyed_;
    QMetaObject::Connection covered_;
};

}  // namespace ui

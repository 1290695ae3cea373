/*
 * Runs an action once when the screen an object lies in leaves, is destroyed or, if asked, starts
 * to disappear. tie connects those signals to one shared action, and the first to fire cuts them
 * all.
 */
#include "ScreenTie.h"

#include "ViewController.h"

#include <memory>

namespace ui {

bool ScreenTie::tie(const QObject* object, QObject* context, Until until,
                    std::function<void()> action) {
    cut();
    ViewController* screen = ViewController::owning(object);
    if (!screen || !context || !action) {
        return true;
    }
    if (screen->hasLeft()) {
        return false;
    }
    auto once = std::make_shared<std::function<void()>>(std::move(action));
    auto run = [this, once] {
        // The local copy holds the action through cut(); cutting first keeps a later signal from
        // running it again.
        const std::shared_ptr<std::function<void()>> action = once;
        cut();
        (*action)();
    };
    left_ = QObject::connect(screen, &ViewController::left, context, run);
    destroyed_ = QObject::connect(screen, &QObject::destroyed, context, run);
    if (until == Until::Covered) {
        covered_ = QObject::connect(screen, &ViewController::disappearing, context, run);
    }
    return true;
}

void ScreenTie::cut() {
    QObject::disconnect(left_);
    QObject::disconnect(destroyed_);
    QObject::disconnect(covered_);
}

}  // namespace ui

#include "ScreenTie.h"

#include "ViewController.h"

#include <memory>

namespace ui {

void ScreenTie::tie(const QObject* object, QObject* context, std::function<void()> action) {
    cut();
    ViewController* screen = nullptr;
    for (const QObject* o = object; o && !screen; o = o->parent()) {
        screen = qobject_cast<ViewController*>(const_cast<QObject*>(o));
    }
    if (!screen || !context || !action) {
        return;
    }
    if (screen->hasLeft()) {
        action();
        return;
    }
    auto once = std::make_shared<std::function<void()>>(std::move(action));
    auto run = [this, once] {
        const std::shared_ptr<std::function<void()>> action = once;
        cut();
        (*action)();
    };
    left_ = QObject::connect(screen, &ViewController::left, context, run);
    destroyed_ = QObject::connect(screen, &QObject::destroyed, context, run);
}

void ScreenTie::cut() {
    QObject::disconnect(left_);
    QObject::disconnect(destroyed_);
}

}  // namespace ui

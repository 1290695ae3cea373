#include "ViewControllerUtils.h"

#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Window.h"

ui::ViewController* ViewControllerUtils::currentViewController() {
    ui::Window* window = ui::Window::keyWindow();
    if (!window || !window->rootViewController()) {
        return nullptr;
    }
    return findBestViewController(window->rootViewController());
}

ui::ViewController* ViewControllerUtils::findBestViewController(ui::ViewController* controller) {
    // A screen that has left (dismissed, popped or swiped away) may still slide off the display,
    // but it is no longer where the courier is: the one it uncovers is.
    ui::ViewController* presented = controller->presentedViewController();
    if (presented && !presented->hasLeft()) {
        return findBestViewController(presented);
    }
    // The platform has no split or tab containers: stacks are the only ones to descend.
    if (auto* stack = qobject_cast<ui::NavigationController*>(controller)) {
        const QList<ui::ViewController*> screens = stack->viewControllers();
        for (qsizetype i = screens.size() - 1; i >= 0; --i) {
            if (!screens[i]->hasLeft() || i == 0) {
                return findBestViewController(screens[i]);
            }
        }
    }
    return controller;
}

void ViewControllerUtils::pushOn(ui::ViewController* screen, ui::ViewController* next) {
    if (ui::NavigationController* stack = screen ? screen->navigationController() : nullptr) {
        stack->pushViewController(next, true);
    } else {
        delete next;
    }
}

bool ViewControllerUtils::isOnTop(const ui::ViewController* screen) {
    return screen && !screen->hasLeft() && currentViewController() == screen;
}

bool ViewControllerUtils::pushOnTop(ui::ViewController* screen, ui::ViewController* next) {
    if (!isOnTop(screen)) {
        delete next;
        return false;
    }
    pushOn(screen, next);
    return true;
}

bool ViewControllerUtils::returnTo(ui::ViewController* screen, ui::ViewController* target) {
    ui::NavigationController* stack = screen ? screen->navigationController() : nullptr;
    // A screen already leaving (a swipe back let go over it) is on its way out by itself.
    if (!stack || screen->hasLeft()) {
        return false;
    }
    const QList<ui::ViewController*> screens = stack->viewControllers();
    const qsizetype from = screens.indexOf(target);
    const qsizetype to = screens.indexOf(screen);
    if (from < 0 || to <= from) {
        return false;
    }
    if (to == screens.size() - 1) {
        stack->popToViewController(target, true);
        return true;
    }
    // Off the display already: they go without a slide, and the screen on top stays shown.
    for (qsizetype i = from + 1; i <= to; ++i) {
        screens[i]->removeFromParentViewController();
        screens[i]->deleteLater();
    }
    return true;
}

bool ViewControllerUtils::leave(ui::ViewController* screen) {
    ui::NavigationController* stack = screen ? screen->navigationController() : nullptr;
    if (!stack) {
        return false;
    }
    const QList<ui::ViewController*> screens = stack->viewControllers();
    return returnTo(screen, screens.value(screens.indexOf(screen) - 1));
}

void ViewControllerUtils::leaveTogether(const QList<ui::ViewController*>& screens) {
    QList<ui::NavigationController*> stacks;
    for (ui::ViewController* screen : screens) {
        ui::NavigationController* stack = screen ? screen->navigationController() : nullptr;
        if (stack && !stacks.contains(stack)) {
            stacks.append(stack);
        }
    }
    for (ui::NavigationController* stack : stacks) {
        const QList<ui::ViewController*> stacked = stack->viewControllers();
        const auto leaving = [&](qsizetype i) {
            return i > 0 && screens.contains(stacked[i]) && !stacked[i]->hasLeft();
        };
        // The screen the courier lands on: the highest one under the leaving top that stays.
        qsizetype landing = stacked.size() - 1;
        while (leaving(landing)) {
            --landing;
        }
        for (qsizetype i = 1; i < landing; ++i) {
            if (leaving(i)) {
                stacked[i]->removeFromParentViewController();
                stacked[i]->deleteLater();
            }
        }
        if (landing < stacked.size() - 1) {
            stack->popToViewController(stacked[landing], true);
        }
    }
}

ui::ViewController* ViewControllerUtils::rootOf(const ui::ViewController* screen) {
    ui::NavigationController* stack = screen ? screen->navigationController() : nullptr;
    return stack && !stack->viewControllers().isEmpty() ? stack->viewControllers().first()
                                                        : nullptr;
}

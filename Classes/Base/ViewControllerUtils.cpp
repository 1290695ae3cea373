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
    if (ui::ViewController* presented = controller->presentedViewController()) {
        return findBestViewController(presented);
    }
    // The platform has no split or tab containers: stacks are the only ones to descend.
    if (auto* stack = qobject_cast<ui::NavigationController*>(controller)) {
        if (!stack->viewControllers().isEmpty()) {
            return findBestViewController(stack->topViewController());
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

bool ViewControllerUtils::popOnTop(ui::ViewController* screen, ui::ViewController* to) {
    ui::NavigationController* stack = screen ? screen->navigationController() : nullptr;
    if (!stack || !isOnTop(screen)) {
        return false;
    }
    if (to) {
        stack->popToViewController(to, true);
    } else {
        stack->popViewController(true);
    }
    return true;
}

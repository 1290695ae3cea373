#pragma once

namespace ui {
class ViewController;
}

// The screen on top: from the key window's root through what is presented and the top of
// each navigation stack. Push and present paths use it to find where the courier is.
class ViewControllerUtils {
public:
    // None without a key window or root.
    static ui::ViewController* currentViewController();
    static ui::ViewController* findBestViewController(ui::ViewController* controller);
    // Pushes next, animated, on the stack of screen; without a screen or a stack next is never
    // shown, so it goes.
    static void pushOn(ui::ViewController* screen, ui::ViewController* next);
};

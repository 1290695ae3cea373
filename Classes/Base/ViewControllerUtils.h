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

    // Whether the courier is on screen: it is the screen on top, with nothing pushed or
    // presented over it and not on its way off.
    static bool isOnTop(const ui::ViewController* screen);
    // What an answer opens goes where the courier asked for it. The courier may have gone on
    // while the request was out (another screen opened, a pop-up's order pushed over, the
    // screen left): an answer that opened its screen then would put it over what the courier
    // went to. So next is pushed, animated, on screen's stack only while screen is on top, and
    // goes otherwise. True when it was pushed.
    static bool pushOnTop(ui::ViewController* screen, ui::ViewController* next);
    // The same for an answer that takes the courier back: the stack pops to `to` (one screen
    // when `to` is null) only while screen is on top; a courier who went on stays where they
    // went. True when it popped.
    static bool popOnTop(ui::ViewController* screen, ui::ViewController* to = nullptr);
};

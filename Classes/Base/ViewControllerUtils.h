#pragma once

#include <QList>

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

    // What an answer does with the stack, done for the screen that asked and no other: the
    // courier may have gone on while the request was out (another screen opened, an order's
    // detail pushed over from its pop-up, the screen left), and stays where they went.
    //
    // Whether the courier is on screen: it is the screen on top, with nothing pushed or
    // presented over it and not on its way off.
    static bool isOnTop(const ui::ViewController* screen);
    // Pushes next, animated, on screen's stack while screen is on top. Otherwise next goes,
    // and false.
    static bool pushOnTop(ui::ViewController* screen, ui::ViewController* next);
    // The screens above target up to screen leave the stack: a pop to target, animated, while
    // screen is on top of its stack; taken out from under whatever lies over screen otherwise.
    // False, and nothing moves, when target is not under screen in its stack.
    static bool returnTo(ui::ViewController* screen, ui::ViewController* target);
    // Screen alone leaves its stack (returnTo the screen under it).
    static bool leave(ui::ViewController* screen);
    // The screens leave their stacks at once: those that make up the top of a stack go in one
    // animated pop to the screen under them that stays, the others quietly from under the
    // screens that stay over them. A root, or a screen on its way out already, stays as it is.
    static void leaveTogether(const QList<ui::ViewController*>& screens);
    // The root of screen's stack; none without a stack.
    static ui::ViewController* rootOf(const ui::ViewController* screen);
};

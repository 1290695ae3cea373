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
};

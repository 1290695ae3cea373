#pragma once

namespace ui {
class NavigationController;
}

// The account flows that start from the personal details end there: the stack is popped
// back to the personal-details screen nearest its root.
class KRPersonalDetailReturn {
public:
    // False, and nothing moves, when the stack holds no personal-details screen.
    static bool popBack(ui::NavigationController* nav);
};

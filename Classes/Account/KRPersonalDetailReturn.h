#pragma once

namespace ui {
class ViewController;
}

// The account flows that start from the personal details end there: the flow's screens, from
// the one over the personal-details screen nearest the root up to the one that ends the
// flow, leave the stack (ViewControllerUtils::returnTo).
class KRPersonalDetailReturn {
public:
    // False, and nothing moves, when the stack holds no personal-details screen under screen.
    static bool popBack(ui::ViewController* screen);
};

/*
 * Searches the navigation stack from its first controller and returns to the first
 * personal-details screen found; a null screen, or one outside a navigation controller, gives
 * false just as a missing match does.
 */
#include "KRPersonalDetailReturn.h"

#include "Base/ViewControllerUtils.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"

#include "UI/Controllers/NavigationController.h"

bool KRPersonalDetailReturn::popBack(ui::ViewController* screen) {
    ui::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    if (!nav) {
        return false;
    }
    for (ui::ViewController* details : nav->viewControllers()) {
        if (qobject_cast<KRPersonalDetailController*>(details)) {
            return ViewControllerUtils::returnTo(screen, details);
        }
    }
    return false;
}

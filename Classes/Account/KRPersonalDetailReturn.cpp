#include "KRPersonalDetailReturn.h"

#include "MyCenter/Centre/KRPersonalDetailController.h"

#include "UI/Controllers/NavigationController.h"

bool KRPersonalDetailReturn::popBack(ui::NavigationController* nav) {
    if (!nav) {
        return false;
    }
    for (ui::ViewController* screen : nav->viewControllers()) {
        if (qobject_cast<KRPersonalDetailController*>(screen)) {
            nav->popToViewController(screen, true);
            return true;
        }
    }
    return false;
}

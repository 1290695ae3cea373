/*
 * Gives the walking-route screen its bar, title and back item when the view loads.
 */
#include "KROrderMapController.h"

#include "UI/Image.h"

void KROrderMapController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("地图导航"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
}

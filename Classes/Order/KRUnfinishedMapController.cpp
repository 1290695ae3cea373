/*
 * Gives the screen its titled bar and a back picture once the view loads.
 */
#include "KRUnfinishedMapController.h"

#include "UI/Image.h"

void KRUnfinishedMapController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("待揽件订单"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
}

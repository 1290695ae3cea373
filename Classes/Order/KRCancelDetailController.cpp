/*
 * Gives the screen its bar, title and left item when the view loads.
 */
#include "KRCancelDetailController.h"

void KRCancelDetailController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(1, QStringLiteral("订单详情"), {});
    adaptLeftItemWithTitle(QString(), true);
}

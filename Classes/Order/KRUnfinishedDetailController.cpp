/*
 * Puts the titled bar and an untitled left item on the screen.
 */
#include "KRUnfinishedDetailController.h"

void KRUnfinishedDetailController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(1, QStringLiteral("订单详情"), {});
    adaptLeftItemWithTitle(QString(), true);
}

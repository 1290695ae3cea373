/*
 * Builds a bar with the title "消息" and the "home_back" image at its left, after the base class's
 * viewDidLoad; it requests no list.
 */
#include "KRSystemMessageNotificationController.h"

#include "UI/Image.h"

KRSystemMessageNotificationController::KRSystemMessageNotificationController() = default;

KRSystemMessageNotificationController::~KRSystemMessageNotificationController() = default;

void KRSystemMessageNotificationController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("消息"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

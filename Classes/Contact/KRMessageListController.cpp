/*
 * Once the base class has loaded its view, gives the screen a bar titled "短信记录" and a "home_back"
 * item on its left.
 */
#include "KRMessageListController.h"

#include "UI/Image.h"

KRMessageListController::KRMessageListController() = default;

KRMessageListController::~KRMessageListController() = default;

void KRMessageListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("短信记录"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

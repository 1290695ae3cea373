/*
 * Sets up a page that holds a navigation bar with its title and a back item, and nothing more.
 */
#include "KRMyCenterController.h"

#include "UI/Image.h"

KRMyCenterController::KRMyCenterController() = default;

KRMyCenterController::~KRMyCenterController() = default;

void KRMyCenterController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("我的"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

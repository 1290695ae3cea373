/*
 * Once the base class has loaded the view, sets the bar title and a left item with the back image,
 * adding no content.
 */
#include "KRCompleteInfoController.h"

#include "UI/Image.h"

KRCompleteInfoController::KRCompleteInfoController() = default;

KRCompleteInfoController::~KRCompleteInfoController() = default;

void KRCompleteInfoController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("完善资料"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

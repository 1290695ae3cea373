/*
 * Shows the 派件 screen, which so far consists of a titled navigation bar with an image item on its
 * left.
 */
#include "KRDistributeController.h"

#include "UI/Image.h"

KRDistributeController::KRDistributeController() = default;

KRDistributeController::~KRDistributeController() = default;

void KRDistributeController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("派件"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

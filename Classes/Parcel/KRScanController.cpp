/*
 * Loads the base screen first, then gives its bar the title and a back item with the same image
 * twice.
 */
#include "KRScanController.h"

#include "UI/Image.h"

KRScanController::KRScanController() = default;

KRScanController::~KRScanController() = default;

void KRScanController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("巴枪扫描"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

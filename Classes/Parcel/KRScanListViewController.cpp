/*
 * Loads the base screen, then sets the bar's title and its back item, whose two image arguments
 * are the same picture.
 */
#include "KRScanListViewController.h"

#include "UI/Image.h"

KRScanListViewController::KRScanListViewController() = default;
KRScanListViewController::~KRScanListViewController() = default;

void KRScanListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("扫描记录"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
}

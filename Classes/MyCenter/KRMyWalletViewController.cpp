/*
 * Sets up a page with a light grey background, a navigation bar with its title and a back item,
 * and no content yet.
 */
#include "KRMyWalletViewController.h"

#include "UI/Image.h"

KRMyWalletViewController::KRMyWalletViewController() = default;

KRMyWalletViewController::~KRMyWalletViewController() = default;

void KRMyWalletViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    adaptNavBarWithBgTag(2, QStringLiteral("我的钱包"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

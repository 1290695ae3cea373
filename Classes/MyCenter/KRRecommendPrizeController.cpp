/*
 * Sets up a page with a light grey background, a navigation bar with its title and a back item; it
 * has no buttons or other content.
 */
#include "KRRecommendPrizeController.h"

#include "UI/Image.h"

KRRecommendPrizeController::KRRecommendPrizeController() = default;

KRRecommendPrizeController::~KRRecommendPrizeController() = default;

void KRRecommendPrizeController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    adaptNavBarWithBgTag(2, QStringLiteral("邀请赚钱"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

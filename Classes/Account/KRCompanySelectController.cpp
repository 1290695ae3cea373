#include "KRCompanySelectController.h"

#include "UI/Image.h"

KRCompanySelectController::KRCompanySelectController() = default;

KRCompanySelectController::~KRCompanySelectController() = default;

void KRCompanySelectController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("您所在的快递公司"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

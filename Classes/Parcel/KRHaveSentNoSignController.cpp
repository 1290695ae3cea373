/*
 * Sets a title and a back item on the navigation bar after the base class has loaded the view, and
 * adds no content below.
 */
#include "KRHaveSentNoSignController.h"

#include "UI/Image.h"

KRHaveSentNoSignController::KRHaveSentNoSignController() = default;
KRHaveSentNoSignController::~KRHaveSentNoSignController() = default;

void KRHaveSentNoSignController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("有派无签"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
}

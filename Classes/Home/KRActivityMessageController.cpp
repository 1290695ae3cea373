/*
 * Titles the bar "活动消息" and gives its left item the back picture, after the base class has loaded
 * its view.
 */
#include "KRActivityMessageController.h"

#include "UI/Image.h"

KRActivityMessageController::KRActivityMessageController() = default;

KRActivityMessageController::~KRActivityMessageController() = default;

void KRActivityMessageController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("活动消息"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

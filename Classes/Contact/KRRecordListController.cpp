/*
 * Once the base class has loaded its view, gives the screen a bar titled "录音记录" and a "home_back"
 * item on its left.
 */
#include "KRRecordListController.h"

#include "UI/Image.h"

KRRecordListController::KRRecordListController() = default;

KRRecordListController::~KRRecordListController() = default;

void KRRecordListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("录音记录"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

#include "KRFinishedListController.h"

#include "App/AppNotifications.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Image.h"

void KRFinishedListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(1, QStringLiteral("我的订单"), {});
    if (isOnlyMyOrder_) {
        adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    }
}

void KRFinishedListController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    notes::NotificationCenter::defaultCenter().observe(
        kCompleteCancelOrderNotification, this,
        [this](const notes::Notification& note) { cancelled_.append(note.object.toJsonObject()); });
}

void KRFinishedListController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    notes::NotificationCenter::defaultCenter().remove(this);
}

/*
 * Sets up the bar for stand-alone or embedded use, and collects the cancelled-order pushes that
 * come between appearing and disappearing. The collected pushes are kept from one showing to the
 * next.
 */
#include "KRFinishedListController.h"

#include "App/AppNotifications.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Image.h"

void KRFinishedListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The choice is read only here, so setIsOnlyMyOrder() has to be called before the view loads.
    if (!isOnlyMyOrder_) {
        // Embedded in another screen, under that screen's bar.
        navBarView()->setHidden(true);
        return;
    }
    adaptNavBarWithBgTag(1, QStringLiteral("我的订单"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

void KRFinishedListController::requestOrderData(bool refresh) {
    Q_UNUSED(refresh);
    ++orderDataRequests_;
}

void KRFinishedListController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    notes::NotificationCenter::defaultCenter().observe(
        kCompleteCancelOrderNotification, this,
        [this](const notes::Notification& note) { cancelled_.append(note.object.toJsonObject()); });
}

void KRFinishedListController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Pairs with the observe on appearing; without it a second showing would append each push
    // twice.
    notes::NotificationCenter::defaultCenter().remove(this);
}

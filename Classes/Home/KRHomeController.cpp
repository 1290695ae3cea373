#include "KRHomeController.h"

#include "App/AppNotifications.h"
#include "App/FenWarloAppDelegate.h"
#include "Network/KRInterface.h"
#include "Notifications/NotificationCenter.h"
#include "Store/KRLocalUserInfoUtils.h"

KRHomeController::KRHomeController() {
    auto& center = notes::NotificationCenter::defaultCenter();
    center.observe(kUserLoggedInNotification, this,
                   [this](const notes::Notification&) { userLoggedIn(); });
}

KRHomeController::~KRHomeController() = default;

void KRHomeController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(1, QStringLiteral("首页"), {});
    if (KRLocalUserInfoUtils::userLoggedIn()) {
        userLoggedIn();
    }
}

void KRHomeController::userLoggedIn() {
    FenWarloAppDelegate* app = FenWarloAppDelegate::sharedDelegate();
    if (!app || !app->needMonitorHomeController) {
        return;
    }
    const QJsonObject on{{"on", 1}};
    monitor(monitorOrderCancelInterface_)->interfaceWithType(0x58, on);
    monitor(monitorOrderCloseInterface_)->interfaceWithType(0x87, on);
    monitor(monitorOrderAppointedInterface_)->interfaceWithType(0x86, on);
}

KRInterface* KRHomeController::monitor(std::unique_ptr<KRInterface>& slot) {
    if (!slot) {
        slot = KRInterface::interfaceWithDelegate(this);
    }
    return slot.get();
}

void KRHomeController::interface(KRInterface*, const KRResult&, const KRError&) {
    // What the home screen makes of its own monitors comes with the full home screen.
}

#include "KRLogoutCleanup.h"

#include "Account/Entry/KRLoginController.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/Utils/KRValue.h"
#include "Contact/Recordings/KRRecordListController.h"
#include "Contact/Recordings/KRRecordListStore.h"
#include "Contact/Texts/KRNewerMessageController.h"
#include "Defaults/Defaults.h"
#include "Home/KRHomeTableView.h"
#include "Home/KRRedBubble.h"
#include "Model/KRSelfInfomation.h"
#include "Notifications/NotificationCenter.h"
#include "Store/KRGlobalVariables.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "Store/KRUserDefaults.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Window.h"

void KRLogoutCleanup::endSession(ui::Window* window, Stores stores) {
    if (ui::ViewController* root = window ? window->rootViewController() : nullptr) {
        // What the stack presents (a waiting call, a photo picker) goes with the session.
        if (root->presentedViewController()) {
            root->dismissViewController(false);
        }
        // The screen on top disappears under the login screen now, while what it saves on its
        // way out is still its courier's to keep.
        auto* login = new BaseNavController(new KRLoginController);
        login->setNavigationBarHidden(true);
        root->presentViewController(login, true);
        if (auto* stack = qobject_cast<ui::NavigationController*>(root)) {
            stack->popToRootViewController(false);
        }
    }
    if (stores == Stores::Clear) {
        clearStoredState();
        clearWorkAndCaches();
    } else {
        notes::NotificationCenter::defaultCenter().post(kUserLoggedOutNotification);
    }
}

void KRLogoutCleanup::clearStoredState() {
    KRGlobalVariables::deleteUserDefaults();
    KRUserDefaults::standardUserDefaults().clearAtLogout();
    KRLocalUserInfoUtils::removeLocalUserInfo();
}

void KRLogoutCleanup::clearWorkAndCaches() {
    // What the next courier on this phone would otherwise be shown as their own before their
    // first replies: the figures of home, the unread-message count, a parked notification,
    // the numbers of a text not yet sent and the downloaded call recordings (a download
    // still running would list its recording after this). The broadcasts, the text templates
    // and the device's own settings stay.
    for (const QString& key :
         {kStartWorkEnableKey, QStringLiteral("Complete_User_Info"),
          QStringLiteral("MyCenter_User_Info"), KRHomeTableView::kHeadInfoKey,
          KRRedBubble::kInfoKey, kRemoteNotificationKey, KRNewerMessageController::kSendPhoneKey}) {
        defaults::remove(key);
    }
    KRRecordListController::cancelDownloads();
    KRRecordListStore::removeAll();
    KRSelfInfomation::shareSelfInfomation().clearSelfInformation();
    notes::NotificationCenter::defaultCenter().post(kUserLoggedOutNotification);
}

void KRLogoutCleanup::forgetOtherCourier(const QJsonObject& loginReply) {
    const QJsonValue stored = KRLocalUserInfoUtils::getUserId();
    if (stored.isUndefined()) {
        return;  // nobody's record: the last session ended with a logout
    }
    // Kinds may differ between the stored record and a reply: 1005 and "1005" are one courier.
    if (KRValue::textValue(stored) ==
        KRValue::textValue(loginReply.value(QStringLiteral("userId")))) {
        return;
    }
    clearStoredState();
    clearWorkAndCaches();
}

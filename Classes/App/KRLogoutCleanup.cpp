#include "KRLogoutCleanup.h"

#include "App/AppNotifications.h"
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

void KRLogoutCleanup::clearStoredState() {
    KRGlobalVariables::deleteUserDefaults();
    KRUserDefaults::standardUserDefaults().clearAtLogout();
    KRLocalUserInfoUtils::removeLocalUserInfo();
}

void KRLogoutCleanup::clearWorkAndCaches() {
    // What the next courier on this phone would otherwise be shown as their own before their
    // first replies: the figures of home, the unread-message count, a parked notification,
    // the numbers of a text not yet sent and the downloaded call recordings. The broadcasts,
    // the text templates and the device's own settings stay.
    for (const QString& key :
         {kStartWorkEnableKey, QStringLiteral("Complete_User_Info"),
          QStringLiteral("MyCenter_User_Info"), KRHomeTableView::kHeadInfoKey,
          KRRedBubble::kInfoKey, kRemoteNotificationKey, KRNewerMessageController::kSendPhoneKey}) {
        defaults::remove(key);
    }
    KRRecordListStore::removeAll();
    KRSelfInfomation::shareSelfInfomation().clearSelfInformation();
    notes::NotificationCenter::defaultCenter().post(kUserLoggedOutNotification);
}

#include "KRLogoutCleanup.h"

#include "App/AppNotifications.h"
#include "Defaults/Defaults.h"
#include "Model/KRSelfInfomation.h"
#include "Store/KRGlobalVariables.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "Store/KRUserDefaults.h"

void KRLogoutCleanup::clearStoredState() {
    KRGlobalVariables::deleteUserDefaults();
    KRUserDefaults::standardUserDefaults().clearAtLogout();
    KRLocalUserInfoUtils::removeLocalUserInfo();
}

void KRLogoutCleanup::clearWorkAndCaches() {
    for (const QString& key : {kStartWorkEnableKey, QStringLiteral("Complete_User_Info"),
                               QStringLiteral("MyCenter_User_Info")}) {
        defaults::remove(key);
    }
    KRSelfInfomation::shareSelfInfomation().clearSelfInformation();
}

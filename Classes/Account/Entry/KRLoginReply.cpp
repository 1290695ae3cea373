#include "KRLoginReply.h"

#include "App/KRLogoutCleanup.h"
#include "App/VoPush.h"
#include "Base/AppNotifications.h"
#include "Base/KRLastingCall.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRConnect.h"
#include "Notifications/NotificationCenter.h"
#include "Store/KRLocalUserInfoUtils.h"

bool KRLoginReply::shouldResend(const KRError& error, qint64& reconnectNum) {
    MessageHUD::showError(error.domain());
    if (error.code() != kReconnectCode) {
        return false;
    }
    KRConnect::setNeedDisconnectServer(true);
    if (++reconnectNum >= kMaxReconnects) {
        reconnectNum = 0;
        return false;
    }
    return true;
}

bool KRLoginReply::loggedIn(const QJsonObject& result, qint64& reconnectNum,
                            const std::function<void()>& dismiss) {
    KRConnect::setNeedDisconnectServer(false);
    reconnectNum = 0;
    if (!KRLocalUserInfoUtils::isStorable(result)) {
        // Closing the screen now would leave home connecting for a courier nobody signed in,
        // with no way back to this form. The reply's own "msg" speaks of a success: the
        // failure is the app's to tell.
        MessageHUD::showError(QStringLiteral("数据异常"));
        return false;
    }
    // No key, no signed request: nobody is signed in, and the form stays for another try.
    // Tried before the last courier's data goes: a keychain that will not take the key leaves
    // everything as it was.
    if (!KRLocalUserInfoUtils::storeUserKey(result)) {
        MessageHUD::showError(kUserKeyNotStored);
        return false;
    }
    KRLogoutCleanup::forgetOtherCourier(result);
    if (!KRLocalUserInfoUtils::setLocalUserInfo(result)) {
        MessageHUD::showError(kUserKeyNotStored);
        return false;
    }
    if (KRLocalUserInfoUtils::userLoggedIn()) {
        // What the courier did while nobody was signed in goes before anything the login sends.
        KRLastingCall::courierSignedIn();
        notes::NotificationCenter::defaultCenter().post(kUserLoggedInNotification);
    }
    dismiss();
    const qint64 userId = KRValue::integerValue(result.value(QStringLiteral("userId")));
    VoPush::setTags({QStringLiteral("courier")}, QString::number(userId),
                    &VoPush::logTagsAliasResult);
    return true;
}

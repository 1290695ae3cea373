#include "KRLogoutCleanup.h"

#include "Account/Entry/KRLoginController.h"
#include "App/LocationTracker.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Contact/Recordings/KRRecordListController.h"
#include "Contact/Recordings/KRRecordListStore.h"
#include "Contact/Texts/KRNewerMessageController.h"
#include "Defaults/Defaults.h"
#include "Home/KRHomeTableView.h"
#include "Home/KRRedBubble.h"
#include "Model/KRSelfInfomation.h"
#include "MyCenter/Centre/KRMyCenterTableView.h"
#include "Notifications/NotificationCenter.h"
#include "Store/KRGlobalVariables.h"
#include "Store/KRLastCourier.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "Store/KRUserDefaults.h"
#include "Store/KRWorkCycle.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Window.h"
#include "WebImage/WebImage.h"

namespace {

// The session is over for the screens that outlive it: a start or a stop of work still out
// went with it, and so did being at work (a stop is owed for the courier's next login); they
// drop what they hold of its courier.
void tellTheScreens() {
    KRWorkCycle::sessionEnded();
    notes::NotificationCenter::defaultCenter().post(kUserLoggedOutNotification);
}

}  // namespace

void KRLogoutCleanup::endSession(ui::Window* window, Stores stores) {
    // An answer still out belongs to the session now ending: from here on it acts for nobody
    // but its own courier.
    KRLastCourier::sessionEnded();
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
        tellTheScreens();
    }
}

void KRLogoutCleanup::clearStoredState() {
    KRGlobalVariables::deleteUserDefaults();
    KRUserDefaults::standardUserDefaults().clearAtLogout();
    KRLocalUserInfoUtils::removeLocalUserInfo();
}

void KRLogoutCleanup::clearWorkAndCaches() {
    // What the next courier on this phone would otherwise be shown as their own before their
    // first replies: the figures of home and a parked notification. The broadcasts, the text
    // templates and the device's own settings stay, and so does what the courier keeps across
    // a logout (clearCouriersKeepsakes()), a stop of work owed to the service among it.
    for (const QString& key : {QStringLiteral("Complete_User_Info"), KRMyCenterTableView::kCacheKey,
                               KRMyCenterTableView::kCacheDateKey, KRHomeTableView::kHeadInfoKey,
                               KRHomeTableView::kHeadInfoDateKey, kRemoteNotificationKey}) {
        defaults::remove(key);
    }
    KRSelfInfomation::shareSelfInfomation().clearSelfInformation();
    tellTheScreens();
}

void KRLogoutCleanup::clearCouriersKeepsakes() {
    // A download still running is stopped first: ending after this, it would list its
    // recording for the courier signing in.
    KRRecordListController::cancelDownloads();
    KRRecordListStore::removeAll();
    // The pictures the courier was shown are kept in the caches folder too: their avatar, the
    // photos of their identity card.
    webimage::removeAll();
    defaults::remove(KRNewerMessageController::kSendPhoneKey);
    // The unread mark counts from the newest message the courier has listed: the same courier
    // is not shown every message as new again, another does not count from their reading.
    KRRedBubble::forget();
    // The position last sent was sent for this courier: the next one's first upload goes
    // wherever they stand.
    LocationTracker::forgetLastSent();
}

void KRLogoutCleanup::forgetOtherCourier(const QJsonObject& loginReply) {
    // A login begins a session, whatever way out (if any) was seen: answers still out are the
    // last session's.
    KRLastCourier::sessionEnded();
    // The ways out meet in any order (a kick-out whose alert is never answered, a start
    // refused under it, a logout), and some leave the courier's data for them: whether it is
    // cleared is decided here, at the way in, from who last signed in, not from how the last
    // session ended.
    switch (KRLastCourier::compare(loginReply)) {
        case KRLastCourier::Match::Same:
        case KRLastCourier::Match::Unknown:
            // The same courier keeps everything, scans not yet uploaded too; a courier who
            // cannot be told apart is not taken for another, whose scans would be lost.
            break;
        case KRLastCourier::Match::Other:
        case KRLastCourier::Match::Nobody:
            // Whatever is left is not this courier's: what a logout left for its courier and
            // anything else is another's (or from before anybody is known to have signed in).
            clearStoredState();
            clearWorkAndCaches();
            clearCouriersKeepsakes();
            // A stop the last courier owes goes with them: it would stop this one.
            KRWorkCycle::forget();
            // The draft of a certification, whole: the region, company, site and numbers a
            // logout leaves for the same courier's next visit are not this one's.
            KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
            break;
    }
    KRLastCourier::remember(loginReply);
}

#include "FenWarloAppDelegate.h"

#include "Account/Entry/KRLoginController.h"
#include "Analytics/Analytics.h"
#include "App/KRLogoutCleanup.h"
#include "App/LocationTracker.h"
#include "App/VoPush.h"
#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/KRLastingCall.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/KRGuideView.h"
#include "Base/Views/MessageHUD.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Device/Device.h"
#include "Files/Files.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "Home/OrderViews/KRNoticeView.h"
#include "Keychain/Keychain.h"
#include "Location/MapConversion.h"
#include "Map/Map.h"
#include "Network/KRInterface.h"
#include "Notifications/NotificationCenter.h"
#include "Push/Push.h"
#include "Settings/Settings.h"
#include "Share/Share.h"
#include "Speech/Recognizer.h"
#include "Store/HDeviceIdentifier.h"
#include "Store/KRGlobalVariables.h"
#include "Store/KRLastCourier.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "Store/KRWorkCycle.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <QJsonArray>

namespace {

FenWarloAppDelegate* g_delegate = nullptr;

// Sharing platforms: a micro-blog and the chat app.
constexpr unsigned kMicroBlogPlatform = 1;
constexpr unsigned kChatAppPlatform = 997;

// Writes cut short by a crash or a full disk leave their temporary files beside the stores.
// Each store removes its own when it is read, but some go unread for many launches: all of
// them are swept here, before anything of this launch writes.
void removeInterruptedWrites() {
    for (const QString& store :
         {defaults::path(), keychain::path(), device::vendorIdentifierPath()}) {
        files::removeInterruptedWrites(store);
    }
    KRGlobalVariables::removeInterruptedWrites();
}

void clearPushTagsAndAlias() {
    VoPush::setTags({}, QString(), &VoPush::logTagsAliasResult);
}

void logError(const char* what, const KRError& error) {
    if (error) {
        console::log(
            QStringLiteral("%1 failed: %2 (%3)").arg(what, error.domain()).arg(error.code()));
    }
}

BaseNavController* stackWithHiddenBar(ui::ViewController* root) {
    auto* stack = new BaseNavController(root);
    stack->setNavigationBarHidden(true);
    return stack;
}

}  // namespace

FenWarloAppDelegate::FenWarloAppDelegate() {
    g_delegate = this;
    // The home screen binds its own order routes once this delegate has launched, not before.
    setNeedMonitorHomeController(false);
    app::Application& application = app::Application::shared();
    connect(&application, &app::Application::didEnterBackground, this,
            &FenWarloAppDelegate::applicationDidEnterBackground);
    connect(&application, &app::Application::willEnterForeground, this,
            &FenWarloAppDelegate::applicationWillEnterForeground);
    connect(&application, &app::Application::didRegisterForRemoteNotifications, this,
            &FenWarloAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken);
    // The system hands a pushed payload to the app through its background-fetch callback.
    connect(&push::Service::shared(), &push::Service::remoteNotification, this,
            [this](const QJsonObject& payload) {
                applicationDidReceiveRemoteNotification(payload, [](int) {});
            });
    // The new-order route follows being at work, whichever screen brings the courier to work or
    // takes them from it: this delegate's listener serves it, raising the grab list over home
    // for a courier at work who does not see it.
    KRWorkCycle::setNewOrderRoute(this,
                                  [this](bool on) { monitorRushOrderActionWithSwitchOn(on); });
    locationUpdatedTimer_.setSingleShot(false);
    connect(&locationUpdatedTimer_, &clk::Timer::timeout, this,
            &FenWarloAppDelegate::updateLocation);
    notes::NotificationCenter::defaultCenter().observe(
        kUserLoggedInNotification, this, [this](const notes::Notification&) { courierLoggedIn(); });
}

FenWarloAppDelegate::~FenWarloAppDelegate() {
    if (g_delegate == this) {
        g_delegate = nullptr;
        // No launch stands behind the home screen any longer.
        setNeedMonitorHomeController(false);
    }
    if (locationManager_) {
        locationManager_->stopUpdatingLocation();
    }
}

FenWarloAppDelegate* FenWarloAppDelegate::sharedDelegate() {
    return g_delegate;
}

bool FenWarloAppDelegate::needMonitorHomeController() const {
    return KRWorkCycle::homeBindsOrderRoutes();
}

void FenWarloAppDelegate::setNeedMonitorHomeController(bool need) {
    KRWorkCycle::setHomeBindsOrderRoutes(need);
}

// Launch.

bool FenWarloAppDelegate::didFinishLaunchingWithOptions(const QJsonObject& launchOptions) {
    removeInterruptedWrites();
    // Before any way out can take the record along.
    KRLastCourier::rememberStoredCourier();
    VoPush::registerPush(launchOptions);
    app::Application& application = app::Application::shared();
    application.registerForRemoteNotifications(app::Badge | app::Sound);
    application.setBadgeNumber(0);
    initializeAppGuideView();
    showAppGuideView();
    HDeviceIdentifier::syncDeviceIdentifier();
    setUpSpeechRecognizer();
    setUpAnalytics();
    setUpSharing();
    setUpMapServices();
    startLocation();
    startAutoLoginRequest();
    VoPush::addPushListener(this);
    setNeedMonitorHomeController(true);
    return true;
}

void FenWarloAppDelegate::initializeAppGuideView() {
    const bool everLaunched = defaults::value(QStringLiteral("everLaunched")).toBool();
    if (!everLaunched) {
        defaults::setValues(
            {{QStringLiteral("everLaunched"), true}, {QStringLiteral("firstLaunched"), true}});
    } else {
        defaults::setValue(QStringLiteral("firstLaunched"), false);
    }
}

void FenWarloAppDelegate::showAppGuideView() {
    // There is no window yet: the first window built goes under the guide, whenever the
    // start operation's answer builds it.
    guidePending_ = isFirstLaunchApp();
}

bool FenWarloAppDelegate::isFirstLaunchApp() const {
    return defaults::value(QStringLiteral("firstLaunched")).toBool();
}

void FenWarloAppDelegate::setUpSpeechRecognizer() {
    speech::setUp(QStringLiteral("appid=%1").arg(settings::text("sdk.speechAppId")));
}

void FenWarloAppDelegate::setUpAnalytics() {
    analytics::start(settings::text("sdk.analyticsAppKey"), 0, QStringLiteral("App Store"));
}

void FenWarloAppDelegate::setUpSharing() {
    // The chat app's own connector comes with its platform; the micro-blog needs none.
    share::registerApp(settings::text("sdk.shareAppKey"), {kMicroBlogPlatform, kChatAppPlatform});
    share::configurePlatform(kChatAppPlatform,
                             {{"appId", settings::text("sdk.chatAppId")},
                              {"appSecret", settings::text("sdk.chatAppSecret")}});
    share::configurePlatform(kMicroBlogPlatform, {{"appKey", QString()},
                                                  {"appSecret", QString()},
                                                  {"redirectUri", QString()},
                                                  {"authType", QStringLiteral("both")}});
}

void FenWarloAppDelegate::setUpMapServices() {
    const QString key = settings::text("sdk.mapApiKey");
    for (map::Service service : {map::Service::Map, map::Service::Navigation, map::Service::Search,
                                 map::Service::Location}) {
        map::setApiKey(service, key);
    }
}

void FenWarloAppDelegate::startLocation() {
    locationManager()->startUpdatingLocation();
}

loc::Manager* FenWarloAppDelegate::locationManager() {
    if (!locationManager_) {
        locationManager_ = std::make_unique<loc::Manager>();
        locationManager_->setDelegate(this);
        locationManager_->setAllowsBackgroundLocationUpdates(true);
    }
    return locationManager_.get();
}

void FenWarloAppDelegate::locationManagerDidUpdateLocations(loc::Manager*,
                                                            const QList<loc::Fix>& fixes) {
    if (fixes.isEmpty()) {
        return;
    }
    const loc::Coordinate map = loc::convertToMap(fixes.last().coordinate);
    const LocationTracker::Coordinate center{map.latitude, map.longitude};
    if (LocationTracker::locationEnable(center)) {
        KRCenterCoordinate::setCenterCoordinateWithCoor(center);
    }
}

void FenWarloAppDelegate::startAutoLoginRequest() {
    KRLocalUserInfoUtils::updateUserAutoLogin(false);
    startAutoLoginWithInitialize = true;
    startInterface()->interfaceWithType(0x00);
    bindOtherLoginInterface()->interfaceWithType(0x73);
}

// Facade objects, one per kind of call.

KRInterface* FenWarloAppDelegate::facade(std::unique_ptr<KRInterface>& slot) {
    return KRInterface::interfaceIn(slot, this);
}

KRInterface* FenWarloAppDelegate::startInterface() {
    return facade(startInterface_);
}
KRInterface* FenWarloAppDelegate::stopInterface() {
    return facade(stopInterface_);
}
KRInterface* FenWarloAppDelegate::bindOtherLoginInterface() {
    return facade(bindOtherLoginInterface_);
}
KRInterface* FenWarloAppDelegate::pauseBackgroundInterface() {
    return facade(pauseBackgroundInterface_);
}
KRInterface* FenWarloAppDelegate::monitorRushOrderInterface() {
    return facade(monitorRushOrderInterface_);
}
KRInterface* FenWarloAppDelegate::monitorOrderCancelInterface() {
    return facade(monitorOrderCancelInterface_);
}
KRInterface* FenWarloAppDelegate::monitorOrderCloseInterface() {
    return facade(monitorOrderCloseInterface_);
}
KRInterface* FenWarloAppDelegate::monitorOrderAppointedInterface() {
    return facade(monitorOrderAppointedInterface_);
}

// Outcomes.

void FenWarloAppDelegate::interface(KRInterface* interface, const KRResult& result,
                                    const KRError& error) {
    const QJsonObject body = result.value_or(QJsonObject());
    if (interface == startInterface_.get()) {
        startAnswered(result, error);
    } else if (interface == bindOtherLoginInterface_.get()) {
        error ? MessageHUD::showError(error.domain()) : showKickOutAlert();
    } else if (interface == pauseBackgroundInterface_.get()) {
        logError("application state report", error);
    } else if (interface == monitorOrderCancelInterface_.get()) {
        error ? MessageHUD::showError(error.domain()) : cancelOrderNotify(body);
    } else if (interface == monitorOrderCloseInterface_.get()) {
        error ? MessageHUD::showError(error.domain()) : orderEvents_.closed(body);
    } else if (interface == monitorRushOrderInterface_.get()) {
        error ? MessageHUD::showError(error.domain()) : newOrders(body);
    } else if (interface == monitorOrderAppointedInterface_.get()) {
        error ? logError("appointed-order binding", error) : orderEvents_.appointed(body);
    }
}

void FenWarloAppDelegate::startAnswered(const KRResult& result, const KRError& error) {
    if (error) {
        // Without a network the start operation reconnects by itself once it returns.
        if (error.code() != 2000) {
            MessageHUD::showError(error.domain());
        }
        return;
    }
    const QJsonObject answer = result.value_or(QJsonObject());
    // Only an empty answer tells of a completed auto-login. One that says "autoLogin" is the
    // launch's first word or a refusal, also when it ends a session the courier was signed
    // in to (a reconnection's auto-login refused): never read as a sign-in.
    if (!answer.contains(QStringLiteral("autoLogin")) && KRLocalUserInfoUtils::userLoggedIn()) {
        announcingAutoLogin_ = true;
        // What the courier did while nobody was signed in goes before anything the login sends.
        KRLastingCall::courierSignedIn();
        notes::NotificationCenter::defaultCenter().post(kUserLoggedInNotification);
        announcingAutoLogin_ = false;
        if (KRWorkCycle::atWork()) {
            setNeedMonitorHomeController(false);
            monitorRushOrderActionWithSwitchOn(true);
            monitorOrderCancelActionWithSwitchOn(true);
            monitorOrderCloseActionWithSwitchOn(true);
            monitorOrderAppointedActionWihtSwitchOn(true);
        }
        return;
    }
    switch (KRValue::integerValue(answer.value(QStringLiteral("autoLogin")))) {
        case 0:
            // The login screen comes up: the key the service would not take goes, so that no
            // later start (a return to the foreground, the network back) signs the courier in
            // behind the form. What they left stays; the next login decides whose it is.
            KRLocalUserInfoUtils::removeLocalUserInfo();
            if (startAutoLoginWithInitialize) {
                // A launch the service will not sign in ends the session as a reconnection it
                // refuses does: being at work ends with it (the login over home, not over a
                // grab list that no order would reach), and a stop is owed for the courier's
                // next login.
                KRWorkCycle::sessionEnded();
                goLoginController();
            } else {
                signedOutForGood();
            }
            break;
        case 1: {
            if (startAutoLoginWithInitialize) {
                goHomeController();
            }
            startLocationTracking();
            const app::State state = app::Application::shared().state();
            if (state == app::State::Background) {
                pauseBackgroundInterface()->interfaceWithType(0x76, {{"status", 2}});
            } else if (state == app::State::Active) {
                notes::NotificationCenter::defaultCenter().post(kAutoLoginSucessNotification);
            }
            break;
        }
        case 2:
            showKickOutAlert();
            break;
        default:
            break;
    }
}

void FenWarloAppDelegate::signedOutForGood() {
    // Home would wait for ever on a connection that signs nobody in: the courier is shown the
    // login screen instead. What they left is kept for them; another courier's login clears
    // it. A login screen already up (with a registration or a reset over it) stays as it is.
    ui::Window* window = ui::Window::keyWindow();
    ui::ViewController* root = window ? window->rootViewController() : nullptr;
    if (!root) {
        return;
    }
    if (auto* shown = qobject_cast<ui::NavigationController*>(root->presentedViewController());
        shown && !shown->viewControllers().isEmpty() &&
        qobject_cast<KRLoginController*>(shown->viewControllers().first())) {
        return;
    }
    clearPushTagsAndAlias();
    KRLogoutCleanup::endSession(window, KRLogoutCleanup::Stores::Keep);
}

// Windows.

void FenWarloAppDelegate::showWindow(BaseNavController* stack) {
    auto window = std::make_unique<ui::Window>(ui::Screen::bounds());
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    window_ = std::move(window);
    if (guidePending_) {
        guidePending_ = false;
        KRGuideView* guide = KRGuideView::initGuideViewWithPageCount(kGuidePageCount);
        guide->setFrame(ui::Screen::bounds());
        window_->addSubview(guide);
    }
}

ui::ViewController* FenWarloAppDelegate::pushOrderListIfWorking(BaseNavController* stack) {
    if (!KRWorkCycle::atWork()) {
        return nullptr;
    }
    auto* list = new KROrderListController;
    list->setDelegate(qobject_cast<KRHomeController*>(stack->topViewController()));
    stack->pushViewController(list, false);
    return list;
}

void FenWarloAppDelegate::goHomeController() {
    BaseNavController* stack = stackWithHiddenBar(new KRHomeController);
    showWindow(stack);
    pushOrderListIfWorking(stack);
}

void FenWarloAppDelegate::goLoginController() {
    clearPushTagsAndAlias();
    BaseNavController* home = stackWithHiddenBar(new KRHomeController);
    BaseNavController* login = stackWithHiddenBar(new KRLoginController);
    showWindow(home);
    ui::ViewController* from = pushOrderListIfWorking(home);
    (from ? from : home->topViewController())->presentViewController(login, true);
}

// Background and foreground.

void FenWarloAppDelegate::applicationDidEnterBackground() {
    app::Application& application = app::Application::shared();
    application.setBadgeNumber(0);
    defaults::remove(kRemoteNotificationKey);
    KRLocalUserInfoUtils::updateUserAutoLogin(false);
    stopInterface()->interfaceWithType(0x40);
    auto task = std::make_shared<app::BackgroundTaskId>(app::kInvalidBackgroundTask);
    *task = application.beginBackgroundTask(
        [task] { app::Application::shared().endBackgroundTask(*task); });
}

void FenWarloAppDelegate::applicationWillEnterForeground() {
    app::Application::shared().setBadgeNumber(0);
    if (KRLocalUserInfoUtils::userLoggedIn()) {
        pauseBackgroundInterface()->interfaceWithType(0x76, {{"status", 1}});
    } else {
        startAutoLoginWithInitialize = false;
        startInterface()->interfaceWithType(0x00, {{"start", 0}});
    }
}

// Order pushes.

void FenWarloAppDelegate::monitorRushOrderActionWithSwitchOn(bool on) {
    KROrderEvents::switchRoute(monitorRushOrderInterface(), 0x35, on);
}

void FenWarloAppDelegate::monitorOrderCancelActionWithSwitchOn(bool on) {
    KROrderEvents::switchRoute(monitorOrderCancelInterface(), 0x58, on);
}

void FenWarloAppDelegate::monitorOrderCloseActionWithSwitchOn(bool on) {
    KROrderEvents::switchRoute(monitorOrderCloseInterface(), 0x87, on);
}

void FenWarloAppDelegate::monitorOrderAppointedActionWihtSwitchOn(bool on) {
    KROrderEvents::switchRoute(monitorOrderAppointedInterface(), 0x86, on);
}

void FenWarloAppDelegate::newOrders(const QJsonObject& result) {
    // Home on top is a courier at work without the list: it rises, but never over a courier
    // off work, one who has just gone off work with the stop not yet answered included.
    auto* home = qobject_cast<KRHomeController*>(ViewControllerUtils::currentViewController());
    if (home && KRWorkCycle::atWork()) {
        // Through home, which may owe the courier the list already (work started while it was
        // covered): one list rises.
        home->raiseGrabList(false);
    }
    KROrderEvents::postNewOrders(result);
}

void FenWarloAppDelegate::cancelOrderNotify(const QJsonObject& push) {
    orderEvents_.cancelled(push);
}

// Pop-up taps.

void FenWarloAppDelegate::pushOnCurrentStack(ui::ViewController* controller) {
    ui::ViewController* current = ViewControllerUtils::currentViewController();
    ui::NavigationController* stack = current ? current->navigationController() : nullptr;
    if (!stack) {
        delete controller;
        return;
    }
    stack->pushViewController(controller, true);
}

void FenWarloAppDelegate::cancelOrderViewDidClickConfirmBtn(KRCancelOrderView*, ui::Button*) {
    notes::NotificationCenter::defaultCenter().post(kRedBubbleNotification);
}

void FenWarloAppDelegate::cancelOrderViewDidClickSeeDetailBtn(KRCancelOrderView*, ui::Button*) {
    pushOnCurrentStack(orderEvents_.cancelDetail());
}

void FenWarloAppDelegate::KRNV_onClickLookOrderDetailInfo(KRNoticeView* view) {
    if (ui::ViewController* detail = orderEvents_.noticeDetail(view)) {
        pushOnCurrentStack(detail);
    }
}

// Kick-out.

void FenWarloAppDelegate::showKickOutAlert() {
    showAlert(QString(), QStringLiteral("您的账号在其他设备登陆，如非本人操作请及时修改密码。"),
              QStringLiteral("确定"), kKickOutAlertTag);
}

void FenWarloAppDelegate::showAlert(const QString& title, const QString& message,
                                    const QString& button, qint64 tag) {
    auto* alert = new ui::AlertView(title, message, this, button, {}, this);
    alert->setTag(tag);
    alert->show();
}

void FenWarloAppDelegate::alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int) {
    alertView->deleteLater();
    alertViewDidDismiss(alertView->tag());
}

void FenWarloAppDelegate::alertViewDidDismiss(qint64 tag) {
    if (tag != kKickOutAlertTag ||
        qobject_cast<KRLoginController*>(ViewControllerUtils::currentViewController())) {
        return;
    }
    clearPushTagsAndAlias();
    ui::ViewController* current = ViewControllerUtils::currentViewController();
    console::log(QStringLiteral("current screen: %1")
                     .arg(current ? current->metaObject()->className() : "none"));
    KRLogoutCleanup::endSession(ui::Window::keyWindow(), KRLogoutCleanup::Stores::Clear);
}

// Remote notifications.

void FenWarloAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const QByteArray& token) {
    push::Service::shared().registerDeviceToken(token);
}

void FenWarloAppDelegate::applicationDidReceiveRemoteNotification(const QJsonObject& payload) {
    push::Service::shared().handleRemoteNotification(payload);
}

void FenWarloAppDelegate::applicationDidReceiveRemoteNotification(
    const QJsonObject& payload, const std::function<void(int)>& completion) {
    push::Service::shared().handleRemoteNotification(payload);
    if (completion) {
        completion(0);  // new data
    }
    VoPush::sharedVoPush().didReceiveRemoteNotification(payload);
}

void FenWarloAppDelegate::didReceiveRemoteNotification(const QJsonObject& payload) {
    defaults::setValue(kRemoteNotificationKey, payload);
    if (KRLocalUserInfoUtils::userLoggedIn()) {
        notes::NotificationCenter::defaultCenter().post(kRemoteNotification);
    }
}

// Position upload.

LocationTracker* FenWarloAppDelegate::locationTracker() {
    if (!locationTracker_) {
        locationTracker_ = std::make_unique<LocationTracker>();
        locationUpdatedTimer_.start(kLocationUploadMs);
    }
    return locationTracker_.get();
}

void FenWarloAppDelegate::startLocationTracking() {
    locationTracker()->startLocationTracking();
}

void FenWarloAppDelegate::courierLoggedIn() {
    // A login on the login or registration screen tracks the courier as an "autoLogin" 1
    // answer does, the permission request included: fixes are held back until it is
    // answered. A completed auto-login, which this delegate announces itself, belongs to a
    // session whose beginning (such an answer, or a login) has started tracking already.
    if (!announcingAutoLogin_) {
        startLocationTracking();
    }
    startLocationUpload();
    // The launch's start has had its say: a start answer from now on comes from a
    // reconnection of this session, and a refusal ends the session on the window it has,
    // as every way out does, instead of building another one over the courier's screens.
    startAutoLoginWithInitialize = false;
}

void FenWarloAppDelegate::startLocationUpload() {
    // The timer stops for good at a tick without a stored courier; a courier who logs in
    // later in the same process would otherwise never have a position uploaded again.
    if (locationTracker_ && !locationUpdatedTimer_.isActive()) {
        locationUpdatedTimer_.start(kLocationUploadMs);
    }
}

void FenWarloAppDelegate::updateLocation() {
    if (defaults::value(QStringLiteral("localUserInfo")).isUndefined()) {
        locationUpdatedTimer_.stop();
        return;
    }
    locationTracker_->updateLocationToServer();
}

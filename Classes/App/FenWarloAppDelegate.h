#pragma once

#include "App/VoPushProtocol.h"
#include "Clock/Timer.h"
#include "Home/OrderEvents/KROrderEvents.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "Home/OrderViews/KRNoticeView.h"
#include "Location/Manager.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Overlays/AlertView.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class BaseNavController;
class KRInterface;
class LocationTracker;
namespace ui {
class ViewController;
class Window;
}  // namespace ui

// The application's own delegate: the launch, the first window once the service's start
// operation answers, the order pushes while the courier works, the kick-out, remote
// notifications, background and foreground, and the 10-second position upload.
class FenWarloAppDelegate : public QObject,
                            public KRInterfaceDelegate,
                            public KRCancelOrderViewDelegate,
                            public KRNoticeViewDelegate,
                            public VoPushProtocol,
                            public loc::ManagerDelegate,
                            public ui::AlertViewDelegate {
    Q_OBJECT
public:
    FenWarloAppDelegate();
    ~FenWarloAppDelegate() override;

    // The delegate of the running application; none before one is made.
    static FenWarloAppDelegate* sharedDelegate();

    // The launch sequence; always true.
    bool didFinishLaunchingWithOptions(const QJsonObject& launchOptions);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    // Build the window: home at the root, the grab list on top while at work; the second
    // also presents login over it.
    void goHomeController();
    void goLoginController();

    void monitorRushOrderActionWithSwitchOn(bool on);
    void monitorOrderCancelActionWithSwitchOn(bool on);
    void monitorOrderCloseActionWithSwitchOn(bool on);
    void monitorOrderAppointedActionWihtSwitchOn(bool on);
    void cancelOrderNotify(const QJsonObject& push);

    void cancelOrderViewDidClickConfirmBtn(KRCancelOrderView* view, ui::Button* button) override;
    void cancelOrderViewDidClickSeeDetailBtn(KRCancelOrderView* view, ui::Button* button) override;
    void KRNV_onClickLookOrderDetailInfo(KRNoticeView* view) override;
    void alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int index) override;
    // The kick-out alert went: log the courier out unless login is already on top.
    void alertViewDidDismiss(qint64 tag);

    // As the push wrapper's listener: parks the payload.
    void didReceiveRemoteNotification(const QJsonObject& payload) override;
    // The system's remote-notification callbacks.
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token);
    void applicationDidReceiveRemoteNotification(const QJsonObject& payload);
    void applicationDidReceiveRemoteNotification(const QJsonObject& payload,
                                                 const std::function<void(int)>& completion);

    // The map's location manager keeps the courier's current coordinate.
    void locationManagerDidUpdateLocations(loc::Manager* manager,
                                           const QList<loc::Fix>& fixes) override;

    // Made on first use, with the position-upload timer.
    LocationTracker* locationTracker();
    // One tick of the upload timer.
    void updateLocation();
    loc::Manager* locationManager();

    ui::Window* window() const { return window_.get(); }
    // The order-event pop-ups while an event keeps them on the key window, else null.
    KRCancelOrderView* cancelOrderView() const { return orderEvents_.cancelOrderView(); }
    KRNoticeView* noticeView() const { return orderEvents_.noticeView(); }
    const clk::Timer& locationUpdatedTimer() const { return locationUpdatedTimer_; }

    KRInterface* startInterface();
    KRInterface* stopInterface();
    KRInterface* bindOtherLoginInterface();
    KRInterface* pauseBackgroundInterface();
    KRInterface* monitorRushOrderInterface();
    KRInterface* monitorOrderCancelInterface();
    KRInterface* monitorOrderCloseInterface();
    KRInterface* monitorOrderAppointedInterface();

    // True from the end of the launch until this delegate binds the order pushes itself;
    // until then the home screen binds its own. Kept with the rest of the work cycle
    // (KRWorkCycle), where the home screen reads it.
    bool needMonitorHomeController() const;
    void setNeedMonitorHomeController(bool need);
    QJsonObject userInfo;

    static constexpr qint64 kClosedNoticeTag = KROrderEvents::kClosedNoticeTag;
    static constexpr qint64 kAppointedNoticeTag = KROrderEvents::kAppointedNoticeTag;
    static constexpr qint64 kKickOutAlertTag = 201;
    static constexpr int kGuidePageCount = 4;
    static constexpr int kLocationUploadMs = 10000;

private:
    void initializeAppGuideView();
    void showAppGuideView();
    bool isFirstLaunchApp() const;
    void setUpSpeechRecognizer();
    void setUpAnalytics();
    void setUpSharing();
    void setUpMapServices();
    void startLocation();
    void startAutoLoginRequest();

    void startAnswered(const KRResult& result, const KRError& error);
    void showWindow(BaseNavController* stack);
    // Pushes the grab list over home when the courier is at work; the list, or none.
    ui::ViewController* pushOrderListIfWorking(BaseNavController* stack);
    void newOrders(const QJsonObject& result);
    void showKickOutAlert();
    // A start that ends without a courier signed in, and none to be signed in by itself.
    void signedOutForGood();
    // One button that only closes it.
    void showAlert(const QString& title, const QString& message, const QString& button, qint64 tag);
    void pushOnCurrentStack(ui::ViewController* controller);
    // Tracking of the courier's position (and the upload timer, made with the tracker).
    void startLocationTracking();
    // Anyone's announcement that a courier is logged in.
    void courierLoggedIn();
    void startLocationUpload();
    KRInterface* facade(std::unique_ptr<KRInterface>& slot);

    std::unique_ptr<ui::Window> window_;
    std::unique_ptr<KRInterface> startInterface_;
    std::unique_ptr<KRInterface> stopInterface_;
    std::unique_ptr<KRInterface> bindOtherLoginInterface_;
    std::unique_ptr<KRInterface> pauseBackgroundInterface_;
    std::unique_ptr<KRInterface> monitorRushOrderInterface_;
    std::unique_ptr<KRInterface> monitorOrderCancelInterface_;
    std::unique_ptr<KRInterface> monitorOrderCloseInterface_;
    std::unique_ptr<KRInterface> monitorOrderAppointedInterface_;
    std::unique_ptr<LocationTracker> locationTracker_;
    std::unique_ptr<loc::Manager> locationManager_;
    clk::Timer locationUpdatedTimer_;
    KROrderEvents orderEvents_{this, this};

    // From the launch until a courier is signed in or the app comes back to the foreground:
    // only then do the start's answers build a window.
    bool startAutoLoginWithInitialize = false;
    // While this delegate announces a completed auto-login of its own.
    bool announcingAutoLogin_ = false;
    bool guidePending_ = false;
};

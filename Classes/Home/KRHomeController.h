#pragma once

#include "Base/BaseViewController.h"
#include "Home/GrabList/KROrderListDelegate.h"
#include "Home/KRHomeTableViewDelegate.h"
#include "Home/KRRedBubble.h"
#include "Home/KRRushPulseView.h"
#include "Home/OrderEvents/KROrderEvents.h"
#include "Home/OrderViews/KRCancelOrderViewDelegate.h"
#include "Home/OrderViews/KRNoticeViewDelegate.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Views/Image.h"

#include <QPointer>
#include <memory>

class KRHomeTableView;
class KRInterface;
namespace ui {
class Button;
class GradientLayer;
class ImageView;
class Label;
class View;
}  // namespace ui

// The root screen of the app: the courier's figures and the service's broadcasts, the rush
// button that starts work, the unread-message dot on the "my" item and the "派件" item. It
// owns the work cycle: start work pushes the grab list over it with the new-order route
// bound, and the grab list's off-work button comes back here to stop work. Until the app
// delegate listens to the order events itself, this screen does: new orders go to the grab
// list, the other events raise its pop-ups. It routes parked remote-notification payloads.
class KRHomeController : public BaseViewController,
                         public KROrderListDelegate,
                         public KRInterfaceDelegate,
                         public KRHomeTableViewDelegate,
                         public KRNoticeViewDelegate,
                         public KRCancelOrderViewDelegate,
                         public ui::AlertViewDelegate {
    Q_OBJECT
public:
    KRHomeController();
    ~KRHomeController() override;

    void KROLD_didStopRushOrder() override;
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void KRHTVD_onClickShowMoreControllerWithTag(int tag) override;
    void KRHTVD_onClickImproveInfomation() override;
    void KRHTVD_onClickGoRedPacketWebView() override;
    void alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int index) override;
    void KRNV_onClickLookOrderDetailInfo(KRNoticeView* view) override;
    void cancelOrderViewDidClickSeeDetailBtn(KRCancelOrderView* view, ui::Button* button) override;
    // "确认" only closes the pop-up: home's pop-ups post nothing.
    void cancelOrderViewDidClickConfirmBtn(KRCancelOrderView* view, ui::Button* button) override;
    // A message on the cancelled-order route: the cancellation pop-up.
    void cancelOrderNotify(const QJsonObject& push);

    // The rush button's action: start work unless the customer-side app is installed.
    void onClickRushOrder();
    // The customer-side application is on the phone ("vorlisha://" opens).
    static bool hasInstallClientApp();
    // Logged in, unlocked and approved; says why not to a logged-in courier.
    bool isCourierApproved();

    // The bar's "连接中..." in place of the logo while no courier is logged in.
    ui::Label* connectingLabel() const { return connectStatusLabel; }
    KRHomeTableView* homeTableView() const { return homeTableView_; }
    ui::Button* rushOrderBtn() const { return rushOrderBtn_; }
    ui::Label* redBubbleLabel() const { return redBubbleLabel_; }
    ui::View* footerView() const { return footerView_; }
    // The rush button's pulse while it runs, else null.
    KRRushPulseView* animationLayer() const { return animationLayer_; }
    // The picture in the middle of the pulse, and the view showing it while the pulse runs.
    const ui::Image& thumbnailImage();
    ui::View* thumbnailLayer() const { return thumbnailLayer_; }
    // The order-event pop-ups while an event keeps them on the key window, else null.
    KRNoticeView* noticeView() const { return orderEvents_.noticeView(); }
    KRCancelOrderView* cancelOrderView() const { return orderEvents_.cancelOrderView(); }
    // Route switches: on makes this screen the order route's one listener, taking it from the
    // app delegate if it held it; off takes every listener of it away, the app delegate's
    // too. The lock route's on adds a listener. Home switches the lock route nowhere.
    void monitorRushOrderActionWithSwitchOn(bool on);
    void monitorOrderCancelActionWithSwitchOn(bool on);
    void monitorOrderCloseActionWithSwitchOn(bool on);
    void monitorOrderAppointedActionWihtSwitchOn(bool on);
    void monitorAccountLockedActionWithSwitchOn(bool on);
    // Route monitors, created on first use. The pay monitor has no switch: nothing binds it,
    // yet an error it reports is shown like those of the other routes.
    KRInterface* monitorAccountLockedInterface();
    KRInterface* monitorPayForOrderInterface();

    // The address of the red-packet page for the stored courier.
    static QString redPacketPageAddress();

    static inline const QString& kRedBubbleInfoKey = KRRedBubble::kInfoKey;
    static inline const QString& kRedBubbleTimeKey = KRRedBubble::kTimeKey;

    // Pushes the grab list over home, with the start's sound after a start (asked for, or
    // answered while home was covered); one grab list at most, whoever asks for it.
    void raiseGrabList(bool started);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void onClickLeftItem() override;
    void onClickFirstRightItem() override;

private:
    KRInterface* facade(std::unique_ptr<KRInterface>& slot);
    void buildFooter();
    void observeNotifications();
    void userHasLoggedIn();
    void handleRemoteNotification();
    void handleRedBubble();
    void appWillResignActive();
    void appDidBecomeActive();

    void startWorkAnswered(const KRError& error);
    // The start or the stop goes, replacing one still out.
    void sendStart();
    void sendStop();
    void stopWorkAnswered(const KRError& error);
    // The courier has tapped again since: the answer of the start, or of the stop, still out
    // is heard by nobody.
    void dropStart();
    void dropStop();
    // The courier record (0x33), as the service now has it.
    void askCourierInfo();
    void courierInfoAnswered(const QJsonObject& reply);
    // A message, or an error, on one of the order routes.
    void orderRouteReported(KRInterface* interface, const QJsonObject& push, const KRError& error);
    void showCertificationAlert();
    // A lock state pushed on the lock route: kept, and the broadcast list's cached head
    // redrawn with it.
    void accountLockChanged(const QJsonObject& push);

    void addRushButtonAnimation();
    void animationWillRemove();

    std::unique_ptr<KRInterface> startWorkInterface_;
    std::unique_ptr<KRInterface> stopWorkInterface_;
    std::unique_ptr<KRInterface> courierInfoInterface_;
    // KRLocalUserInfoUtils::ownChanges() when the record was last asked for.
    quint64 courierInfoAskedAt_ = 0;
    std::unique_ptr<KRInterface> mainParamInterface_;
    std::unique_ptr<KRInterface> redBubbleInterface_;
    KRRedBubble redBubble_;
    std::unique_ptr<KRInterface> monitorRushOrderInterface_;
    std::unique_ptr<KRInterface> monitorOrderCancelInterface_;
    std::unique_ptr<KRInterface> monitorOrderCloseInterface_;
    std::unique_ptr<KRInterface> monitorOrderAppointedInterface_;
    std::unique_ptr<KRInterface> monitorAccountLockedInterface_;
    std::unique_ptr<KRInterface> monitorPayForOrderInterface_;

    KRHomeTableView* homeTableView_ = nullptr;
    ui::View* footerView_ = nullptr;
    ui::Button* rushOrderBtn_ = nullptr;
    ui::ImageView* shadowImageView_ = nullptr;
    ui::Label* redBubbleLabel_ = nullptr;
    ui::GradientLayer* gradientLayer_ = nullptr;
    QPointer<KRRushPulseView> animationLayer_;
    QPointer<ui::View> thumbnailLayer_;
    ui::Image thumbnailImage_;
    QPointer<ui::AlertView> certificationAlert_;
    QPointer<ui::AlertView> clientAppAlert_;
    QMetaObject::Connection willResignActive_;
    QMetaObject::Connection didBecomeActive_;
    KROrderEvents orderEvents_{this, this};
    // The courier is at work while home is covered (a start answered, a stop refused): the grab
    // list rises when home shows again.
    enum class ListDue { No, Started, StillAtWork };
    ListDue grabListDue_ = ListDue::No;
};

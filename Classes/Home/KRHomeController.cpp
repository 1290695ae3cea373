#include "KRHomeController.h"

#include "Account/Certification/KRCompleteInfoController.h"
#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/KRWebViewController.h"
#include "Base/PlaySoundUtil.h"
#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Console/Console.h"
#include "Contact/Dispatch/KRDistributeController.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeTableView.h"
#include "Home/KRRushPulseView.h"
#include "Home/Messages/KRActivityMessageController.h"
#include "Home/OrderEvents/KRStoredPayloadRouter.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "Network/KRInterface.h"
#include "Network/KRServiceConstants.h"
#include "Notifications/NotificationCenter.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "Store/KRLocalMainParamUtils.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "Store/KRWorkCycle.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/GradientLayer.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace krhome {

constexpr qreal kFooterHeight = 120;
constexpr qreal kRushSize = 100;
constexpr qreal kThumbnailSize = 75;

const QString kGuidePath = QStringLiteral("res/b/guide/guide.html");
const QString kRedPacketPath =
    QStringLiteral("/web/courier/autoLogin?userKey=%1&userId=%2&redirect=%3");
const QString kRedPacketRedirect = QStringLiteral("/web/rpacket");

qint64 storedAuth() {
    return KRValue::integerValue(KRLocalUserInfoUtils::getUserAuth());
}

bool approvedAndUnlocked() {
    return !KRLocalUserInfoUtils::userLocked() && storedAuth() == 3;
}

// The reason a courier may not go on, for a courier who is not approved and unlocked.
QString refusal() {
    return KRLocalUserInfoUtils::userLocked() ? QStringLiteral("您的账户已经被冻结")
                                              : QStringLiteral("您的身份信息未审核，无法使用");
}

// A value as it goes into a query: every character outside the unreserved set escaped, so
// that a "&", "=", "/" or "?" in it cannot change the address it is part of.
QString queryValue(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace krhome

KRHomeController::KRHomeController() = default;

KRHomeController::~KRHomeController() {
    notes::NotificationCenter::defaultCenter().remove(this);
    // Nobody hears the answer of a start or a stop this screen sent: neither is out any longer.
    KRWorkCycle::setStartOut(false);
    KRWorkCycle::setStopOut(false);
}

KRInterface* KRHomeController::facade(std::unique_ptr<KRInterface>& slot) {
    return KRInterface::interfaceIn(slot, this);
}

// Views.

void KRHomeController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const QRectF bounds = view()->bounds();
    gradientLayer_ = new ui::GradientLayer(bounds);
    // The darker colour holds to the middle, then turns lighter towards the right.
    gradientLayer_->setColors({QColor(37, 82, 114), QColor(37, 82, 114), QColor(44, 97, 135)});
    gradientLayer_->setStartPoint(QPointF(0, 0.5));
    gradientLayer_->setEndPoint(QPointF(1, 0.5));
    gradientLayer_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    view()->insertSubview(gradientLayer_, 0);

    adaptNavBarWithBgTag(2, QString(), {});
    adaptCenterItemWithView(new ui::ImageView(ui::Image::named(QStringLiteral("home_logo"))));
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_personal")),
                                 ui::Image::named(QStringLiteral("home_personal")));
    adaptFirstRightItemWithTitle(QStringLiteral("派件"));

    homeTableView_ = new KRHomeTableView(QRectF(
        0, kNavBarHeight, bounds.width(), bounds.height() - kNavBarHeight - krhome::kFooterHeight));
    homeTableView_->setHomeTableViewDelegate(this);
    view()->addSubview(homeTableView_);

    shadowImageView_ = new ui::ImageView(ui::Image::named(QStringLiteral("home_shadow")));
    shadowImageView_->setFrame(QRectF(0, bounds.height() - 195, bounds.width(), 150));
    shadowImageView_->setUserInteractionEnabled(false);
    view()->addSubview(shadowImageView_);
    buildFooter();

    redBubbleLabel_ = KRRedBubble::dot();
    view()->addSubview(redBubbleLabel_);
}

void KRHomeController::buildFooter() {
    const QRectF bounds = view()->bounds();
    footerView_ = new ui::View(
        QRectF(0, bounds.height() - krhome::kFooterHeight, bounds.width(), krhome::kFooterHeight));
    rushOrderBtn_ = new ui::Button(
        QRectF((bounds.width() - krhome::kRushSize) / 2, 10, krhome::kRushSize, krhome::kRushSize));
    rushOrderBtn_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickRushOrder(); });
    footerView_->addSubview(rushOrderBtn_);
    view()->addSubview(footerView_);
}

// Appearance.

void KRHomeController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        showConnectStatus();
    } else {
        askCourierInfo();
        KRRedBubble::showStored(redBubbleLabel_);
    }
    homeTableView_->startLoadLocalInfo();
    animationWillRemove();
    // A screen appearing while the app is in the background gets its pulse on the return.
    if (app::Application::shared().state() != app::State::Background) {
        addRushButtonAnimation();
    }
}

void KRHomeController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    observeNotifications();
    // At work while the courier was elsewhere: the list rises now that home shows, unless the
    // courier is no longer at work (a way out since).
    if (grabListDue_ != ListDue::No && KRWorkCycle::atWork() &&
        KRLocalUserInfoUtils::userLoggedIn()) {
        raiseGrabList(grabListDue_ == ListDue::Started);
    }
    grabListDue_ = ListDue::No;
}

void KRHomeController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    animationWillRemove();
    homeTableView_->startSaveHomePageInfo();
}

void KRHomeController::observeNotifications() {
    // Again at every appearance, so that the screen holds one observation of each.
    notes::NotificationCenter& center = notes::NotificationCenter::defaultCenter();
    center.remove(this);
    center.observe(kUserLoggedInNotification, this,
                   [this](const notes::Notification&) { userHasLoggedIn(); });
    // The home screen is the one screen that stays under the login screen after a logout: its
    // questions to the courier gone go with the session, rather than stand over the login.
    center.observe(kUserLoggedOutNotification, this, [this](const notes::Notification&) {
        homeTableView_->forgetCourierFigures();
        // A start or a stop still out went with the session (KRWorkCycle::sessionEnded()): its
        // answer is heard by nobody, so the button is free again and no grab list is owed to
        // the next login.
        grabListDue_ = ListDue::No;
        rushOrderBtn_->setUserInteractionEnabled(true);
        for (ui::AlertView* alert : {certificationAlert_.data(), clientAppAlert_.data()}) {
            if (alert && alert->isVisible()) {
                alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
            }
        }
    });
    center.observe(kRemoteNotification, this,
                   [this](const notes::Notification&) { handleRemoteNotification(); });
    center.observe(kRedBubbleNotification, this,
                   [this](const notes::Notification&) { handleRedBubble(); });
    app::Application& application = app::Application::shared();
    disconnect(willResignActive_);
    disconnect(didBecomeActive_);
    willResignActive_ = connect(&application, &app::Application::willResignActive, this,
                                &KRHomeController::appWillResignActive);
    didBecomeActive_ = connect(&application, &app::Application::didBecomeActive, this,
                               &KRHomeController::appDidBecomeActive);
}

void KRHomeController::appWillResignActive() {
    animationWillRemove();
    homeTableView_->startSaveHomePageInfo();
}

void KRHomeController::appDidBecomeActive() {
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        showConnectStatus();
    }
    animationWillRemove();
    // The handler stays connected while another screen covers this one (the grab list all
    // day at work): the pulse is for a home on screen only, and its appearance restarts it.
    if (isAppeared()) {
        addRushButtonAnimation();
    }
}

// Login.

void KRHomeController::userHasLoggedIn() {
    showCenterItemView();
    // What this screen asked for while the service did not know the courier went at the
    // sign-in, just before this login was announced, or went a moment ago: its answer is on its
    // way here, and the service hears each question once.
    if (!homeTableView_->refreshOutOnThisSocket()) {
        homeTableView_->startRequestHomeMessageWithRefresh(true);
    }
    handleRemoteNotification();
    if (!KRInterface::callOutOnThisSocket(courierInfoInterface_, 0x33)) {
        askCourierInfo();
    }
    if (!KRInterface::callOutOnThisSocket(mainParamInterface_, 0x82)) {
        facade(mainParamInterface_)->interfaceWithType(0x82);
    }
    if (!KRInterface::callOutOnThisSocket(redBubbleInterface_, 0x61)) {
        handleRedBubble();
    }
    if (KRWorkCycle::homeBindsOrderRoutes()) {
        monitorOrderCancelActionWithSwitchOn(true);
        monitorOrderCloseActionWithSwitchOn(true);
        monitorOrderAppointedActionWihtSwitchOn(true);
    }
    // The courier went off work, or to work, and the service was not heard to take it: it is
    // told now that the courier's session reaches it, whichever screen the login came in under.
    // A stop or a start tapped while the service did not know the courier went just before this
    // login was announced: it is out on this socket, and not sent twice.
    if (KRWorkCycle::stopOwed()) {
        if (!(KRWorkCycle::stopOut() && facade(stopWorkInterface_)->callOutOnThisSocket(0x11))) {
            sendStop();
        }
    } else if (KRWorkCycle::startOwed()) {
        if (!(KRWorkCycle::startOut() && facade(startWorkInterface_)->callOutOnThisSocket(0x09))) {
            sendStart();
        }
    }
    if (!qobject_cast<KRHomeController*>(ViewControllerUtils::currentViewController())) {
        return;
    }
    if (krhome::approvedAndUnlocked() && KRWorkCycle::atWork()) {
        onClickRushOrder();
        return;
    }
    if (krhome::storedAuth() == 0) {
        showCertificationAlert();
    }
}

void KRHomeController::handleRemoteNotification() {
    KRStoredPayloadRouter::handleRemoteNotification(
        this, {[this] { handleRedBubble(); }, [this] { askCourierInfo(); }});
}

void KRHomeController::showCertificationAlert() {
    // Every login asks, and a trip to the background logs in again while the question may
    // still be out: one alert, kept for the screen's life, is asked again and never stacked,
    // so the button the courier taps is always the one that answers.
    if (!certificationAlert_) {
        certificationAlert_ =
            new ui::AlertView(QString(), QStringLiteral("通过快递员认证后可正常接单"), this,
                              QStringLiteral("取消"), {QStringLiteral("身份验证")}, this);
    }
    certificationAlert_->show();
}

void KRHomeController::alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int index) {
    if (alertView == certificationAlert_ && index == 1) {
        ViewControllerUtils::pushOn(this, new KRCompleteInfoController);
    }
}

// Red bubble.

void KRHomeController::handleRedBubble() {
    facade(redBubbleInterface_)->interfaceWithType(0x61, redBubble_.ask());
}

// Work.

void KRHomeController::onClickRushOrder() {
    if (hasInstallClientApp()) {
        // Nobody is told of its button, so nobody would delete one made per tap: the one
        // warning is kept and shown again.
        if (!clientAppAlert_) {
            clientAppAlert_ =
                new ui::AlertView(QStringLiteral("警告"), QStringLiteral("请先卸载Tolvena客户端"),
                                  nullptr, QStringLiteral("好的"), {}, this);
        }
        clientAppAlert_->show();
        return;
    }
    // One start at a time, whether tapped or resumed at a login: a second would replace the
    // first's call, and only its answer would be heard. The button takes no tap until the
    // answer, or its time-out. Set first: a request without a connection answers before it
    // returns.
    if (KRWorkCycle::startOut()) {
        return;
    }
    // Back to work after a "下班": the stop's answer, whenever it comes, takes nothing from it.
    dropStop();
    // The courier's choice, from now on and across launches, until the service answers it. A
    // courier the app already holds at work (work resumed at a login) stays so meanwhile.
    if (!KRWorkCycle::atWork()) {
        KRWorkCycle::oweStart();
    }
    sendStart();
}

void KRHomeController::sendStart() {
    // A start still out is replaced: sent again at a login, it went on a socket that has closed
    // since, and the service may have taken it there.
    if (KRWorkCycle::startOut()) {
        KRWorkCycle::startMayHaveGone();
    }
    // Set first: a request without a connection answers before it returns.
    KRWorkCycle::setStartOut(true);
    rushOrderBtn_->setUserInteractionEnabled(false);
    facade(startWorkInterface_)->interfaceWithType(0x09);
}

bool KRHomeController::hasInstallClientApp() {
    return app::Application::shared().canOpenURL(QUrl(QStringLiteral("vorlisha://")));
}

void KRHomeController::monitorRushOrderActionWithSwitchOn(bool on) {
    KROrderEvents::switchRoute(facade(monitorRushOrderInterface_), 0x35, on);
}

void KRHomeController::monitorOrderCancelActionWithSwitchOn(bool on) {
    KROrderEvents::switchRoute(facade(monitorOrderCancelInterface_), 0x58, on);
}

void KRHomeController::monitorOrderCloseActionWithSwitchOn(bool on) {
    KROrderEvents::switchRoute(facade(monitorOrderCloseInterface_), 0x87, on);
}

void KRHomeController::monitorOrderAppointedActionWihtSwitchOn(bool on) {
    KROrderEvents::switchRoute(facade(monitorOrderAppointedInterface_), 0x86, on);
}

void KRHomeController::monitorAccountLockedActionWithSwitchOn(bool on) {
    monitorAccountLockedInterface()->interfaceWithType(0x64, {{"on", on ? 1 : 0}});
}

KRInterface* KRHomeController::monitorAccountLockedInterface() {
    return facade(monitorAccountLockedInterface_);
}

KRInterface* KRHomeController::monitorPayForOrderInterface() {
    return facade(monitorPayForOrderInterface_);
}

void KRHomeController::startWorkAnswered(const KRError& error) {
    KRWorkCycle::setStartOut(false);
    rushOrderBtn_->setUserInteractionEnabled(true);
    if (error) {
        MessageHUD::showError(error.domain());
        if (error.neverSent()) {
            // The service cannot have taken it, and the courier is told it failed: nothing is
            // owed, and nothing starts work until they tap again.
            KRWorkCycle::startNeverSent();
        } else if (error.refusedByService()) {
            // Off work, as the service holds the courier.
            KRWorkCycle::setAtWork(false);
        } else {
            // No answer, or none the app can read: the service may have taken it, and it goes
            // again at the courier's next login.
            KRWorkCycle::startMayHaveGone();
        }
        return;
    }
    KRWorkCycle::setAtWork(true);
    // Home never leaves, but the courier may have gone on while the start was out (to "我的",
    // to "派件", to an order's pick-up): the grab list rises over home only, once it shows
    // again.
    grabListDue_ = ListDue::Started;
    if (ViewControllerUtils::isOnTop(this)) {
        raiseGrabList(true);
    }
}

void KRHomeController::raiseGrabList(bool started) {
    // Cleared first: the push ends a slide back to home, and home's appearance would raise the
    // list it was owed on top of this one.
    started = std::exchange(grabListDue_, ListDue::No) == ListDue::Started || started;
    ui::NavigationController* stack = navigationController();
    if (!stack) {
        return;
    }
    for (ui::ViewController* screen : stack->viewControllers()) {
        if (qobject_cast<KROrderListController*>(screen) && !screen->hasLeft()) {
            return;
        }
    }
    auto* list = new KROrderListController;
    list->setDelegate(this);
    stack->pushViewController(list, false);
    if (started) {
        PlaySoundUtil::sharePlaySoundUtil()->playingSoundEffectWith(QStringLiteral("start.wav"));
    }
}

void KRHomeController::KROLD_didStopRushOrder() {
    // The courier's tap decides: a start still out raises nothing once it is answered.
    dropStart();
    grabListDue_ = ListDue::No;
    // Off work from now on, for every screen and every launch, until the service refuses it:
    // no new order reaches the courier meanwhile.
    KRWorkCycle::oweStop();
    sendStop();
    PlaySoundUtil::sharePlaySoundUtil()->playingSoundEffectWith(QStringLiteral("stop.wav"));
}

void KRHomeController::sendStop() {
    // Set first: a request without a connection answers before it returns. A stop still out
    // is replaced, and its answer, or its time-out, is heard by nobody: sent again at a login,
    // it went on a socket that has closed since.
    KRWorkCycle::setStopOut(true);
    facade(stopWorkInterface_)->interfaceWithType(0x11);
}

void KRHomeController::stopWorkAnswered(const KRError& error) {
    KRWorkCycle::setStopOut(false);
    if (!error) {
        KRWorkCycle::setAtWork(false);
        return;
    }
    MessageHUD::showError(error.domain());
    if (!error.refusedByService()) {
        return;  // still owed: it goes again at the courier's next login
    }
    // The service keeps the courier at work, and so does the app: the new-order route is bound
    // again and the grab list comes back.
    KRWorkCycle::setAtWork(true);
    grabListDue_ = ListDue::StillAtWork;
    if (ViewControllerUtils::isOnTop(this)) {
        raiseGrabList(false);
    }
}

void KRHomeController::dropStart() {
    if (!KRWorkCycle::startOut()) {
        return;
    }
    startWorkInterface_.reset();
    KRWorkCycle::setStartOut(false);
    rushOrderBtn_->setUserInteractionEnabled(true);
}

void KRHomeController::dropStop() {
    if (KRWorkCycle::stopOut()) {
        stopWorkInterface_.reset();
        KRWorkCycle::setStopOut(false);
    }
}

bool KRHomeController::isCourierApproved() {
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        return false;
    }
    if (krhome::approvedAndUnlocked()) {
        return true;
    }
    MessageHUD::showError(QStringLiteral("您的账户已经被冻结"));
    return false;
}

// Replies.

void KRHomeController::interface(KRInterface* interface, const KRResult& result,
                                 const KRError& error) {
    if (interface == startWorkInterface_.get()) {
        startWorkAnswered(error);
    } else if (interface == stopWorkInterface_.get()) {
        stopWorkAnswered(error);
    } else if (interface == courierInfoInterface_.get() || interface == mainParamInterface_.get() ||
               interface == redBubbleInterface_.get()) {
        if (error) {
            MessageHUD::showError(error.domain());
            return;
        }
        if (interface == courierInfoInterface_.get()) {
            courierInfoAnswered(result.value_or(QJsonObject()));
        } else if (interface == mainParamInterface_.get()) {
            KRLocalMainParamUtils::setMainParam(result.value_or(QJsonObject()));
        } else {
            redBubble_.answered(redBubbleLabel_, result);
        }
    } else {
        orderRouteReported(interface, result.value_or(QJsonObject()), error);
    }
}

void KRHomeController::orderRouteReported(KRInterface* interface, const QJsonObject& push,
                                          const KRError& error) {
    if (interface == monitorOrderAppointedInterface_.get()) {
        if (error) {
            console::log(QStringLiteral("appointed-order route failed: %1 (%2)")
                             .arg(error.domain())
                             .arg(error.code()));
            return;
        }
        orderEvents_.appointed(push);
        return;
    }
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    if (interface == monitorRushOrderInterface_.get()) {
        KROrderEvents::postNewOrders(push);
    } else if (interface == monitorOrderCancelInterface_.get()) {
        cancelOrderNotify(push);
    } else if (interface == monitorOrderCloseInterface_.get()) {
        orderEvents_.closed(push);
    } else if (interface == monitorAccountLockedInterface_.get()) {
        accountLockChanged(push);
    }
}

void KRHomeController::accountLockChanged(const QJsonObject& push) {
    if (!push.contains(QLatin1String("commit"))) {
        return;
    }
    KRLocalUserInfoUtils::updateUserLock(
        KRValue::integerValue(push.value(QLatin1String("commit"))));
    if (homeTableView_) {
        homeTableView_->startLoadLocalInfo();
    }
}

// Pop-up taps; "确认" on the cancelled order only closes it here.

void KRHomeController::KRNV_onClickLookOrderDetailInfo(KRNoticeView* view) {
    if (ui::ViewController* detail = orderEvents_.noticeDetail(view)) {
        ViewControllerUtils::pushOn(this, detail);
    }
}

void KRHomeController::cancelOrderViewDidClickSeeDetailBtn(KRCancelOrderView*, ui::Button*) {
    ViewControllerUtils::pushOn(this, orderEvents_.cancelDetail());
}

void KRHomeController::cancelOrderViewDidClickConfirmBtn(KRCancelOrderView*, ui::Button*) {}

void KRHomeController::cancelOrderNotify(const QJsonObject& push) {
    orderEvents_.cancelled(push);
}

void KRHomeController::askCourierInfo() {
    courierInfoAskedAt_ = KRLocalUserInfoUtils::ownChanges();
    facade(courierInfoInterface_)->interfaceWithType(0x33);
}

void KRHomeController::courierInfoAnswered(const QJsonObject& reply) {
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        return;
    }
    KRLocalUserInfoUtils::updateFromCourierInfo(reply, courierInfoAskedAt_);
    homeTableView_->startRequestHomeMessageWithRefresh(true);
}

// Navigation.

void KRHomeController::onClickLeftItem() {
    ViewControllerUtils::pushOn(this, new KRMyCenterController);
}

void KRHomeController::onClickFirstRightItem() {
    if (krhome::approvedAndUnlocked()) {
        ViewControllerUtils::pushOn(this, new KRDistributeController);
        return;
    }
    MessageHUD::showError(krhome::refusal());
}

void KRHomeController::KRHTVD_onClickShowMoreControllerWithTag(int tag) {
    switch (tag) {
        case 1: {
            auto* guide = new KRWebViewController;
            guide->setNavTitle(QStringLiteral("新手指南"));
            guide->setURLString(KRResourceServerBase() + krhome::kGuidePath);
            ViewControllerUtils::pushOn(this, guide);
            break;
        }
        case 2:
            ViewControllerUtils::pushOn(this, new KRActivityMessageController);
            break;
        case 3: {
            auto* orders = new KRFinishedListController;
            orders->setIsOnlyMyOrder(true);
            ViewControllerUtils::pushOn(this, orders);
            break;
        }
        default:
            break;
    }
}

void KRHomeController::KRHTVD_onClickImproveInfomation() {
    ViewControllerUtils::pushOn(this, new KRCompleteInfoController);
}

QString KRHomeController::redPacketPageAddress() {
    const QString userId = KRValue::textValue(KRLocalUserInfoUtils::getUserId());
    return KRApiServerAddress(krhome::kRedPacketPath.arg(
        krhome::queryValue(KRLocalUserInfoUtils::getLocalUserKey()), krhome::queryValue(userId),
        krhome::queryValue(krhome::kRedPacketRedirect)));
}

void KRHomeController::KRHTVD_onClickGoRedPacketWebView() {
    auto* page = new KRWebViewController;
    page->setNavTitle(QString());
    page->setURLString(redPacketPageAddress());
    ViewControllerUtils::pushOn(this, page);
}

// The rush button's pulse.

void KRHomeController::addRushButtonAnimation() {
    for (ui::View* sub : rushOrderBtn_->subviews()) {
        sub->removeFromSuperview();
        sub->deleteLater();
    }
    const QRectF box = rushOrderBtn_->bounds();
    auto* pulse = new KRRushPulseView(box);
    rushOrderBtn_->addSubview(pulse);
    animationLayer_ = pulse;
    auto* thumbnail = new ui::ImageView(thumbnailImage());
    thumbnail->setFrame(QRectF(box.center().x() - krhome::kThumbnailSize / 2,
                               box.center().y() - krhome::kThumbnailSize / 2,
                               krhome::kThumbnailSize, krhome::kThumbnailSize));
    thumbnail->setCornerRadius(37);
    thumbnail->setBorder(1.5, Qt::transparent);
    thumbnail->setClipsToBounds(true);
    thumbnail->setUserInteractionEnabled(false);
    // On the rings, as the last layer over them: a picture laid beside the pulse, over it, would
    // have Qt paint everything under the pulse again for each of its frames.
    pulse->addSubview(thumbnail);
    // The picture's round is opaque but for its shaded edge, the last point of it.
    pulse->setCoveredRadius(krhome::kThumbnailSize / 2 - 1);
    thumbnailLayer_ = thumbnail;
}

const ui::Image& KRHomeController::thumbnailImage() {
    if (thumbnailImage_.isNull()) {
        thumbnailImage_ = ui::Image::named(QStringLiteral("order_rushorder"));
    }
    return thumbnailImage_;
}

void KRHomeController::animationWillRemove() {
    // The picture stays on the button until the next start clears it.
    if (thumbnailLayer_) {
        rushOrderBtn_->addSubview(thumbnailLayer_);
    }
    if (animationLayer_) {
        animationLayer_->removeFromSuperview();
        animationLayer_->deleteLater();
    }
    animationLayer_ = nullptr;
    thumbnailLayer_ = nullptr;
}

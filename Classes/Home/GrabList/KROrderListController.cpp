#include "KROrderListController.h"

#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/CustomStringUtils.h"
#include "Base/KRDayWatch.h"
#include "Base/KRLastingCall.h"
#include "Base/KRWebViewController.h"
#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Contact/Dispatch/KRDistributeController.h"
#include "Fonts/Fonts.h"
#include "Home/KRRedBubble.h"
#include "Home/OrderEvents/KRStoredPayloadRouter.h"
#include "Home/OrderViews/KROrdersTableViewCell.h"
#include "Home/OrderViews/KRRushSuccessView.h"
#include "Model/KRModelMapper.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "Network/KRInterface.h"
#include "Notifications/NotificationCenter.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "Store/KRLocalMainParamUtils.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/SegmentedControl.h"
#include "UI/Gestures/ScreenEdgePanGestureRecognizer.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Text/CyclingLabel.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"
#include "UI/Views/ShownTimer.h"

#include <QSet>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace krorderlist {

const QColor kGround(238, 238, 238);
const QString kGrabKind = QStringLiteral("grab");

// Keeps the first of each order id, in list order; a record without an id is no copy of
// another. In place: the records are large, and the list holds hundreds of them.
void memberOnlyArrayByOrderId(QList<KROrderDetail>& list) {
    QSet<QString> seen;
    seen.reserve(list.size());
    qsizetype kept = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& id = list.at(i).orderId;
        if (!id.isEmpty()) {
            if (seen.contains(id)) {
                continue;
            }
            seen.insert(id);
        }
        if (kept != i) {
            list[kept] = std::move(list[i]);
        }
        ++kept;
    }
    list.resize(kept);
}

// The largest tip first, then the latest "sTime" as text (character by character, so "9"
// comes before "10"); records alike in both keys keep their order. The places are sorted
// and each record moved once: moving the large records through the sort itself costs more
// than the comparisons.
void sortArrayByOrderId(QList<KROrderDetail>& list) {
    std::vector<qsizetype> places(size_t(list.size()));
    std::iota(places.begin(), places.end(), 0);
    std::stable_sort(places.begin(), places.end(), [&list](qsizetype a, qsizetype b) {
        const KROrderDetail& one = list.at(a);
        const KROrderDetail& other = list.at(b);
        if (one.tip != other.tip) {
            return one.tip > other.tip;
        }
        return one.sTime > other.sTime;
    });
    QList<KROrderDetail> sorted;
    sorted.reserve(list.size());
    for (const qsizetype place : places) {
        sorted.append(std::move(list[place]));
    }
    list = std::move(sorted);
}

}  // namespace krorderlist

KROrderListController::KROrderListController() = default;

KROrderListController::~KROrderListController() {
    notes::NotificationCenter::defaultCenter().remove(this);
}

KRInterface* KROrderListController::facade(std::unique_ptr<KRInterface>& slot) {
    return KRInterface::interfaceIn(slot, this);
}

// Views.

void KROrderListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(krorderlist::kGround);
    adaptNavBarWithBgTag(2, QString(), {QStringLiteral("待抢订单"), QStringLiteral("我的订单")});
    updateSegmentControlWithIndex(0);
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_personal")),
                                 ui::Image::named(QStringLiteral("home_personal")));
    adaptFirstRightItemWithTitle(QStringLiteral("派件"));

    buildTicker();
    buildTable();
    // A row's 今天, 明天 and 后天 are as of the day it was filled: a new day names them anew.
    connect(new KRDayWatch(view()), &KRDayWatch::turned, this, &KROrderListController::reloadList);

    afterWorkButton_ = new ui::Button(QRectF(10, ui::Screen::height() - 84, 72, 72));
    afterWorkButton_->setTitle(QStringLiteral("下班"));
    afterWorkButton_->setTitleColor(Qt::white);
    afterWorkButton_->setTitleFont(fonts::systemFont(18));
    afterWorkButton_->setBackgroundColor(QColor(8, 36, 56, 153));
    afterWorkButton_->setCornerRadius(36);
    afterWorkButton_->setClipsToBounds(true);
    afterWorkButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                [this] { afterWorkButtonDidClick(); });
    view()->addSubview(afterWorkButton_);

    redBubbleLabel_ = KRRedBubble::dot();
    view()->addSubview(redBubbleLabel_);
    if (ui::ScreenEdgePanGestureRecognizer* edge = edgeSwipeGesture()) {
        edge->setEnabled(false);
    }
}

void KROrderListController::buildTicker() {
    const qreal width = ui::Screen::width();
    newsBroadcastView_ = new ui::View(QRectF(0, kNavBarHeight, width, kTickerHeight));
    newsBroadcastView_->setBackgroundColor(QColor(255, 240, 227));
    newsBroadcastView_->setClipsToBounds(true);

    cyclingLabel_ = new ui::CyclingLabel(QRectF(38, 0, width - 48, kTickerHeight));
    cyclingLabel_->setFont(fonts::boldSystemFont(12));
    cyclingLabel_->setTextColor(QColor(102, 102, 102));
    cyclingLabel_->setTransitionDuration(kCrossFadeSeconds);
    cyclingLabel_->setClipsToBounds(true);
    cyclingLabel_->setUserInteractionEnabled(false);
    newsBroadcastView_->addSubview(cyclingLabel_);

    auto* open = new ui::Button(QRectF(0, 0, width, kTickerHeight));
    open->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithActionList(); });
    newsBroadcastView_->addSubview(open);

    // Only a picture: a tap on it opens nothing.
    auto* horn = new ui::Button(QRectF(0, 0, 30, 30));
    horn->setImage(ui::Image::named(QStringLiteral("home_horn")));
    newsBroadcastView_->addSubview(horn);
    view()->addSubview(newsBroadcastView_);
}

void KROrderListController::buildTable() {
    tableView_ = new ui::TableView;
    tableView_->setBackgroundColor(krorderlist::kGround);
    tableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    tableView_->setRowHeight(KROrdersTableViewCell::kRowHeight);
    tableView_->setAllowsSelection(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
    placeTable();
    TableViewDefaultPage::addDefaultPageWithImageName(tableView_, QStringLiteral("order_default"),
                                                      QStringLiteral("订单已被抢光了"));
    refresh_ = new ui::RefreshControl(tableView_);
    QPointer<KROrderListController> self(this);
    refresh_->addAction(ui::ControlEvent::ValueChanged, this, [self] {
        if (self) {
            self->waitForRushRequest();
        }
    });
    reloadList();
}

void KROrderListController::placeTable() {
    const qreal top = newsBroadcastView_->frame().bottom();
    tableView_->setFrame(
        QRectF(0, top, ui::Screen::width(),
               ui::Screen::height() - kNavBarHeight - newsBroadcastView_->frame().height()));
}

void KROrderListController::reloadList() {
    tableView_->reloadData();
    if (ui::View* page = TableViewDefaultPage::defaultPageView(tableView_)) {
        page->setHidden(!unOrderList_.isEmpty());
    }
}

bool KROrderListController::showsEmptyPage() const {
    ui::View* page = TableViewDefaultPage::defaultPageView(tableView_);
    return page && !page->hidden();
}

// Appearance.

void KROrderListController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    afterWorkButton_->setFrame(QRectF(10, ui::Screen::height() - 84, 72, 72));
    // From the start of the slide into view, not from its end: a login that lands while the
    // screen slides back asks for what it shows, and an order pushed meanwhile is listed.
    // While covered it hears neither: its next appearance asks the service for its orders.
    notes::NotificationCenter& center = notes::NotificationCenter::defaultCenter();
    center.remove(this, kUserLoggedInNotification);
    center.remove(this, kRushOrderNotification);
    center.observe(kUserLoggedInNotification, this,
                   [this](const notes::Notification&) { userHasLoggedIn(); });
    center.observe(kRushOrderNotification, this, [this](const notes::Notification& note) {
        handleNewOrderList(note.object.value<QList<KROrderDetail>>());
    });
    if (KRLocalUserInfoUtils::userLoggedIn()) {
        KRRedBubble::showStored(redBubbleLabel_);
        userHasLoggedIn();
    } else {
        showConnectStatus();
    }
}

void KROrderListController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (ui::ScreenEdgePanGestureRecognizer* edge = edgeSwipeGesture()) {
        if (edge->delegate() != this) {
            edgeSwipeDelegate_.reset(edge->delegate());
        }
        // The stack turns the swipe on again once it has shown this screen; as its delegate,
        // this screen still refuses every start.
        edge->setEnabled(false);
        edge->setDelegate(this);
    }
    // Each observation afresh, so that none is held twice.
    notes::NotificationCenter& center = notes::NotificationCenter::defaultCenter();
    for (const QString& name : {kRemoteNotification, kRedBubbleNotification}) {
        center.remove(this, name);
    }
    center.observe(kRemoteNotification, this,
                   [this](const notes::Notification&) { handleRemoteNotification(); });
    center.observe(kRedBubbleNotification, this,
                   [this](const notes::Notification&) { handleRedBubble(); });
    app::Application& application = app::Application::shared();
    disconnect(willResignActive_);
    disconnect(didBecomeActive_);
    willResignActive_ = connect(&application, &app::Application::willResignActive, this,
                                &KROrderListController::appWillResignActive);
    didBecomeActive_ = connect(&application, &app::Application::didBecomeActive, this,
                               &KROrderListController::appDidBecomeActive);
}

void KROrderListController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // The screen that comes over this one goes back by the swipe as any other does.
    if (ui::ScreenEdgePanGestureRecognizer* edge = edgeSwipeGesture()) {
        edge->setEnabled(true);
        if (edge->delegate() == this) {
            edge->setDelegate(edgeSwipeDelegate_.get());
        }
        edgeSwipeDelegate_.reset();
    }
    invalidateActivityNewsTimer();
}

void KROrderListController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // Parked payloads and the unread count still concern this screen while it is covered.
    notes::NotificationCenter& center = notes::NotificationCenter::defaultCenter();
    center.remove(this, kRushOrderNotification);
    center.remove(this, kUserLoggedInNotification);
    disconnect(willResignActive_);
    disconnect(didBecomeActive_);
}

bool KROrderListController::gestureRecognizerShouldBegin(ui::GestureRecognizer* recognizer) {
    return recognizer != edgeSwipeGesture();
}

void KROrderListController::appWillResignActive() {
    invalidateActivityNewsTimer();
}

void KROrderListController::appDidBecomeActive() {
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        showConnectStatus();
    }
    invalidateActivityNewsTimer();
    if (!activityNewsArray_.isEmpty()) {
        createActivityNewsTimer();
    }
}

// Login and the parked payload.

void KROrderListController::userHasLoggedIn() {
    // What this screen asked for while the service did not know the courier went at the
    // sign-in, just before this login was announced, or went a moment ago: its answer is on its
    // way here, and the service hears each question once.
    if (!KRInterface::callOutOnThisSocket(mainParamInterface_, 0x82)) {
        startRequestMainParam();
    }
    handleRemoteNotification();
    showCenterItemView();
    if (!KRInterface::callOutOnThisSocket(waitOrderInterface_, 0x41)) {
        waitForRushRequest();
    }
    if (!KRInterface::callOutOnThisSocket(activityInterface_, 0x59)) {
        activityListRequest();
    }
}

void KROrderListController::handleRemoteNotification() {
    KRStoredPayloadRouter::handleRemoteNotification(
        this, {[this] { handleRedBubble(); }, [this] { startRequestCourierInfo(); }});
}

void KROrderListController::handleRedBubble() {
    startRequestRedBubble();
}

void KROrderListController::startRequestMainParam() {
    facade(mainParamInterface_)->interfaceWithType(0x82);
}

void KROrderListController::startRequestRedBubble() {
    facade(redBubbleInterface_)->interfaceWithType(0x61, redBubble_.ask());
}

void KROrderListController::startRequestCourierInfo() {
    courierInfoAskedAt_ = KRLocalUserInfoUtils::ownChanges();
    facade(courierInfoInterface_)->interfaceWithType(0x33);
}

// The list.

void KROrderListController::waitForRushRequest() {
    offered_.pageToAsk(true);
    // What is pushed from now on may be missing from the answer, built before it.
    ordersAsked_ = true;
    pushedWhileAsked_.clear();
    facade(waitOrderInterface_)->interfaceWithType(0x41);
}

void KROrderListController::activityListRequest() {
    facade(activityInterface_)->interfaceWithType(0x59);
}

void KROrderListController::refreshCanRushOrderList(const QJsonValue& orList) {
    for (const QJsonObject& order : offered_.pageCame(orList)) {
        unOrderList_.append(KROrderDetail::orderDetailWithDict(order));
    }
    reloadList();
}

void KROrderListController::handleNewOrderList(const QList<KROrderDetail>& pushed) {
    if (ordersAsked_) {
        pushedWhileAsked_.append(pushed);
    }
    unOrderList_.append(pushed);
    krorderlist::memberOnlyArrayByOrderId(unOrderList_);
    krorderlist::sortArrayByOrderId(unOrderList_);
    reloadList();
}

int KROrderListController::numberOfRowsInSection(ui::TableView*, int) {
    return int(unOrderList_.size());
}

ui::TableViewCell* KROrderListController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                const ui::IndexPath& path) {
    auto* cell = static_cast<KROrdersTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new KROrdersTableViewCell(ui::TableViewCellStyle::Default, kCellIdentifier);
    }
    if (path.row >= 0 && path.row < unOrderList_.size()) {
        cell->setOrderDetail(unOrderList_.at(path.row));
    }
    cell->orderButton()->setUserInteractionEnabled(!grabOut_);
    cell->setDelegate(this);
    return cell;
}

qreal KROrderListController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
    return KROrdersTableViewCell::kRowHeight;
}

// Grabbing.

void KROrderListController::KROC_ordersCell(KROrdersTableViewCell* cell,
                                            const KROrderDetail& orderDetail) {
    // One grab at a time: the rows' "接单" take no tap while one is out.
    if (grabOut_) {
        return;
    }
    // Taken before the row goes: the record is the tapped row's, which the table may hand to
    // another order once the row is deleted.
    const QString orderId = orderDetail.orderId;
    for (const ui::IndexPath& path : tableView_->indexPathsForVisibleRows()) {
        if (tableView_->cellForRowAtIndexPath(path) == cell && path.row < unOrderList_.size()) {
            // Granted, the order is the courier's; refused, it is still offered only if a list
            // asked for from now on says so.
            offered_.rowDeleted({{QStringLiteral("orderId"), orderId}}, true);
            pushedWhileAsked_.removeIf(
                [&orderId](const KROrderDetail& order) { return order.orderId == orderId; });
            unOrderList_.removeAt(path.row);
            tableView_->deleteRowsAtIndexPaths({path}, ui::RowAnimation::Fade);
            if (ui::View* page = TableViewDefaultPage::defaultPageView(tableView_)) {
                page->setHidden(!unOrderList_.isEmpty());
            }
            break;
        }
    }
    rushOrderRequest(orderId);
}

void KROrderListController::rushOrderRequest(const QString& orderId) {
    QJsonObject param;
    if (!CustomStringUtils::isBlankString(orderId)) {
        param.insert(QStringLiteral("orderId"), orderId);
    }
    // A grab the service grants is the courier's order whatever became of the list meanwhile
    // ("下班", say): its outcome is told wherever the courier is. Held until then: a second
    // grab would replace the first's call, and a granted first would never be told. Set first:
    // a request without a connection answers before it returns.
    setGrabOut(true);
    QPointer<KROrderListController> self(this);
    KRLastingCall* call =
        KRLastingCall::start(this, {.kind = krorderlist::kGrabKind, .type = 0x10, .param = param},
                             [self](const KRResult& result, const KRError& error) {
                                 Q_UNUSED(result);
                                 if (self) {
                                     self->rushOrderInterface_ = nullptr;
                                     self->setGrabOut(false);
                                 }
                                 rushOrderAnswered(error);
                             });
    if (grabOut_) {
        rushOrderInterface_ = call;
    }
}

void KROrderListController::setGrabOut(bool out) {
    grabOut_ = out;
    for (const ui::IndexPath& path : tableView_->indexPathsForVisibleRows()) {
        if (auto* cell =
                qobject_cast<KROrdersTableViewCell*>(tableView_->cellForRowAtIndexPath(path))) {
            cell->orderButton()->setUserInteractionEnabled(!out);
        }
    }
}

void KROrderListController::rushOrderAnswered(const KRError& error) {
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    (new KRRushSuccessView(QStringLiteral("抢单成功")))->show();
}

// Replies.

void KROrderListController::interface(KRInterface* interface, const KRResult& result,
                                      const KRError& error) {
    refresh_->endRefreshing();
    if (interface == waitOrderInterface_.get()) {
        waitOrderAnswered(result, error);
        return;
    }
    const bool known =
        interface == activityInterface_.get() || interface == redBubbleInterface_.get() ||
        interface == courierInfoInterface_.get() || interface == mainParamInterface_.get();
    if (!known) {
        return;
    }
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    const QJsonObject reply = result.value_or(QJsonObject());
    if (interface == activityInterface_.get()) {
        activityAnswered(reply);
    } else if (interface == redBubbleInterface_.get()) {
        redBubble_.answered(redBubbleLabel_, result);
    } else if (interface == courierInfoInterface_.get()) {
        courierInfoAnswered(reply);
    } else {
        KRLocalMainParamUtils::setMainParam(reply);
    }
}

void KROrderListController::waitOrderAnswered(const KRResult& result, const KRError& error) {
    ordersAsked_ = false;
    const QList<KROrderDetail> pushed = std::exchange(pushedWhileAsked_, {});
    unOrderList_.clear();
    if (error) {
        offered_.pageFailed();
        MessageHUD::showError(error.domain());
        reloadList();
    } else {
        // Kept as the service lists them: neither sorted nor told apart by id.
        refreshCanRushOrderList(result.value_or(QJsonObject()).value(QStringLiteral("orList")));
    }
    // Pushed after the service built the answer: listed as when pushed after it.
    if (!pushed.isEmpty()) {
        handleNewOrderList(pushed);
    }
}

void KROrderListController::courierInfoAnswered(const QJsonObject& result) {
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        return;
    }
    KRLocalUserInfoUtils::updateFromCourierInfo(result, courierInfoAskedAt_);
}

// The activity ticker.

void KROrderListController::activityAnswered(const QJsonObject& result) {
    // The activities as the service lists them now: each appearance asks again, and a list
    // kept from every answer would grow by a copy each time, its tap opening the page an
    // activity had at the first one.
    activityList_.clear();
    QStringList texts;
    for (const QJsonObject& entry :
         KRValue::dictionariesOf(result.value(QStringLiteral("acList")))) {
        const KRActivity activity = KRModelMapper::modelWithDict<KRActivity>(entry);
        activityList_.append(activity);
        texts.append(activity.activityDescribe);
    }
    activityNewsArray_ = texts;
    if (!activityNewsArray_.isEmpty()) {
        invalidateActivityNewsTimer();
        createActivityNewsTimer();
    } else {
        QRectF bar = newsBroadcastView_->frame();
        bar.setHeight(0);
        newsBroadcastView_->setFrame(bar);
    }
    placeTable();
}

ui::ShownTimer* KROrderListController::newsTimer() {
    if (!loopActivityNewsTimer_) {
        // A reply that comes while another screen covers this one starts a ticker that waits
        // for the screen to show.
        loopActivityNewsTimer_ = new ui::ShownTimer(view());
        connect(loopActivityNewsTimer_, &ui::ShownTimer::timeout, this,
                &KROrderListController::changeActivityNews);
    }
    return loopActivityNewsTimer_;
}

bool KROrderListController::tickerRunning() const {
    return loopActivityNewsTimer_ && loopActivityNewsTimer_->isActive();
}

void KROrderListController::createActivityNewsTimer() {
    currentIndex_ = 0;
    newsTimer()->start(kTickerMs);
    cyclingLabel_->setTransitionEffect(ui::CyclingLabel::TransitionEffect::None);
    cyclingLabel_->setText(activityNewsArray_.value(0));
    cyclingLabel_->setTransitionEffect(ui::CyclingLabel::TransitionEffect::CrossFade);
    QRectF bar = newsBroadcastView_->frame();
    bar.setHeight(kTickerHeight);
    newsBroadcastView_->setFrame(bar);
}

void KROrderListController::invalidateActivityNewsTimer() {
    if (loopActivityNewsTimer_) {
        loopActivityNewsTimer_->stop();
    }
}

void KROrderListController::changeActivityNews() {
    if (activityNewsArray_.isEmpty()) {
        return;
    }
    currentIndex_ = (currentIndex_ + 1) % activityNewsArray_.size();
    cyclingLabel_->setText(activityNewsArray_.at(currentIndex_));
}

void KROrderListController::onClickWithActionList() {
    const QString shown = cyclingLabel_->text();
    if (shown.isEmpty()) {
        return;
    }
    // The first activity of that text in the latest answer.
    const auto match = std::find_if(
        activityList_.cbegin(), activityList_.cend(),
        [&shown](const KRActivity& activity) { return activity.activityDescribe == shown; });
    if (match == activityList_.cend() || !KRWebViewController::opensAddress(match->activityUrl)) {
        return;
    }
    auto* page = new KRWebViewController;
    page->setNavTitle(shown);
    page->setURLString(match->activityUrl);
    ViewControllerUtils::pushOn(this, page);
}

// Navigation.

void KROrderListController::onClickLeftItem() {
    ViewControllerUtils::pushOn(this, new KRMyCenterController);
}

void KROrderListController::onClickFirstRightItem() {
    // No account gate here, unlike home's item of the same name.
    ViewControllerUtils::pushOn(this, new KRDistributeController);
}

QList<ui::ViewController*> KROrderListController::appearanceChildren() const {
    return myOrderVC_ ? QList<ui::ViewController*>{myOrderVC_.data()}
                      : QList<ui::ViewController*>{};
}

void KROrderListController::onClickSegment(ui::SegmentedControl* segmented) {
    if (segmented->selectedSegmentIndex() != 0) {
        invalidateActivityNewsTimer();
        if (!myOrderVC_) {
            myOrderVC_ = new KRFinishedListController;
            addChildViewController(myOrderVC_);
            ui::View* orders = myOrderVC_->view();
            orders->setFrame(QRectF(0, kNavBarHeight, ui::Screen::width(),
                                    ui::Screen::height() - kNavBarHeight));
            orders->setHidden(true);
            view()->addSubview(orders);
            if (isAppeared()) {
                myOrderVC_->appearInShownParent();
            }
        }
        myOrderVC_->view()->setHidden(false);
        tableView_->setHidden(true);
        myOrderVC_->requestOrderData(true);
        return;
    }
    tableView_->setHidden(false);
    if (myOrderVC_) {
        myOrderVC_->view()->setHidden(true);
    }
    reloadList();
    waitForRushRequest();
    activityListRequest();
}

void KROrderListController::afterWorkButtonDidClick() {
    if (KROrderListDelegate* owner = delegate_.get()) {
        owner->KROLD_didStopRushOrder();
    }
    if (ui::NavigationController* stack = navigationController()) {
        stack->popViewController(false);
    }
}

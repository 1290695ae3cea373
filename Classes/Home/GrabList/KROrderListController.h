#pragma once

#include "Base/BaseViewController.h"
#include "Base/KRLastingCall.h"
#include "Base/Views/KRPagedList.h"
#include "Core/WeakDelegate.h"
#include "Home/GrabList/KRActivity.h"
#include "Home/GrabList/KROrderListDelegate.h"
#include "Home/KRRedBubble.h"
#include "Home/OrderViews/KROrdersCellDelegate.h"
#include "Model/KROrderDetail.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Gestures/GestureRecognizer.h"
#include "UI/Lists/TableView.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "Order/MyOrders/KRFinishedListController.h"
class KRInterface;
namespace ui {
class Button;
class CyclingLabel;
class Label;
class RefreshControl;
class ShownTimer;
class View;
}  // namespace ui

// The grab list, the courier's working screen above home: the orders offered to the courier,
// as the service lists them and as they are pushed while the screen is shown, each with its
// grab button; the courier's own orders as a second segment; a ticker of the service's
// activities; and "下班", which tells the delegate and pops the screen. It also routes parked
// remote-notification payloads, as home does. It has no way back: the edge swipe is refused
// while it shows, since leaving it without "下班" would leave the courier at work with nobody
// to show the orders pushed to them.
class KROrderListController : public BaseViewController,
                              public KRInterfaceDelegate,
                              public KROrdersCellDelegate,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::GestureRecognizerDelegate {
    Q_OBJECT
public:
    KROrderListController();
    ~KROrderListController() override;

    void setDelegate(KROrderListDelegate* delegate) { delegate_.reset(delegate); }
    KROrderListDelegate* delegate() const { return delegate_.get(); }

    // A list reply's orders, appended in the reply's order, without any the courier grabbed
    // while it was out; the table reloads.
    void refreshCanRushOrderList(const QJsonValue& orList);
    // An activity reply: its activities replace those held, and their texts run on the
    // ticker; without any the ticker folds away.
    void activityAnswered(const QJsonObject& result);

    const QList<KROrderDetail>& orders() const { return unOrderList_; }
    const QStringList& activityNews() const { return activityNewsArray_; }
    qint64 currentIndex() const { return currentIndex_; }
    // Ticking now: it runs only while the screen shows.
    bool tickerRunning() const;
    ui::TableView* tableView() const { return tableView_; }
    ui::RefreshControl* refreshControl() const { return refresh_; }
    ui::View* newsBroadcastView() const { return newsBroadcastView_; }
    ui::CyclingLabel* cyclingLabel() const { return cyclingLabel_; }
    ui::Button* afterWorkButton() const { return afterWorkButton_; }
    ui::Label* redBubbleLabel() const { return redBubbleLabel_; }
    // The embedded list of the courier's own orders; null until segment 1 is first chosen.
    KRFinishedListController* myOrderVC() const { return myOrderVC_; }
    bool showsEmptyPage() const;

    // Table.
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    // Refuses the stack's edge swipe, whose delegate this screen is while it shows.
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer* recognizer) override;
    void KROC_ordersCell(KROrdersTableViewCell* cell, const KROrderDetail& orderDetail) override;

    static inline const QString kCellIdentifier = QStringLiteral("OrderListCell");
    static constexpr int kTickerMs = 5000;
    static constexpr double kCrossFadeSeconds = 0.75;
    static constexpr qreal kTickerHeight = 30;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void onClickLeftItem() override;
    void onClickFirstRightItem() override;
    void onClickSegment(ui::SegmentedControl* segmentedControl) override;
    // The embedded my-orders screen comes and goes with this one, also while hidden.
    QList<ui::ViewController*> appearanceChildren() const override;

private:
    KRInterface* facade(std::unique_ptr<KRInterface>& slot);
    void buildTicker();
    void buildTable();
    void placeTable();
    void reloadList();

    void userHasLoggedIn();
    void handleRemoteNotification();
    void handleNewOrderList(const QList<KROrderDetail>& pushed);
    void handleRedBubble();
    void appWillResignActive();
    void appDidBecomeActive();

    void waitForRushRequest();
    // The grab of one order; a blank id goes without "orderId".
    void rushOrderRequest(const QString& orderId);
    void activityListRequest();
    void startRequestMainParam();
    void startRequestRedBubble();
    void startRequestCourierInfo();
    void waitOrderAnswered(const KRResult& result, const KRError& error);
    // The toast of a grab granted, or why not: on the key window, with or without the list.
    static void rushOrderAnswered(const KRError& error);
    // While a grab is out, no row's "接单" takes a tap.
    void setGrabOut(bool out);
    void courierInfoAnswered(const QJsonObject& result);

    // The ticker's timer, made with the screen's view on first use.
    ui::ShownTimer* newsTimer();
    void createActivityNewsTimer();
    void invalidateActivityNewsTimer();
    void changeActivityNews();
    void onClickWithActionList();
    void afterWorkButtonDidClick();

    core::WeakDelegate<KROrderListDelegate> delegate_;
    // Whoever answered for the edge swipe before this screen took it over; theirs again when
    // this screen leaves.
    core::WeakDelegate<ui::GestureRecognizerDelegate> edgeSwipeDelegate_;
    QList<KROrderDetail> unOrderList_;
    // The orders the service lists: an answer asked for before a grab lists the order
    // grabbed, which the courier holds by then.
    KRPagedList offered_ = KRPagedList::whole({QStringLiteral("orderId")});
    // The list is asked for, and the orders pushed since: its answer may have been built before
    // them.
    bool ordersAsked_ = false;
    QList<KROrderDetail> pushedWhileAsked_;
    QList<KRActivity> activityList_;
    QStringList activityNewsArray_;
    qint64 currentIndex_ = 0;
    bool grabOut_ = false;
    // The grab out, on a call that outlives the screen; none once it has answered.
    QPointer<KRLastingCall> rushOrderInterface_;
    QPointer<ui::ShownTimer> loopActivityNewsTimer_;

    std::unique_ptr<KRInterface> waitOrderInterface_;
    std::unique_ptr<KRInterface> activityInterface_;
    std::unique_ptr<KRInterface> redBubbleInterface_;
    KRRedBubble redBubble_;
    std::unique_ptr<KRInterface> courierInfoInterface_;
    // KRLocalUserInfoUtils::ownChanges() when the record was last asked for.
    quint64 courierInfoAskedAt_ = 0;
    std::unique_ptr<KRInterface> mainParamInterface_;

    ui::View* newsBroadcastView_ = nullptr;
    ui::CyclingLabel* cyclingLabel_ = nullptr;
    ui::TableView* tableView_ = nullptr;
    ui::RefreshControl* refresh_ = nullptr;
    ui::Button* afterWorkButton_ = nullptr;
    ui::Label* redBubbleLabel_ = nullptr;
    QPointer<KRFinishedListController> myOrderVC_;
    QMetaObject::Connection willResignActive_;
    QMetaObject::Connection didBecomeActive_;
};

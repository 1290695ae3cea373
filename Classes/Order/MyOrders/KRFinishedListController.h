#pragma once

#include "Base/BaseViewController.h"
#include "Base/Views/KRPagedList.h"
#include "Network/KRInterfaceDelegate.h"
#include "Order/KRunfinishedList.h"
#include "Order/MyOrders/KRFinishedList.h"
#include "Order/MyOrders/KRMyOrder.h"
#include "UI/Lists/TableView.h"

#include <QList>
#include <memory>

class KRInterface;
namespace ui {
class ActivityIndicator;
class Button;
class LoadMoreControl;
}  // namespace ui

// The courier's own orders: the unfinished ones ("未完成订单", all at once) over the finished
// ones ("已完成订单", 20 a page). Stand-alone with a bar of its own, or embedded in the grab
// list under that screen's bar. Both lists are asked for on every appearance; the sections
// are rebuilt only once both answers, or errors, are in. An order its sender cancels or closes
// leaves the unfinished ones (KROrderChanges): at once while the list shows, before it shows
// again otherwise, and from every answer after; a closed or appointed order while the list
// shows has it ask again. An answer asked before a pick-up lists the order as awaiting payment.
class KRFinishedListController : public BaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr qint64 kMapButtonTag = 1000;

    KRFinishedListController();
    ~KRFinishedListController() override;

    // Stand-alone, with a bar of its own and the way back (opened from the home head's
    // "我的订单"), rather than embedded in another screen; set before the view loads.
    void setIsOnlyMyOrder(bool only) { isOnlyMyOrder_ = only; }
    bool isOnlyMyOrder() const { return isOnlyMyOrder_; }

    // Embedded in a screen already shown: appears as a part of it, as it would have when
    // that screen appeared.
    void appearInShownParent() {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    }
    // Shows what is held, then asks for both lists again, the finished one from its first
    // page when refresh.
    void requestOrderData(bool refresh);
    void finishedOrderRequest(bool refresh);
    void unfinishedOrderRequest();
    void optimizeDataSource();

    const QList<KRMyOrder>& myOrderList() const { return myOrderList_; }
    const QList<KRunfinishedList>& unfinishedList() const { return unfinishedList_; }
    const QList<KRFinishedList>& finishedList() const { return finishedList_; }
    ui::TableView* myOrderTableView() const { return myOrderTableView_; }
    ui::LoadMoreControl* footer() const { return footer_; }
    ui::ActivityIndicator* indicatorView() const { return indicatorView_; }
    KRInterface* unfinishedInterface() const { return unfinishedInterface_.get(); }
    KRInterface* finishedInterface() const { return finishedInterface_.get(); }
    // 1 once the latest request of that list is answered, with its orders or an error.
    qint64 unfinishedCompleteFlag() const { return unfinishedCompleteFlag_; }
    qint64 finishedCompleteFlag() const { return finishedCompleteFlag_; }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    int numberOfSectionsInTableView(ui::TableView* tableView) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void switchMapViewOrder(ui::Button* button);
    // The order has ended: off the unfinished ones, also from an answer out now.
    void onClickRefreshCompleteOrder(const QString& orderId);
    // What the service's answer lists, as what the app has heard since makes it.
    void takeUnfinished(const QJsonArray& data);
    void pushScreen(ui::ViewController* screen);

    bool isOnlyMyOrder_ = false;
    // Whether the finished request in flight asked for the first page, whose answer replaces
    // the list rather than extending it.
    bool isFirstInitialize_ = false;
    KRPagedList paging_{kPageSize, {QStringLiteral("orderId")}};
    qint64 unfinishedCompleteFlag_ = 0;
    qint64 finishedCompleteFlag_ = 0;
    QList<KRMyOrder> myOrderList_;
    QList<KRunfinishedList> unfinishedList_;
    // The unfinished orders the service lists, whole: an answer asked for before an order was
    // cancelled lists it still.
    KRPagedList unfinishedListed_ = KRPagedList::whole({QStringLiteral("orderId")});
    QList<KRFinishedList> finishedList_;
    std::unique_ptr<KRInterface> unfinishedInterface_;
    std::unique_ptr<KRInterface> finishedInterface_;
    ui::TableView* myOrderTableView_ = nullptr;
    ui::LoadMoreControl* footer_ = nullptr;
    ui::ActivityIndicator* indicatorView_ = nullptr;
    // The changes of the courier's orders are heard while this lives: while the list shows.
    std::unique_ptr<QObject> listening_;
};

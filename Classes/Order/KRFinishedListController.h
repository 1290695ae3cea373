#pragma once

#include "Base/BaseViewController.h"

#include <QJsonObject>
#include <QList>

// The courier's order list. While shown it hears of orders the senders cancel.
class KRFinishedListController : public BaseViewController {
    Q_OBJECT
public:
    // Stand-alone, with a bar of its own and the way back (opened from the home head's
    // "我的订单"), rather than embedded in another screen.
    void setIsOnlyMyOrder(bool only) { isOnlyMyOrder_ = only; }
    bool isOnlyMyOrder() const { return isOnlyMyOrder_; }
    // The cancelled-order pushes heard while shown, oldest first.
    const QList<QJsonObject>& cancelledOrders() const { return cancelled_; }
    // Asks for both lists again, the finished one from its first page when refresh. So far
    // only counted: the lists come with the order screens.
    void requestOrderData(bool refresh);
    int orderDataRequests() const { return orderDataRequests_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QList<QJsonObject> cancelled_;
    bool isOnlyMyOrder_ = false;
    int orderDataRequests_ = 0;
};

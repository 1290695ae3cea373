#pragma once

#include "Base/BaseViewController.h"

#include <QJsonObject>
#include <QList>

// The courier's order list. While shown it hears of orders the senders cancel.
class KRFinishedListController : public BaseViewController {
    Q_OBJECT
public:
    // The cancelled-order pushes heard while shown, oldest first.
    const QList<QJsonObject>& cancelledOrders() const { return cancelled_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QList<QJsonObject> cancelled_;
};

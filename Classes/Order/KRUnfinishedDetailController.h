#pragma once

#include "Base/BaseViewController.h"

// The detail screen of an order awaiting pick-up.
class KRUnfinishedDetailController : public BaseViewController {
    Q_OBJECT
public:
    void setOrderId(const QString& orderId) { orderId_ = orderId; }
    QString orderId() const { return orderId_; }

protected:
    void viewDidLoad() override;

private:
    QString orderId_;
};

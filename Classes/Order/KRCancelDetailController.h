#pragma once

#include "Base/BaseViewController.h"

// The detail screen of an order the sender cancelled.
class KRCancelDetailController : public BaseViewController {
    Q_OBJECT
public:
    void setOrderId(const QString& orderId) { orderId_ = orderId; }
    QString orderId() const { return orderId_; }

protected:
    void viewDidLoad() override;

private:
    QString orderId_;
};

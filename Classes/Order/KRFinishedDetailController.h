#pragma once

#include "Base/BaseViewController.h"

// The detail screen of a finished or closed order.
class KRFinishedDetailController : public BaseViewController {
    Q_OBJECT
public:
    void setOrderNumber(const QString& orderNumber) { orderNumber_ = orderNumber; }
    QString orderNumber() const { return orderNumber_; }

protected:
    void viewDidLoad() override;

private:
    QString orderNumber_;
};

#pragma once

#include "Base/BaseViewController.h"
#include "Order/KRunfinishedList.h"

#include <QList>

// The map of the courier's orders awaiting pick-up. So far only its bar, the way back and
// the orders it was given.
class KRUnfinishedMapController : public BaseViewController {
    Q_OBJECT
public:
    // The orders awaiting pick-up, in the list's order; given before the push.
    void setUnGetOrders(const QList<KRunfinishedList>& orders) { unGetOrders_ = orders; }
    const QList<KRunfinishedList>& unGetOrders() const { return unGetOrders_; }

protected:
    void viewDidLoad() override;

private:
    QList<KRunfinishedList> unGetOrders_;
};

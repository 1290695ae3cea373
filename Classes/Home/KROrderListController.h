#pragma once

#include "Base/BaseViewController.h"
#include "Core/WeakDelegate.h"
#include "Home/KROrderListDelegate.h"
#include "Model/KROrderDetail.h"

#include <QList>

namespace ui {
class Button;
class Label;
}  // namespace ui

// The grab list, the courier's working screen. While shown it gathers the orders pushed to
// it; its off-work button tells the delegate and pops the list.
class KROrderListController : public BaseViewController {
    Q_OBJECT
public:
    KROrderListController();
    ~KROrderListController() override;

    void setDelegate(KROrderListDelegate* delegate) { delegate_.reset(delegate); }
    KROrderListDelegate* delegate() const { return delegate_.get(); }

    const QList<KROrderDetail>& orders() const { return orders_; }
    ui::Button* stopWorkButton() const { return stopWork_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void stopRushOrder();

    core::WeakDelegate<KROrderListDelegate> delegate_;
    QList<KROrderDetail> orders_;
    ui::Label* count_ = nullptr;
    ui::Button* stopWork_ = nullptr;
};

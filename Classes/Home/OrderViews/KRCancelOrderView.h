#pragma once

#include "Core/WeakDelegate.h"
#include "Home/OrderViews/KRCancelOrderViewDelegate.h"
#include "UI/Views/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The full-screen "订单已取消" pop-up: a white card with the sender's address and "查看详情"
// and "确认". It puts itself on the key window when made, hidden until show(); the card grows
// with the address. Faded out it stays where it is, hidden.
class KRCancelOrderView : public ui::View {
    Q_OBJECT
public:
    explicit KRCancelOrderView(KRCancelOrderViewDelegate* delegate);
    ~KRCancelOrderView() override;

    KRCancelOrderViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRCancelOrderViewDelegate* delegate) { delegate_.reset(delegate); }

    // Shows "寄件地址: " followed by the address, fading in (again). An empty address shows
    // the line with nothing after it, never the address of an earlier show.
    void show(const QString& address);
    void dismissAlert();
    bool isShowing() const;

    QString addressText() const;
    ui::View* viewCurrent() const { return card_; }
    ui::Label* alertSubContentLabel() const { return address_; }
    ui::Button* confirmButton() const { return confirm_; }
    ui::Button* seeDetailButton() const { return seeDetail_; }

    static constexpr double kFadeSeconds = 0.35;

private:
    void createBackView();
    void createCurrentView();
    // Card, buttons and lines placed under the address label at its current height.
    void layoutBelowLabel();

    core::WeakDelegate<KRCancelOrderViewDelegate> delegate_;
    ui::View* card_ = nullptr;
    ui::Label* address_ = nullptr;
    ui::Button* seeDetail_ = nullptr;
    ui::Button* confirm_ = nullptr;
    ui::View* topLine_ = nullptr;
    ui::View* verticalLine_ = nullptr;
};

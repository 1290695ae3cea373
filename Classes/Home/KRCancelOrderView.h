#pragma once

#include "Core/WeakDelegate.h"
#include "Home/KRCancelOrderViewDelegate.h"
#include "UI/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The full-screen "订单已取消" pop-up. It puts itself on the key window, hidden until show().
class KRCancelOrderView : public ui::View {
    Q_OBJECT
public:
    explicit KRCancelOrderView(KRCancelOrderViewDelegate* delegate);

    // Shows "寄件地址: " followed by text, fading in.
    void show(const QString& text);
    bool isShowing() const;

    QString addressText() const;
    ui::Button* confirmButton() const { return confirm_; }
    ui::Button* seeDetailButton() const { return seeDetail_; }

    static constexpr double kFadeSeconds = 0.3;

private:
    void fadeOut();

    core::WeakDelegate<KRCancelOrderViewDelegate> delegate_;
    ui::Label* address_ = nullptr;
    ui::Button* confirm_ = nullptr;
    ui::Button* seeDetail_ = nullptr;
};

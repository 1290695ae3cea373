#pragma once

namespace ui {
class Button;
}
class KRCancelOrderView;

// Taps on the cancelled-order pop-up; both optional. Must be a QObject; held weakly.
class KRCancelOrderViewDelegate {
public:
    virtual ~KRCancelOrderViewDelegate() = default;
    virtual void cancelOrderViewDidClickConfirmBtn(KRCancelOrderView* view, ui::Button* button) {
        (void)view;
        (void)button;
    }
    virtual void cancelOrderViewDidClickSeeDetailBtn(KRCancelOrderView* view, ui::Button* button) {
        (void)view;
        (void)button;
    }
};

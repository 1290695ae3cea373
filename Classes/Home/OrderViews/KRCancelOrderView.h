#pragma once

#include "Core/WeakDelegate.h"
#include "Home/OrderViews/KRCancelOrderViewDelegate.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/View.h"
#include "UI/Views/Window.h"

#include <QPointer>
#include <optional>

namespace ui {
class Button;
class ImageView;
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

    // The parts, all made with the pop-up. A part set here is the one the pop-up uses from
    // then on; it is the caller's to place.
    ui::Button* buttonBlack() const { return buttonBlack_; }
    void setButtonBlack(ui::Button* button) { buttonBlack_ = button; }
    ui::View* viewCurrent() const { return viewCurrent_; }
    void setViewCurrent(ui::View* view) { viewCurrent_ = view; }
    ui::Label* alertSubContentLabel() const { return alertSubContentLabel_; }
    void setAlertSubContentLabel(ui::Label* label) { alertSubContentLabel_ = label; }
    ui::Button* seeDetailButton() const { return seeDetailButton_; }
    void setSeeDetailButton(ui::Button* button) { seeDetailButton_ = button; }
    ui::Button* confirmButton() const { return confirmButton_; }
    void setConfirmButton(ui::Button* button) { confirmButton_ = button; }
    ui::View* topSeparateLineLabel() const { return topSeparateLineLabel_; }
    void setTopSeparateLineLabel(ui::View* line) { topSeparateLineLabel_ = line; }
    ui::View* verticalSeparateLineLabel() const { return verticalSeparateLineLabel_; }
    void setVerticalSeparateLineLabel(ui::View* line) { verticalSeparateLineLabel_ = line; }
    // The font and colour the address is measured and drawn with: 14 pt, grey 0.2.
    const ui::AttributedText& dictionaryAttribute();
    void setDictionaryAttribute(const ui::AttributedText& attributes) {
        dictionaryAttribute_ = attributes;
    }
    // The card's icon and title are drawn without being kept: these stay empty.
    ui::ImageView* imageIcon() const { return imageIcon_; }
    void setImageIcon(ui::ImageView* view) { imageIcon_ = view; }
    ui::Label* alertTitleLabel() const { return alertTitleLabel_; }
    void setAlertTitleLabel(ui::Label* label) { alertTitleLabel_ = label; }

    // "查看详情" and "确认": the pop-up fades out and the delegate hears of the button.
    void onClickWithSeeDetail(ui::Button* button);
    void onClickWithConfirm(ui::Button* button);

    static constexpr double kFadeSeconds = 0.35;

private:
    void createBackView();
    void createCurrentView();
    // Card, buttons and lines placed under the address label at its current height.
    void layoutBelowLabel();

    core::WeakDelegate<KRCancelOrderViewDelegate> delegate_;
    // The key window when the pop-up was made: it lies on it from then on.
    QPointer<ui::Window> window_;
    ui::Button* buttonBlack_ = nullptr;
    ui::View* viewCurrent_ = nullptr;
    ui::Label* alertSubContentLabel_ = nullptr;
    ui::Button* seeDetailButton_ = nullptr;
    ui::Button* confirmButton_ = nullptr;
    ui::View* topSeparateLineLabel_ = nullptr;
    ui::View* verticalSeparateLineLabel_ = nullptr;
    std::optional<ui::AttributedText> dictionaryAttribute_;
    ui::ImageView* imageIcon_ = nullptr;
    ui::Label* alertTitleLabel_ = nullptr;
};

#pragma once

#include "Base/BaseViewController.h"
#include "MyCenter/Centre/KRMyCenterTableViewDelegate.h"
#include "UI/Views/View.h"

#include <QPointer>

class KRMyCenterTableView;
namespace ui {
class Button;
class GradientLayer;
class ImageView;
class Label;
class View;
}  // namespace ui

// The courier's "my" page: a banner with the account's state, the courier's figures and the
// menu of the centre. Nothing here is gated by the account's state: the screens it opens
// do their own checks.
class KRMyCenterController : public BaseViewController, public KRMyCenterTableViewDelegate {
    Q_OBJECT
public:
    KRMyCenterController();
    ~KRMyCenterController() override;

    KRMyCenterTableView* myCenterTableView();
    ui::GradientLayer* gradientLayer() const { return gradientLayer_; }
    ui::View* messageView();
    ui::ImageView* messageImageView() const { return messageImageView_; }
    ui::Label* messageLabel();
    // An arrow at the banner's end and a button over it, made in the banner on first use,
    // which nothing asks for: the banner shows no arrow and takes no taps.
    ui::ImageView* messageRightArrowImageView();
    ui::Button* messageButton();
    // The button's action: nothing.
    void onClickShowMessageDetailInfo() {}

    void KRMCTV_onClickShowMoreMsgWithIndex(int index) override;
    void KRMCTV_onClickShowPersonalDetailInfo() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void initializeHeadMessageView();
    void push(ui::ViewController* screen);

    ui::GradientLayer* gradientLayer_ = nullptr;
    KRMyCenterTableView* myCenterTableView_ = nullptr;
    // Off the view while no banner shows; the view may go before the screen does.
    QPointer<ui::View> messageView_;
    ui::ImageView* messageImageView_ = nullptr;
    ui::Label* messageLabel_ = nullptr;
    ui::ImageView* messageRightArrowImageView_ = nullptr;
    ui::Button* messageButton_ = nullptr;
};

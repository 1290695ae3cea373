/*
 * Builds a bottom panel with a text line and turns its taps into three delegate calls: cancel,
 * save with the text, and switch to the list. The views are created once in the constructor, while
 * their frames are set again on each layout pass. The panel keeps no result and does not hide
 * itself after a tap.
 */
#include "KRSiteInputView.h"

#include "Account/KRAccountRules.h"
#include "Base/Views/KRPanelBar.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

KRSiteInputView::KRSiteInputView(const QRectF& frame) : ui::View(frame) {
    // The views must exist before the layout call below, which uses their pointers without a null
    // check.
    createView();
    layoutSubviews();
}

void KRSiteInputView::createView() {
    setBackgroundColor(Qt::transparent);

    // A tap on the backdrop ends in pickerCancelClick, so the host can't tell it from the cancel
    // button.
    backView_ = KRPanelBar::backdrop(this, [this] { onClickBackView(); });
    addSubview(backView_);

    textBackView_ = new ui::View;
    textBackView_->setBackgroundColor(Qt::white);
    addSubview(textBackView_);

    titleBarView_ = KRPanelBar::bar();
    textBackView_->addSubview(titleBarView_);

    inputTextField_ = new ui::TextField;
    inputTextField_->setBackgroundColor(Qt::transparent);
    inputTextField_->setFont(fonts::systemFont(16));
    inputTextField_->setPlaceholder(QStringLiteral("请输入网点"));
    inputTextField_->setTextColor(KRAccountRules::enteredText());
    inputTextField_->setDelegate(this);
    inputTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
    inputTextField_->setEnablesReturnKeyAutomatically(true);
    textBackView_->addSubview(inputTextField_);

    cancelButton_ = KRPanelBar::button(QStringLiteral("取消"), QColor(102, 102, 102), this,
                                       [this] { pickerCancelClick(); });
    titleBarView_->addSubview(cancelButton_);
    titleLabel_ = KRPanelBar::title();
    titleLabel_->setText(QStringLiteral("请手动输入网点"));
    titleBarView_->addSubview(titleLabel_);
    saveButton_ = KRPanelBar::button(QStringLiteral("保存"), KRAccountRules::accentGreen(), this,
                                     [this] { pickerSaveClick(); });
    titleBarView_->addSubview(saveButton_);

    lineView_ = new ui::View;
    lineView_->setBackgroundColor(KRAccountRules::accentGreen());
    textBackView_->addSubview(lineView_);

    exchangeButton_ = new ui::Button;
    exchangeButton_->setTitle(QStringLiteral("网点列表选择"));
    exchangeButton_->setTitleColor(KRAccountRules::countdownGrey());
    exchangeButton_->setTitleFont(fonts::systemFont(12));
    exchangeButton_->setImage(ui::Image::named("personal_downarrow"));
    // The button is 120 wide: the left inset of 85 leaves the arrow the last 35 points, and the
    // right inset of 20 below keeps the title within the first 100.
    exchangeButton_->setImageEdgeInsets(QMarginsF(85, 0, 0, 0));
    exchangeButton_->setTitleEdgeInsets(QMarginsF(0, 0, 20, 0));
    exchangeButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                               [this] { exchangeButtonClick(); });
    textBackView_->addSubview(exchangeButton_);
}

void KRSiteInputView::layoutSubviews() {
    const QRectF whole = bounds();
    // The text line, its rule and the switch are measured from the screen but the panel from the
    // view, so the view has to be as wide as the screen for them to line up.
    const qreal screenW = ui::Screen::width();
    backView_->setFrame(QRectF(QPointF(0, 0), whole.size()));
    // The panel hangs at the bottom of the frame. On a screen 667 high the frame is 802, so the
    // panel starts at 672, out of sight; lifted by 135 it covers 537 to 667.
    textBackView_->setFrame(QRectF(0, whole.height() - kPanelHeight, whole.width(), kPanelHeight));
    KRPanelBar::layOut(titleBarView_, textBackView_->frame().width(), cancelButton_, titleLabel_,
                       saveButton_);
    inputTextField_->setFrame(QRectF(35, 61, screenW - 70, 30));
    lineView_->setFrame(QRectF(35, 61 + 30, screenW - 70, 1));
    exchangeButton_->setFrame(QRectF(screenW - 120, kPanelHeight - 30, 120, 30));
}

void KRSiteInputView::pickerCancelClick() {
    // The delegate is held weakly and may be gone by the time of a tap, so it is fetched anew for
    // each one; without it the tap does nothing. The other two handlers work the same way.
    if (KRSiteInputViewDelegate* delegate = delegate_.get()) {
        delegate->cancelSiteInputView(this);
    }
}

void KRSiteInputView::pickerSaveClick() {
    if (KRSiteInputViewDelegate* delegate = delegate_.get()) {
        delegate->saveSiteInputView(this, inputTextField_->text());
    }
}

void KRSiteInputView::exchangeButtonClick() {
    if (KRSiteInputViewDelegate* delegate = delegate_.get()) {
        delegate->changeToPickerViewInInputView(this);
    }
}

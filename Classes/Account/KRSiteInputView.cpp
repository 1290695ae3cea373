/*
 * Shows a panel at the bottom of the view in which the courier types a site name by hand, over a
 * backdrop covering the whole view. createView builds the tree once and layoutSubviews gives the
 * parts their frames. The bar's buttons and the link to the site list only report to the delegate;
 * their handlers neither close the view nor change the text, so the delegate has to react.
 */
#include "KRSiteInputView.h"

#include "Account/KRAccountRules.h"

#include "Fonts/Fonts.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/Label.h"
#include "UI/Screen.h"

namespace krsiteinput {

// Shared look of the two bar buttons; they get no frame here, since layoutSubviews places them.
ui::Button* barButton(const QString& title, const QColor& color) {
    auto* button = new ui::Button;
    button->setTitle(title);
    button->setTitleFont(fonts::systemFont(14));
    button->setTitleColor(color);
    return button;
}

}  // namespace krsiteinput

KRSiteInputView::KRSiteInputView(const QRectF& frame) : ui::View(frame) {
    // The subviews must exist before the layout, which uses their pointers without checking.
    createView();
    layoutSubviews();
}

void KRSiteInputView::createView() {
    setBackgroundColor(Qt::transparent);

    // A button of a view: the backdrop only needs to hear a tap.
    auto* backdrop = new ui::Button;
    backdrop->setBackgroundColor(Qt::black);
    // Starts fully transparent, so the black colour does not show until the alpha is raised.
    backdrop->setAlpha(0);
    backdrop->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickBackView(); });
    backView_ = backdrop;
    addSubview(backView_);

    textBackView_ = new ui::View;
    textBackView_->setBackgroundColor(Qt::white);
    addSubview(textBackView_);

    titleBarView_ = new ui::View;
    titleBarView_->setBackgroundColor(QColor(253, 253, 253));
    // The hairline border sets the nearly white bar off from the white panel.
    titleBarView_->setBorder(0.5, KRAccountRules::hairline());
    textBackView_->addSubview(titleBarView_);

    inputTextField_ = new ui::TextField;
    inputTextField_->setBackgroundColor(Qt::transparent);
    inputTextField_->setFont(fonts::systemFont(16));
    inputTextField_->setPlaceholder(QStringLiteral("请输入网点"));
    inputTextField_->setTextColor(KRAccountRules::enteredText());
    // The field reports its editing events to this view, not to the view's own delegate.
    inputTextField_->setDelegate(this);
    inputTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
    inputTextField_->setEnablesReturnKeyAutomatically(true);
    textBackView_->addSubview(inputTextField_);

    cancelButton_ = krsiteinput::barButton(QStringLiteral("取消"), QColor(102, 102, 102));
    // Each button's action is bound to this view and forwards to a handler, which looks the
    // delegate up at the moment of the tap; the delegate can therefore be set or replaced after
    // construction.
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { pickerCancelClick(); });
    titleBarView_->addSubview(cancelButton_);
    titleLabel_ = new ui::Label;
    titleLabel_->setText(QStringLiteral("请手动输入网点"));
    titleLabel_->setTextAlignment(Qt::AlignCenter);
    titleLabel_->setTextColor(KRAccountRules::enteredText());
    titleLabel_->setFont(fonts::systemFont(16));
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleBarView_->addSubview(titleLabel_);
    saveButton_ = krsiteinput::barButton(QStringLiteral("保存"), KRAccountRules::accentGreen());
    saveButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { pickerSaveClick(); });
    titleBarView_->addSubview(saveButton_);

    lineView_ = new ui::View;
    lineView_->setBackgroundColor(KRAccountRules::accentGreen());
    textBackView_->addSubview(lineView_);

    exchangeButton_ = new ui::Button;
    exchangeButton_->setTitle(QStringLiteral("网点列表选择"));
    exchangeButton_->setTitleColor(KRAccountRules::countdownGrey());
    exchangeButton_->setTitleFont(fonts::systemFont(12));
    exchangeButton_->setImage(ui::Image::named("personal_downarrow"));
    // The left inset of 85 pushes the arrow to the right end of the 120 wide button, and the right
    // inset of 20 below moves the title away from it, so the text reads first and the arrow
    // follows.
    exchangeButton_->setImageEdgeInsets(QMarginsF(85, 0, 0, 0));
    exchangeButton_->setTitleEdgeInsets(QMarginsF(0, 0, 20, 0));
    exchangeButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                               [this] { exchangeButtonClick(); });
    textBackView_->addSubview(exchangeButton_);
}

// Places everything from the current bounds, so it can run again after a resize. The order matters
// in one place: the panel's frame is set before its width is read for the bar.
void KRSiteInputView::layoutSubviews() {
    const QRectF whole = bounds();
    const qreal screenW = ui::Screen::width();
    backView_->setFrame(QRectF(QPointF(0, 0), whole.size()));
    // Docks the panel to the bottom edge: its top lies kPanelHeight above the end of the view.
    textBackView_->setFrame(QRectF(0, whole.height() - kPanelHeight, whole.width(), kPanelHeight));
    const qreal barW = textBackView_->frame().width();
    titleBarView_->setFrame(QRectF(0, 0, barW, kBarHeight));
    cancelButton_->setFrame(QRectF(0, 0, 60, kBarHeight));
    // The title takes what the two 60 wide buttons leave: a bar of 375 gives it 255, from 60 to
    // 315, where the save button starts.
    titleLabel_->setFrame(QRectF(60, 0, barW - 120, kBarHeight));
    saveButton_->setFrame(QRectF(barW - 60, 0, 60, kBarHeight));
    // The field and the line go by the screen's width, not the panel's, so they fit only while the
    // view is as wide as the screen. At 375 both are 305 wide, and the line sits at 91, right
    // under the field.
    inputTextField_->setFrame(QRectF(35, 61, screenW - 70, 30));
    lineView_->setFrame(QRectF(35, 61 + 30, screenW - 70, 1));
    exchangeButton_->setFrame(QRectF(screenW - 120, kPanelHeight - 30, 120, 30));
}

void KRSiteInputView::pickerCancelClick() {
    if (KRSiteInputViewDelegate* delegate = delegate_.get()) {
        delegate->cancelSiteInputView(this);
    }
}

void KRSiteInputView::pickerSaveClick() {
    if (KRSiteInputViewDelegate* delegate = delegate_.get()) {
        // The text goes out exactly as it stands in the field and may be empty; what counts as a
        // valid site is the delegate's decision.
        delegate->saveSiteInputView(this, inputTextField_->text());
    }
}

void KRSiteInputView::exchangeButtonClick() {
    if (KRSiteInputViewDelegate* delegate = delegate_.get()) {
        delegate->changeToPickerViewInInputView(this);
    }
}

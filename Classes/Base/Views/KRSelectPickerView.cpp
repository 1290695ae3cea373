#include "Base/Views/KRSelectPickerView.h"

#include "Fonts/Fonts.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/Label.h"
#include "UI/PickerView.h"

namespace {

ui::Button* barButton(const QString& title, const QColor& color) {
    auto* button = new ui::Button;
    button->setTitle(title);
    button->setTitleFont(fonts::systemFont(14));
    button->setTitleColor(color);
    return button;
}

}  // namespace

KRSelectPickerView::KRSelectPickerView(const QRectF& frame) : ui::View(frame) {
    setBackgroundColor(Qt::transparent);

    // A button of a view: the backdrop only needs to hear a tap.
    auto* backdrop = new ui::Button;
    backdrop->setBackgroundColor(Qt::black);
    backdrop->setAlpha(0);
    backdrop->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickBackView(); });
    backView_ = backdrop;
    addSubview(backView_);

    pickerBackView_ = new ui::View;
    pickerBackView_->setBackgroundColor(Qt::white);
    addSubview(pickerBackView_);

    titleBarView_ = new ui::View;
    titleBarView_->setBackgroundColor(QColor(253, 253, 253));
    titleBarView_->setBorder(0.5, QColor(233, 233, 233));
    pickerBackView_->addSubview(titleBarView_);

    cancelButton_ = barButton(QStringLiteral("取消"), QColor(102, 102, 102));
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { pickerCancelClick(); });
    titleBarView_->addSubview(cancelButton_);
    titleLabel_ = new ui::Label;
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleLabel_->setTextAlignment(Qt::AlignHCenter);
    titleLabel_->setTextColor(QColor(51, 51, 51));
    titleLabel_->setFont(fonts::systemFont(16));
    titleBarView_->addSubview(titleLabel_);
    saveButton_ = barButton(QStringLiteral("保存"), QColor(32, 198, 122));
    saveButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { pickerSaveClick(); });
    titleBarView_->addSubview(saveButton_);

    pickerView_ = new ui::PickerView;
    pickerView_->setBackgroundColor(Qt::white);
    pickerBackView_->addSubview(pickerView_);

    changeStatusButton_ = new ui::Button;
    changeStatusButton_->setHidden(true);
    changeStatusButton_->setTitleColor(QColor(153, 153, 153));
    changeStatusButton_->setTitleFont(fonts::systemFont(12));
    changeStatusButton_->setImageEdgeInsets(QMarginsF(85, 0, 0, 0));
    changeStatusButton_->setTitleEdgeInsets(QMarginsF(0, 0, 20, 0));
    changeStatusButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                   [this] { exchangeButtonClick(); });
    pickerBackView_->addSubview(changeStatusButton_);

    layoutSubviews();
}

void KRSelectPickerView::layoutSubviews() {
    const QRectF whole = bounds();
    backView_->setFrame(QRectF(QPointF(0, 0), whole.size()));
    pickerBackView_->setFrame(
        QRectF(0, whole.height() - kPanelHeight, whole.width(), kPanelHeight));
    const qreal width = pickerBackView_->frame().width();
    titleBarView_->setFrame(QRectF(0, 0, width, kBarHeight));
    cancelButton_->setFrame(QRectF(0, 0, 60, kBarHeight));
    titleLabel_->setFrame(QRectF(60, 0, width - 120, kBarHeight));
    saveButton_->setFrame(QRectF(width - 60, 0, 60, kBarHeight));
    pickerView_->setFrame(QRectF(0, kBarHeight, width, 216));
    changeStatusButton_->setFrame(QRectF(width - 110, kPanelHeight - 30, 110, 30));
}

void KRSelectPickerView::setTitle(const QString& title) {
    title_ = title;
    titleLabel_->setText(title);
}

void KRSelectPickerView::setUpExchangeButtonWithTitle(const QString& title,
                                                      const QString& imageName) {
    changeStatusButton_->setTitle(title);
    changeStatusButton_->setImage(ui::Image::named(imageName));
    changeStatusButton_->setHidden(false);
}

void KRSelectPickerView::pickerCancelClick() {
    if (KRSelectPickerViewDelegate* delegate = delegate_.get()) {
        delegate->cancelPickerView(this);
    }
}

void KRSelectPickerView::pickerSaveClick() {
    if (KRSelectPickerViewDelegate* delegate = delegate_.get()) {
        delegate->savePickerView(this);
    }
}

void KRSelectPickerView::exchangeButtonClick() {
    if (KRSelectPickerViewDelegate* delegate = delegate_.get()) {
        delegate->changeToInputViewFromPickerView(this);
    }
}

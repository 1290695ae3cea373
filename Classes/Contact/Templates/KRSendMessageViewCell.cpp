/*
 * Shows one contact as two tappable fields, phone above waybill number, each with a caption and an
 * arrow. The views are built once in the constructor; setCellWithPhone() then fills them for a
 * position and lays them out. A tap goes to the delegate with the field's constant and the
 * position stored by the last fill, so a row that moves has to be filled again to report its new
 * place.
 */
#include "KRSendMessageViewCell.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QtMath>

namespace krsendmessagecell {

// Two fields of this height, below the zero-height strip on top, make a row of 88.
constexpr qreal kFieldHeight = 44;
constexpr qreal kArrowSize = 13;

ui::Label* caption() {
    auto* label = new ui::Label;
    label->setFont(fonts::systemFont(14));
    label->setTextColor(QColor(153, 153, 153));
    label->setTextAlignment(Qt::AlignLeft);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

}  // namespace krsendmessagecell

KRSendMessageViewCell::KRSendMessageViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(ui::Screen::width()) {
    setItems();
}

void KRSendMessageViewCell::setItems() {
    cellLines_ = new ui::View;
    cellLines_->setBackgroundColor(QColor(238, 238, 238));
    contentView()->addSubview(cellLines_);
    lblPhones_ = krsendmessagecell::caption();
    contentView()->addSubview(lblPhones_);
    lblNumber_ = krsendmessagecell::caption();
    contentView()->addSubview(lblNumber_);
    lblLines_ = new ui::Label;
    lblLines_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLines_);
    // fieldButton() also sets the arrow pointer it is given, so both arrows exist before the first
    // fill or layout.
    btnPhone_ = fieldButton(&arrowPhone_);
    btnPhone_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithPhone(); });
    btnNumber_ = fieldButton(&arrowNumber_);
    btnNumber_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithNumber(); });
}

ui::Button* KRSendMessageViewCell::fieldButton(ui::ImageView** arrow) {
    auto* button = new ui::Button;
    button->setBackgroundColor(Qt::transparent);
    button->setTitleFont(fonts::systemFont(14));
    button->setTitleColor(QColor(51, 51, 51));
    // The selected state is used for the grey prompt of an empty field, not for a choice made by
    // the user.
    button->setTitleColor(QColor(188, 188, 188), ui::StateSelected);
    contentView()->addSubview(button);
    *arrow = new ui::ImageView;
    // The arrow belongs to the button, so its frame is in the button's coordinates.
    button->addSubview(*arrow);
    return button;
}

void KRSendMessageViewCell::setCellWithPhone(const QString& phone, const QString& number,
                                             const ui::IndexPath& indexPath) {
    // Kept for the tap handlers, which get no position of their own.
    indexScan_ = indexPath;
    // Sections count from 0 and contacts from 1, so section 0 shows "联系人1".
    lblPhones_->setText(QStringLiteral("联系人%1").arg(indexPath.section + 1));
    lblNumber_->setText(QStringLiteral("运单号"));
    btnPhone_->setTitle(phone.isEmpty() ? QStringLiteral("输入手机号") : phone);
    // Must follow the same test as the title: an empty field shows its prompt in grey, a filled
    // one its value in dark.
    btnPhone_->setSelected(phone.isEmpty());
    btnNumber_->setTitle(number.isEmpty() ? QStringLiteral("输入运单号") : number);
    btnNumber_->setSelected(number.isEmpty());
    arrowPhone_->setImage(ui::Image::named("order_rightarrow"));
    arrowNumber_->setImage(ui::Image::named("order_rightarrow"));
    layoutSubviews();
}

void KRSendMessageViewCell::onClickWithPhone() {
    // The delegate is held weakly; once it is gone a tap does nothing.
    if (KRCellSendMessageDelegate* delegate = delegate_.get()) {
        delegate->cellSendMessageView(kPhoneField, indexScan_);
    }
}

void KRSendMessageViewCell::onClickWithNumber() {
    if (KRCellSendMessageDelegate* delegate = delegate_.get()) {
        delegate->cellSendMessageView(kNumberField, indexScan_);
    }
}

// The title stands at the button's left edge rather than in its middle.
void KRSendMessageViewCell::alignTitleLeft(ui::Button* button) {
    const qreal title =
        ui::TextLayout::singleLineWidth(button->currentTitle(), button->titleFont());
    // A title wider than the button would make the inset negative, so it stops at 0.
    const qreal shift = qMax<qreal>(0, (button->frame().width() - title) / 2);
    button->setTitleEdgeInsets(QMarginsF(0, 0, shift, 0));
}

void KRSendMessageViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const qreal h = krsendmessagecell::kFieldHeight;
    // The strip has no height at present, but the frames below start from its bottom edge, so
    // giving it one moves both fields down.
    cellLines_->setFrame(QRectF(0, 0, screenWidth_, 0));
    // At least 50, else the text width rounded past its measure: 57.2 gives 58. The number's
    // caption takes the same width, which keeps both buttons in one column.
    const qreal captionWidth = qMax<qreal>(
        50, qFloor(ui::TextLayout::singleLineWidth(lblPhones_->text(), lblPhones_->font()) + 1));
    lblPhones_->setFrame(QRectF(15, cellLines_->frame().bottom(), captionWidth, h));
    lblLines_->setFrame(QRectF(15, lblPhones_->frame().bottom() - 0.5, screenWidth_ - 15, 0.5));
    lblNumber_->setFrame(QRectF(15, lblPhones_->frame().bottom(), captionWidth, h));
    const qreal buttonLeft = lblPhones_->frame().right() + 15;
    // The 30 is the gap of 15 after the caption and the right margin of 15. On a screen of 375
    // with a caption of 50, the button starts at 80, is 280 wide and ends at 360.
    const qreal buttonWidth = screenWidth_ - 30 - lblPhones_->frame().right();
    btnPhone_->setFrame(QRectF(buttonLeft, lblPhones_->frame().top(), buttonWidth, h));
    btnNumber_->setFrame(QRectF(buttonLeft, lblNumber_->frame().top(), buttonWidth, h));
    const qreal a = krsendmessagecell::kArrowSize;
    for (ui::ImageView* arrow : {arrowPhone_, arrowNumber_}) {
        // Flush with the button's right edge and centred in height: x 267 and y 15.5 for a button
        // of 280.
        arrow->setFrame(QRectF(buttonWidth - a, (h - a) / 2, a, a));
    }
    // Comes last because the inset is worked out from the button's new width.
    alignTitleLeft(btnPhone_);
    alignTitleLeft(btnNumber_);
}

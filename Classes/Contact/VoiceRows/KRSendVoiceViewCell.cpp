/*
 * Shows one recipient of a voice message, with a grey prompt in place of a missing number.
 * setCellWithPhone sets the texts and the button's state, then calls layoutSubviews, which
 * measures the label and gives the button the remaining width.
 */
#include "KRSendVoiceViewCell.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <cmath>

KRSendVoiceViewCell::KRSendVoiceViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      lblPhones_(new ui::Label),
      btnPhone_(new ui::Button),
      arrowPhone_(new ui::ImageView),
      lblLines_(new ui::View),
      screenWidth_(float(ui::Screen::width())) {
    lblPhones_->setTextColor(QColor(153, 153, 153));
    lblPhones_->setFont(fonts::systemFont(14));
    contentView()->addSubview(lblPhones_);
    btnPhone_->setContentHorizontalAlignment(Qt::AlignLeft);
    btnPhone_->setTitleColor(QColor(51, 51, 51));
    // The selected state serves only as the look of the prompt, set when the number is empty.
    btnPhone_->setTitleColor(QColor(188, 188, 188), ui::StateSelected);
    btnPhone_->setTitleFont(fonts::systemFont(14));
    // The button is used for display and takes no taps of its own.
    btnPhone_->setUserInteractionEnabled(false);
    btnPhone_->addSubview(arrowPhone_);
    contentView()->addSubview(btnPhone_);
    lblLines_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLines_);
}

void KRSendVoiceViewCell::setCellWithPhone(const QString& phone, const ui::IndexPath& path) {
    indexScan_ = path;
    lblPhones_->setText(QStringLiteral("联系人%1").arg(path.row + 1));
    btnPhone_->setTitle(phone.isEmpty() ? QStringLiteral("输入手机号") : phone);
    btnPhone_->setSelected(phone.isEmpty());
    arrowPhone_->setImage(ui::Image::named("order_rightarrow"));
    layoutSubviews();
}

void KRSendVoiceViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const float w = screenWidth_;
    // At least 50 wide, so the numbers of rows with short labels start at the same place.
    const float labelWidth =
        std::max(float(std::floor(
                     ui::TextLayout::singleLineWidth(lblPhones_->text(), lblPhones_->font()) + 1)),
                 50.0f);
    lblPhones_->setFrame(QRectF(15, 0, labelWidth, 44));
    const qreal right = lblPhones_->frame().right();
    // Ends 15 before the screen's edge: at a width of 375 and a label ending at 65, it starts at
    // 80 and is 280 wide.
    btnPhone_->setFrame(QRectF(right + 15, 0, w - 30 - right, 44));
    // In the button's own coordinates, since the arrow is its subview.
    arrowPhone_->setFrame(QRectF(btnPhone_->frame().width() - 13, (44 - 13) / 2.0, 13, 13));
    lblLines_->setFrame(QRectF(15, 43.5, w - 15, 0.5));
}

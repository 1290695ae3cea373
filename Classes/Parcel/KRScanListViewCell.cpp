/*
 * Shows one scan record as a row of one-line labels above a hairline. The constructor builds the
 * views once at fixed places taken from the screen's width, and each new parcel fills in the
 * texts. Time and recipient share a line, so the layout step measures the time's text and hands
 * the remaining width to the recipient.
 */
#include "KRScanListViewCell.h"

#include "Fonts/Fonts.h"
#include "UI/Label.h"
#include "UI/Screen.h"
#include "UI/TextLayout.h"

#include <cmath>

namespace krscanlistcell {

ui::Label* line(const QRectF& frame, int size, const QColor& color) {
    auto* label = new ui::Label(frame);
    label->setFont(fonts::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

}  // namespace krscanlistcell

KRScanListViewCell::KRScanListViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(float(ui::Screen::width())) {
    setItems();
}

void KRScanListViewCell::setItems() {
    const QColor grey(153, 153, 153);
    imageIcon_ = new ui::View(QRectF(15, 15, 24, 24));
    imageIcon_->setBackgroundColor(QColor(215, 215, 215));
    imageIcon_->setCornerRadius(12);
    contentView()->addSubview(imageIcon_);
    lblTitle_ = krscanlistcell::line(QRectF(49, 15, screenWidth_ - 59, 16), 14, QColor(51, 51, 51));
    contentView()->addSubview(lblTitle_);
    lblNumber_ = krscanlistcell::line(QRectF(49, 39, screenWidth_ - 64, 14), 12, grey);
    contentView()->addSubview(lblNumber_);
    lblFlow_ = krscanlistcell::line(QRectF(49, 58, screenWidth_ - 64, 14), 12, grey);
    contentView()->addSubview(lblFlow_);
    lblRecipient_ = krscanlistcell::line(QRectF(49, 80, screenWidth_ - 64, 14), 12, grey);
    contentView()->addSubview(lblRecipient_);
    // Starting from the recipient's frame puts both labels on one line; the layout later changes
    // only the time's x and width.
    lblTime_ = krscanlistcell::line(lblRecipient_->frame(), 12, grey);
    lblTime_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contentView()->addSubview(lblTime_);
    lblLine_ = new ui::View(QRectF(0, 105.5, screenWidth_, 0.5));
    lblLine_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLine_);
}

void KRScanListViewCell::setCellForParcel(const QJsonObject& parcel) {
    cellForParcel_ = parcel;
    lblTitle_->setText(parcel.value(QStringLiteral("title")).toString());
    lblNumber_->setText(parcel.value(QStringLiteral("number")).toString());
    lblFlow_->setText(parcel.value(QStringLiteral("flow")).toString());
    lblTime_->setText(parcel.value(QStringLiteral("time")).toString());
    lblRecipient_->setText(parcel.value(QStringLiteral("recipient")).toString());
    // Runs after the texts are set, because the split of the shared line is measured from the new
    // time text.
    layoutSubviews();
}

// On a 320-point screen a time text 60.4 wide gets floor(74.4) = 74 points and spans 231 to 305.
// The recipient then gets 231 - 49 - 20 = 162, ending at 211, 20 points before the time.
void KRScanListViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const qreal width =
        std::floor(ui::TextLayout::singleLineWidth(lblTime_->text(), lblTime_->font()) + 14);
    QRectF time = lblTime_->frame();
    time.setWidth(width);
    time.moveRight(screenWidth_ - 15);
    lblTime_->setFrame(time);
    QRectF recipient = lblRecipient_->frame();
    // The flow label's x stands in for the recipient's own: both start at 49.
    recipient.setWidth(time.x() - lblFlow_->frame().x() - 20);
    lblRecipient_->setFrame(recipient);
}

/*
 * Shows one parcel, given as a JSON object, in a row of fixed height. The constructor creates the
 * views once, with frames based on the screen width; setCellForParcel then fills in the texts and
 * runs the layout again. That layout step sets the time and the recipient, which share a line,
 * side by side.
 */
#include "KRScanListViewCell.h"

#include "Parcel/KRRowLabels.h"

#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

KRScanListViewCell::KRScanListViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(float(ui::Screen::width())) {
    setItems();
}

void KRScanListViewCell::setItems() {
    const QColor grey(153, 153, 153);
    imageIcon_ = new ui::View(QRectF(15, 15, 24, 24));
    imageIcon_->setBackgroundColor(QColor(215, 215, 215));
    // Half of the 24 point side, which turns the square into a disc.
    imageIcon_->setCornerRadius(12);
    contentView()->addSubview(imageIcon_);
    lblTitle_ = KRRowLabels::line(QRectF(49, 15, screenWidth_ - 59, 16), 14, QColor(51, 51, 51));
    contentView()->addSubview(lblTitle_);
    lblNumber_ = KRRowLabels::line(QRectF(49, 39, screenWidth_ - 64, 14), 12, grey);
    contentView()->addSubview(lblNumber_);
    lblFlow_ = KRRowLabels::line(QRectF(49, 58, screenWidth_ - 64, 14), 12, grey);
    contentView()->addSubview(lblFlow_);
    lblRecipient_ = KRRowLabels::line(QRectF(49, 80, screenWidth_ - 64, 14), 12, grey);
    contentView()->addSubview(lblRecipient_);
    // The time starts on the recipient's own frame, aligned to the other side; layoutSubviews
    // hands both labels to hugRight.
    lblTime_ = KRRowLabels::line(lblRecipient_->frame(), 12, grey);
    lblTime_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contentView()->addSubview(lblTime_);
    // 105.5 + 0.5 puts the rule's lower edge at kHeight, 106.
    lblLine_ = new ui::View(QRectF(0, 105.5, screenWidth_, 0.5));
    lblLine_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLine_);
}

void KRScanListViewCell::setCellForParcel(const QJsonObject& parcel) {
    cellForParcel_ = parcel;
    // A key that is missing or holds no text gives a null string, so a reused cell does not keep
    // the previous parcel's text.
    lblTitle_->setText(parcel.value(QStringLiteral("title")).toString());
    lblNumber_->setText(parcel.value(QStringLiteral("number")).toString());
    lblFlow_->setText(parcel.value(QStringLiteral("flow")).toString());
    lblTime_->setText(parcel.value(QStringLiteral("time")).toString());
    lblRecipient_->setText(parcel.value(QStringLiteral("recipient")).toString());
    // Called directly because the texts have just changed and the shared line has to be divided
    // anew.
    layoutSubviews();
}

void KRScanListViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    KRRowLabels::hugRight(lblTime_, 14, screenWidth_, lblRecipient_, lblFlow_->frame().x(), 20);
}

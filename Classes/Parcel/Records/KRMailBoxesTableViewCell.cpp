/*
 * Draws one parcel box as a table row: a round grey icon, the company, the area with the distance
 * on the same line, the address, and a thin line at the bottom. The views are built once for the
 * screen width read at construction; each box then only changes the texts, followed by a layout
 * that shares the middle line anew between area and distance.
 */
#include "KRMailBoxesTableViewCell.h"

#include "Parcel/KRRowLabels.h"

#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

KRMailBoxesTableViewCell::KRMailBoxesTableViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(float(ui::Screen::width())) {
    const QColor grey(153, 153, 153);
    // 23 above, 40 high and 23 below make 86, where the line at the bottom ends.
    imageIcon_ = new ui::View(QRectF(15, 23, 40, 40));
    imageIcon_->setBackgroundColor(QColor(188, 188, 188));
    imageIcon_->setCornerRadius(20);
    contentView()->addSubview(imageIcon_);
    lblCourier_ = KRRowLabels::line(QRectF(65, 12, screenWidth_ - 85, 18), 16, QColor(51, 51, 51));
    contentView()->addSubview(lblCourier_);
    lblArea_ = KRRowLabels::line(QRectF(65, 36, screenWidth_ - 85, 16), 14, grey);
    contentView()->addSubview(lblArea_);
    // Starts on the area's frame, aligned right; layoutSubviews later divides the line between the
    // two.
    lblDistance_ = KRRowLabels::line(lblArea_->frame(), 14, QColor(32, 198, 122));
    lblDistance_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contentView()->addSubview(lblDistance_);
    lblAddress_ = KRRowLabels::line(QRectF(65, 58, screenWidth_ - 85, 16), 14, grey);
    contentView()->addSubview(lblAddress_);
    lblLines_ = new ui::View(QRectF(15, 85.5, screenWidth_ - 15, 0.5));
    lblLines_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLines_);
}

void KRMailBoxesTableViewCell::setCellForMailBoxes(const QJsonObject& box) {
    cellForMailBoxes_ = box;
    lblArea_->setText(box.value(QStringLiteral("area")).toString());
    lblCourier_->setText(box.value(QStringLiteral("courier")).toString());
    lblDistance_->setText(box.value(QStringLiteral("distance")).toString());
    lblAddress_->setText(box.value(QStringLiteral("address")).toString());
    // The room for the area depends on the distance just set, so the layout runs at once.
    layoutSubviews();
}

void KRMailBoxesTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // The area gives way to the distance, however long that is.
    KRRowLabels::hugRight(lblDistance_, 1, screenWidth_, lblArea_, lblCourier_->frame().x(), 10);
}

/*
 * Lays out one table row: a grey disc, the courier, the area with the distance beside it, the
 * address and a thin line below. The constructor places the labels once; setCellForMailBoxes fills
 * them and lays the row out again, because the area's width depends on the distance text.
 */
#include "KRMailBoxesTableViewCell.h"

#include "Fonts/Fonts.h"
#include "UI/Label.h"
#include "UI/Screen.h"
#include "UI/TextLayout.h"

#include <cmath>

namespace krmailboxescell {

ui::Label* line(const QRectF& frame, int size, const QColor& color) {
    auto* label = new ui::Label(frame);
    label->setFont(fonts::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

}  // namespace krmailboxescell

KRMailBoxesTableViewCell::KRMailBoxesTableViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(float(ui::Screen::width())) {
    const QColor grey(153, 153, 153);
    imageIcon_ = new ui::View(QRectF(15, 23, 40, 40));
    imageIcon_->setBackgroundColor(QColor(188, 188, 188));
    // Half of the 40 point side, which makes the square a circle.
    imageIcon_->setCornerRadius(20);
    contentView()->addSubview(imageIcon_);
    lblCourier_ =
        krmailboxescell::line(QRectF(65, 12, screenWidth_ - 85, 18), 16, QColor(51, 51, 51));
    contentView()->addSubview(lblCourier_);
    lblArea_ = krmailboxescell::line(QRectF(65, 36, screenWidth_ - 85, 16), 14, grey);
    contentView()->addSubview(lblArea_);
    // Starts on the area's frame to share its line; layoutSubviews later changes only its width
    // and x.
    lblDistance_ = krmailboxescell::line(lblArea_->frame(), 14, QColor(32, 198, 122));
    lblDistance_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contentView()->addSubview(lblDistance_);
    lblAddress_ = krmailboxescell::line(QRectF(65, 58, screenWidth_ - 85, 16), 14, grey);
    contentView()->addSubview(lblAddress_);
    lblLines_ = new ui::View(QRectF(15, 85.5, screenWidth_ - 15, 0.5));
    lblLines_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLines_);
}

void KRMailBoxesTableViewCell::setCellForMailBoxes(const QJsonObject& box) {
    cellForMailBoxes_ = box;
    // A missing or non-string value reads as an empty string, so a reused cell does not keep the
    // former row's text.
    lblArea_->setText(box.value(QStringLiteral("area")).toString());
    lblCourier_->setText(box.value(QStringLiteral("courier")).toString());
    lblDistance_->setText(box.value(QStringLiteral("distance")).toString());
    lblAddress_->setText(box.value(QStringLiteral("address")).toString());
    layoutSubviews();
}

void KRMailBoxesTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // The area gives way to the distance, however long that is.
    const qreal width =
        std::floor(ui::TextLayout::singleLineWidth(lblDistance_->text(), lblDistance_->font()) + 1);
    QRectF distance = lblDistance_->frame();
    distance.setWidth(width);
    distance.moveRight(screenWidth_ - 15);
    lblDistance_->setFrame(distance);
    QRectF area = lblArea_->frame();
    // On a screen 375 wide, a distance 42 wide spans 318 to 360, leaving the area 318 - 65 - 10 =
    // 243.
    area.setWidth(distance.x() - lblCourier_->frame().x() - 10);
    lblArea_->setFrame(area);
}

/*
 * Draws one fixed 60-point row of the site list: the constructor builds the label and the line
 * once, and setNetworkName refills the label when the table reuses the cell.
 */
#include "KRNetWorkCell.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

KRNetWorkCell::KRNetWorkCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
    const qreal w = ui::Screen::width();
    setBackgroundColor(Qt::white);
    setSelectionStyle(ui::CellSelectionStyle::None);
    netWorkNameLabel_ = new ui::Label(QRectF(15, 0, w - 15, 60));
    netWorkNameLabel_->setFont(fonts::systemFont(14));
    netWorkNameLabel_->setTextColor(QColor(51, 51, 51));
    netWorkNameLabel_->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    contentView()->addSubview(netWorkNameLabel_);
    // Half a point high from 59.5, so it ends exactly at the row's 60.
    lineView_ = new ui::View(QRectF(15, 59.5, w - 15, 0.5));
    lineView_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lineView_);
}

void KRNetWorkCell::setNetworkName(const QString& name) {
    networkName_ = name;
    netWorkNameLabel_->setText(name);
}

/*
 * Builds a record row's views once, at fixed places taken from the screen width at that moment,
 * and refills them for each record. setRecordModel writes name, time and icon every time, so a
 * reused cell shows nothing of its former record.
 */
#include "KRCallRecordCell.h"

#include "KRCallViews.h"

#include "Base/Utils/CustomTimeUtils.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

// On a screen 375 wide the name runs from 30 to 265 and the time from 270 to 360. The line at
// 51.5, half a point high, ends at the row height of 52.
KRCallRecordCell::KRCallRecordCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier),
      headImage_(new ui::ImageView(QRectF(0, 0, 30, 52))),
      contantLabel_(new ui::Label(QRectF(30, 0, ui::Screen::width() - 140, 52))),
      timeLabel_(new ui::Label(QRectF(ui::Screen::width() - 105, 0, 90, 52))),
      underLine_(new ui::View(QRectF(30, 51.5, ui::Screen::width() - 30, 0.5))) {
    setSelectionStyle(ui::CellSelectionStyle::Gray);
    headImage_->setImage(ui::Image::named(QStringLiteral("call_out")));
    headImage_->setContentMode(ui::ContentMode::Center);
    headImage_->setUserInteractionEnabled(false);
    // Hidden until setRecordModel has a record to show.
    headImage_->setHidden(true);
    contentView()->addSubview(headImage_);

    contantLabel_->setFont(fonts::systemFont(16));
    contantLabel_->setTextColor(KRCallViews::gray(51));
    contentView()->addSubview(contantLabel_);

    timeLabel_->setFont(fonts::systemFont(14));
    timeLabel_->setTextColor(KRCallViews::gray(153));
    timeLabel_->setTextAlignment(Qt::AlignRight);
    contentView()->addSubview(timeLabel_);

    underLine_->setBackgroundColor(KRCallViews::gray(233));
    contentView()->addSubview(underLine_);
}

void KRCallRecordCell::setRecordModel(const KRCallRecordList& record) {
    contantLabel_->setText(record.calledName.isEmpty() ? record.calledPhone : record.calledName);
    headImage_->setHidden(false);
    timeLabel_->setText(CustomTimeUtils::getRecordTimeWithTimeInter(record.beginCallTime));
}

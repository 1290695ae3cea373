/*
 * Lays out one contact row at fixed offsets across the full screen width; the labels are built
 * once, and only their texts change when the table reuses the row.
 */
#include "KRCallContactsCell.h"

#include "KRCallViews.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

KRCallContactsCell::KRCallContactsCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier),
      nameLabel_(new ui::Label(QRectF(15, 17, ui::Screen::width() - 30, 14))),
      phoneLabel_(new ui::Label(QRectF(15, 17 + 14 + 10, ui::Screen::width() - 30, 13))),
      underLine_(new ui::View(QRectF(15, kRowHeight - 0.5, ui::Screen::width() - 15, 0.5))) {
    nameLabel_->setFont(fonts::systemFont(14));
    nameLabel_->setTextColor(KRCallViews::gray(51));
    contentView()->addSubview(nameLabel_);
    phoneLabel_->setFont(fonts::systemFont(13));
    phoneLabel_->setTextColor(KRCallViews::gray(153));
    contentView()->addSubview(phoneLabel_);
    underLine_->setBackgroundColor(KRCallViews::gray(233));
    contentView()->addSubview(underLine_);
}

// Both texts are overwritten on each call, so a reused cell keeps nothing of the person it showed
// before.
void KRCallContactsCell::setContactsModel(const KRCallContactsList& contact) {
    nameLabel_->setText(contact.name);
    phoneLabel_->setText(contact.phoneNumber);
}

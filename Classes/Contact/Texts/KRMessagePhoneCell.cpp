/*
 * Shows one phone number beside a delete button and reports a tap on that button to a weakly held
 * delegate. The cell deletes nothing itself.
 */
#include "KRMessagePhoneCell.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

KRMessagePhoneCell::KRMessagePhoneCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      indexPath{0, 0},
      phoneLabel_(new ui::Label(QRectF(15, 18, 200, 14))),
      deletePhoneButton_(new ui::Button(QRectF(ui::Screen::width() - 50, 0, 50, 50))) {
    // Laid out for a row 50 high: 18 + 14 + 18 centres the label, and the button fills the height.
    phoneLabel_->setFont(fonts::systemFont(14));
    contentView()->addSubview(phoneLabel_);
    deletePhoneButton_->setImage(ui::Image::named("delivery_phoneClear"));
    deletePhoneButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                  [this] { onClickDeletePhone(); });
    contentView()->addSubview(deletePhoneButton_);
}

void KRMessagePhoneCell::loadMessagePhoneCell(const QString& phone) {
    phoneLabel_->setText(phone);
}

// Reports the label's text and the last indexPath set, so both must be renewed when the cell is
// reused.
void KRMessagePhoneCell::onClickDeletePhone() {
    if (KRMessagePhoneCellDelegate* delegate = delegate_.get()) {
        delegate->KRMPCD_onClickDeletePhone(phoneLabel_->text(), indexPath);
    }
}

/*
 * Declares a reusable row that ties a phone number to its delete button and its place in the
 * table. The table has to set the number, the path and the delegate before the row is used.
 */
#pragma once

#include "KRMessagePhoneCellDelegate.h"

#include "Core/WeakDelegate.h"
#include "UI/Lists/IndexPath.h"
#include "UI/Lists/TableViewCell.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// One recipient: the number as entered and a button that deletes it.
class KRMessagePhoneCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit KRMessagePhoneCell(const QString& reuseIdentifier);

    void loadMessagePhoneCell(const QString& phone);
    void onClickDeletePhone();

    ui::Label* phoneLabel() const { return phoneLabel_; }
    ui::Button* deletePhoneButton() const { return deletePhoneButton_; }
    // Set from outside; until then {0, 0}, the path of the first row.
    ui::IndexPath indexPath;

    KRMessagePhoneCellDelegate* messagePhoneCellDelegate() const { return delegate_.get(); }
    void setMessagePhoneCellDelegate(KRMessagePhoneCellDelegate* delegate) {
        delegate_.reset(delegate);
    }

private:
    ui::Label* phoneLabel_;
    ui::Button* deletePhoneButton_;
    // Held weakly, so the row does not keep its table alive.
    core::WeakDelegate<KRMessagePhoneCellDelegate> delegate_;
};

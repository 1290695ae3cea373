#pragma once

#include "KRCallContactsList.h"

#include "UI/Lists/TableViewCell.h"

namespace ui {
class Label;
class View;
}  // namespace ui

// A row of the contacts tab: the name over the mobile number.
class KRCallContactsCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("KRCallContactsCell");
    static constexpr qreal kRowHeight = 70;

    KRCallContactsCell();

    void setContactsModel(const KRCallContactsList& contact);

    ui::Label* nameLabel() const { return nameLabel_; }
    ui::Label* phoneLabel() const { return phoneLabel_; }

private:
    ui::Label* nameLabel_;
    ui::Label* phoneLabel_;
    ui::View* underLine_;
};

#pragma once

#include "UI/Lists/TableViewCell.h"

// A row of the address-book picker: the name at the left, the numbers at the right. The
// numbers take what the name leaves, cut at their end, and keep clear of the table's index.
class CoreAddressBookCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit CoreAddressBookCell(const QString& reuseIdentifier);

    void layoutSubviews() override;
};

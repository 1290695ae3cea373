#pragma once

#include "UI/Lists/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A menu row of the personal centre: icon, title and an unread-count badge.
class KRPersonalCenterCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("personalCenterCell");

    KRPersonalCenterCell();

    // Blank icon or title texts leave what is shown; a blank count hides the badge.
    void loadKRPersonalCenterCellWithImageName(const QString& imageName, const QString& title,
                                               const QString& msgCount);

    ui::ImageView* personalImageView() const { return personalImageView_; }
    ui::Label* personalLabel() const { return personalLabel_; }
    ui::Label* numberLabel() const { return numberLabel_; }

private:
    ui::ImageView* personalImageView_;
    ui::Label* personalLabel_;
    ui::Label* numberLabel_;
};

#pragma once

#include "UI/Lists/TableViewCell.h"

#include <QJsonValue>

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

// A row of the "my" page's menu: a translucent panel with icon, title, a detail on the
// right and an arrow; the wallet row shows the balance, the messages row an unread dot.
class KRMyCenterCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit KRMyCenterCell(const QString& reuseIdentifier);

    void loadMyCenterWithDisplayImage(const QString& imageName, const QString& name,
                                      const QJsonValue& balance);

    ui::View* displayInfoView() const { return displayInfoView_; }
    ui::ImageView* displayImageView() const { return displayImageView_; }
    ui::Label* displayLabel() const { return displayLabel_; }
    ui::Label* detailLabel() const { return detailLabel_; }
    ui::ImageView* rightArrowImageView() const { return rightArrowImageView_; }
    ui::Label* redBubbleLabel() const { return redBubbleLabel_; }

private:
    ui::View* displayInfoView_ = nullptr;
    ui::ImageView* displayImageView_ = nullptr;
    ui::Label* displayLabel_ = nullptr;
    ui::Label* detailLabel_ = nullptr;
    ui::ImageView* rightArrowImageView_ = nullptr;
    ui::Label* redBubbleLabel_ = nullptr;
};

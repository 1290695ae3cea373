#pragma once

#include "UI/Lists/TableViewCell.h"

#include <QJsonValue>

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The avatar row of the personal details: "头像" and the avatar in a circle.
class KRPersonalIconCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit KRPersonalIconCell(const QString& reuseIdentifier);

    // A blank address shows the small placeholder; any other is loaded.
    void setIconString(const QJsonValue& iconString);
    const QJsonValue& iconString() const { return iconString_; }
    ui::Label* iconLabel() const { return iconLabel_; }
    ui::ImageView* iconImgView() const { return iconImgView_; }

private:
    QJsonValue iconString_;
    ui::Label* iconLabel_ = nullptr;
    ui::ImageView* iconImgView_ = nullptr;
};

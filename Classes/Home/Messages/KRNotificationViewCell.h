#pragma once

#include "UI/Lists/TableViewCell.h"

#include <QJsonObject>

namespace ui {
class ImageView;
}

// A row of the activity list: the activity's banner picture across the screen, no text.
class KRNotificationViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("activityViewCell");

    KRNotificationViewCell();

    // Loads the entry's "img" into the banner.
    void setCellForNotific(const QJsonObject& entry);
    static qreal heightForCell();

    ui::ImageView* activityImageView() const { return activityImageView_; }

private:
    ui::ImageView* activityImageView_;
};

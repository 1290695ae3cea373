#pragma once

#include "UI/Lists/TableViewCell.h"

#include <QJsonObject>

namespace ui {
class Label;
class View;
}  // namespace ui

// A row of the system notifications: the title, a "系统" tag on the service's own notices
// ("type" 1), the content (at most 125 points of it) and the day and time it was sent.
class KRNotificationMessageCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("notificationMessageCell");
    static constexpr qreal kMaxContentHeight = 125;

    KRNotificationMessageCell();

    void setNotificationMessage(const QJsonObject& entry);
    // The content's height (at most 125) and 77 for the rest of the row.
    static qreal heightForNotificationMessageCell(const QJsonObject& entry);

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* tagLabel() const { return tagLabel_; }
    ui::View* contentClip() const { return contentClip_; }
    ui::Label* contentLabel() const { return contentLabel_; }
    ui::Label* timeLabel() const { return timeLabel_; }

private:
    ui::Label* titleLabel_;
    ui::Label* tagLabel_;
    // Cuts the content off below its first 125 points.
    ui::View* contentClip_;
    ui::Label* contentLabel_;
    ui::Label* timeLabel_;
    ui::View* line_;
};

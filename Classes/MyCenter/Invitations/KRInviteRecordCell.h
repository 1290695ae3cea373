#pragma once

#include "KRInviteList.h"

#include "UI/Lists/TableViewCell.h"

namespace ui {
class Label;
class View;
}  // namespace ui

// A row of the invitation records: the header row ("记录" and "获得的奖励") or one invited
// user (masked number, moment of the invitation, reward).
class KRInviteRecordCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("KRInviteRecordCellId");
    static constexpr qreal kHeaderHeight = 50;
    static constexpr qreal kRecordHeight = 67;

    KRInviteRecordCell();

    // 0: the header row; anything else: a record row.
    void selectCellWithType(int type);
    void setInviteList(const KRInviteList& record);

    // An 11-character number with its characters 4 to 7 hidden; any other shown as it is.
    static QString maskedPhone(const QString& phone);
    // A millisecond text as "yyyy-MM-dd HH:mm" in the device's zone; empty for no time.
    static QString setUpTime(const QString& milliseconds);

    ui::Label* leftLabel() const { return leftLabel_; }
    ui::Label* rightLabel() const { return rightLabel_; }
    ui::Label* phoneLabel() const { return phoneLabel_; }
    ui::Label* timeLabel() const { return timeLabel_; }
    ui::Label* awardLabel() const { return awardLabel_; }
    ui::View* underLine() const { return underLine_; }

    void layoutSubviews() override;

private:
    ui::Label* leftLabel_;
    ui::Label* rightLabel_;
    ui::Label* phoneLabel_;
    ui::Label* timeLabel_;
    ui::Label* awardLabel_;
    ui::View* underLine_;
};

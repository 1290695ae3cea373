#pragma once

#include "UI/Lists/TableViewCell.h"

#include <QJsonObject>

namespace ui {
class Label;
class View;
}  // namespace ui

// A reward row: title and amount on one line, then the time and the message.
class KRPrizeTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit KRPrizeTableViewCell(const QString& reuseIdentifier);

    void setCellForPrize(const QJsonObject& prize);
    const QJsonObject& cellForPrize() const { return cellForPrize_; }

    ui::Label* lblTitle() const { return lblTitle_; }
    ui::Label* lblState() const { return lblState_; }
    ui::Label* lblTime() const { return lblTime_; }
    ui::Label* lblMesage() const { return lblMesage_; }

private:
    qreal screenW = 0;
    ui::Label* lblTitle_ = nullptr;
    ui::Label* lblState_ = nullptr;
    ui::Label* lblTime_ = nullptr;
    ui::Label* lblMesage_ = nullptr;
    ui::View* lblLine_ = nullptr;
    QJsonObject cellForPrize_;
};

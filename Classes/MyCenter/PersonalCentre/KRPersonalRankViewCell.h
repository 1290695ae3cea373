#pragma once

#include "UI/Lists/TableViewCell.h"

#include <QJsonObject>

namespace ui {
class Label;
class View;
}  // namespace ui

// A row of a courier ranking: nickname, company, number and place, side by side.
class KRPersonalRankViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit KRPersonalRankViewCell(const QString& reuseIdentifier = QString());

    // Shows "name", "company", "number" and "ranking" of the dictionary.
    void setCellForRanking(const QJsonObject& ranking);
    const QJsonObject& cellForRanking() const { return cellForRanking_; }

    qreal screenW() const { return screenW_; }
    ui::Label* lblNickname() const { return lblNickname_; }
    ui::Label* lblCompany() const { return lblCompany_; }
    ui::Label* lblNumber() const { return lblNumber_; }
    ui::Label* lblRanking() const { return lblRanking_; }
    ui::View* lblLine() const { return lblLine_; }

    void layoutSubviews() override;

private:
    qreal screenW_;
    ui::Label* lblNickname_;
    ui::Label* lblCompany_;
    ui::Label* lblNumber_;
    ui::Label* lblRanking_;
    ui::View* lblLine_;
    QJsonObject cellForRanking_;
};

#pragma once

#include "MyCenter/Wallet/KRAccountDetail.h"
#include "UI/Lists/TableViewCell.h"

#include <QJsonObject>

namespace ui {
class Label;
class View;
}  // namespace ui

// A row of the account flow, 70 points high: what the booking was for, its time and the
// amount, green with "+" for income, orange-red with "-" for an expense.
class KRAccountDetailCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("accountDetailCell");
    static constexpr qreal kHeight = 70;

    KRAccountDetailCell();

    void setAccountDetail(const KRAccountDetail& detail);
    // A raw reply entry: an expense when its title is "提现".
    void setCellForAccount(const QJsonObject& entry);
    const KRAccountDetail& accountDetail() const { return accountDetail_; }
    // The raw entry last given to setCellForAccount().
    const QJsonObject& cellForAccount() const { return cellForAccount_; }

    ui::Label* lblTitle() const { return lblTitle_; }
    ui::Label* lblMoney() const { return lblMoney_; }
    ui::Label* lblTime() const { return lblTime_; }
    ui::View* lblLine() const { return lblLine_; }

private:
    void setItems();
    void showMoney(double amount, bool income);

    KRAccountDetail accountDetail_;
    QJsonObject cellForAccount_;
    ui::Label* lblTitle_ = nullptr;
    ui::Label* lblMoney_ = nullptr;
    ui::Label* lblTime_ = nullptr;
    ui::View* lblLine_ = nullptr;
};

#pragma once

#include "MyCenter/Wallet/KRCashOut.h"
#include "UI/Lists/TableViewCell.h"

namespace ui {
class Label;
class View;
}  // namespace ui

// A row of the cash-out history: bank and card tail with the amount, time with the state
// and, for a failed request, the reason on a third line. Laid out anew for the state of each
// record it shows, so a reused row takes the height of its new record.
class KRWithdrawListCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("withdrawListCell");
    static constexpr int kFailedState = 3;

    explicit KRWithdrawListCell(int type = 0);

    void setCellCashOut(const KRCashOut& cashOut);
    const KRCashOut& cellCashOut() const { return cellCashOut_; }
    int type() const { return type_; }
    // 90 points for a failed request (its reason shows), 70 for any other.
    static qreal heightForType(int type);
    // "bank尾号(last four)".
    static QString titleFor(const KRCashOut& cashOut);

    ui::Label* lblTitle() const { return lblTitle_; }
    ui::Label* lblMoney() const { return lblMoney_; }
    ui::Label* lblTime() const { return lblTime_; }
    ui::Label* lblState() const { return lblState_; }
    ui::Label* lblFail() const { return lblFail_; }
    ui::View* lblLine() const { return lblLine_; }

private:
    void setItems();
    void setCellStateWithType(int type);

    KRCashOut cellCashOut_;
    int type_ = 0;
    ui::Label* lblTitle_ = nullptr;
    ui::Label* lblMoney_ = nullptr;
    ui::Label* lblTime_ = nullptr;
    ui::Label* lblState_ = nullptr;
    ui::Label* lblFail_ = nullptr;
    ui::View* lblLine_ = nullptr;
};

/*
 * Lays out and fills one row of the cash-out history. The constructor makes the labels once; after
 * that each record goes through setCellCashOut, which parses the status, fits the row to it and
 * then sets the texts. The status number decides all that varies in the layout: the row's height,
 * the place of the bottom line and whether the reason shows.
 */
#include "KRWithdrawListCell.h"

#include "Base/Utils/DateExtensions.h"
#include "Base/Utils/KRValue.h"
#include "Fonts/Fonts.h"
#include "MyCenter/Wallet/KRBankCard.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

#include <QDateTime>

namespace krwithdrawlistcell {

const QColor kText(51, 51, 51);
const QColor kSecondary(153, 153, 153);
const QColor kLine(233, 233, 233);

struct State {
    int status;
    const char* text;
    QColor color;
};

const State kStates[] = {
    {1, "处理中", QColor(32, 198, 122)},
    {2, "提现成功", QColor(153, 153, 153)},
    {3, "提现失败", QColor(255, 91, 17)},
};

ui::Label* label(const QFont& font, Qt::Alignment alignment, const QColor& color) {
    auto* l = new ui::Label;
    l->setFont(font);
    l->setTextAlignment(alignment | Qt::AlignVCenter);
    l->setTextColor(color);
    return l;
}

}  // namespace krwithdrawlistcell

KRWithdrawListCell::KRWithdrawListCell(int type)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(ui::CellSelectionStyle::None);
    // The labels must exist before the state is applied, which hides one of them and moves the
    // line.
    setItems();
    setCellStateWithType(type);
}

void KRWithdrawListCell::setItems() {
    using namespace krwithdrawlistcell;
    const qreal w = ui::Screen::width() - 30;
    lblTitle_ = label(fonts::systemFont(14), Qt::AlignLeft, kText);
    // Title and amount share this frame and are kept apart by their left and right alignment; time
    // and state do the same below. The lines run from 15 to 33, 41 to 57 and 63 to 75, so the
    // reason would not fit a 70-point row.
    lblTitle_->setFrame(QRectF(15, 15, w, 18));
    lblMoney_ = label(fonts::systemFont(16), Qt::AlignRight, kText);
    lblMoney_->setFrame(lblTitle_->frame());
    lblTime_ = label(fonts::systemFont(14), Qt::AlignLeft, kSecondary);
    lblTime_->setFrame(QRectF(15, lblTitle_->frame().bottom() + 8, w, 16));
    lblState_ = label(fonts::systemFont(14), Qt::AlignRight, kSecondary);
    lblState_->setFrame(lblTime_->frame());
    lblFail_ = label(fonts::systemFont(12), Qt::AlignRight, kSecondary);
    lblFail_->setFrame(QRectF(15, lblTime_->frame().bottom() + 6, w, 12));
    lblLine_ = new ui::View;
    lblLine_->setBackgroundColor(kLine);
    for (ui::View* v : {static_cast<ui::View*>(lblTitle_), static_cast<ui::View*>(lblMoney_),
                        static_cast<ui::View*>(lblTime_), static_cast<ui::View*>(lblState_),
                        static_cast<ui::View*>(lblFail_), lblLine_}) {
        contentView()->addSubview(v);
    }
}

qreal KRWithdrawListCell::heightForType(int type) {
    return type == kFailedState ? 90 : 70;
}

void KRWithdrawListCell::setCellStateWithType(int type) {
    type_ = type;
    const qreal height = heightForType(type);
    lblFail_->setHidden(type != kFailedState);
    lblLine_->setFrame(QRectF(0, height - 0.5, ui::Screen::width(), 0.5));
}

QString KRWithdrawListCell::titleFor(const KRCashOut& cashOut) {
    return cashOut.bankName + QStringLiteral("尾号") +
           QStringLiteral("(%1)").arg(KRBankCard::lastFour(cashOut.cardNumber));
}

void KRWithdrawListCell::setCellCashOut(const KRCashOut& cashOut) {
    cellCashOut_ = cashOut;
    const int status = KRValue::intValue(QJsonValue(cashOut.cashStatus));
    setCellStateWithType(status);
    QString time;
    if (!cashOut.cashTime.isEmpty()) {
        // The time counts milliseconds: 90000 becomes 90 seconds. An empty time skips this and
        // leaves the label blank, where a 0 would show the start of 1970.
        const qint64 seconds = KRValue::integerValue(QJsonValue(cashOut.cashTime)) / 1000;
        time = DateExtensions::stringWithFormat(QDateTime::fromSecsSinceEpoch(seconds),
                                                QStringLiteral("MM-dd HH:mm"));
    }
    lblTime_->setText(time);
    lblMoney_->setText(
        QString::asprintf("%.2f", KRValue::doubleValue(QJsonValue(cashOut.cashMoney))));
    // Cleared first because the row may be reused: a status outside the table then shows no text
    // instead of the last record's.
    lblState_->setText(QString());
    for (const auto& state : krwithdrawlistcell::kStates) {
        if (state.status == status) {
            lblState_->setText(QString::fromUtf8(state.text));
            lblState_->setTextColor(state.color);
        }
    }
    // Set for every state, as setCellStateWithType has already hidden the label unless the status
    // is 3.
    lblFail_->setText(cashOut.cashReason);
    lblTitle_->setText(titleFor(cashOut));
}

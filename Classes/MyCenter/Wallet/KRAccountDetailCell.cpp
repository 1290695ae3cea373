/*
 * Lays out one booking row and fills it from either of two sources. The constructor builds the
 * labels once; after that setAccountDetail() takes a mapped booking and setCellForAccount() a raw
 * reply entry. Both write the title, the time and the amount anew, so a reused row keeps no text
 * of its former booking, and both leave sign and colour to showMoney().
 */
#include "KRAccountDetailCell.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/DateFormatter.h"
#include "Base/Utils/KRValue.h"
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

#include <QDateTime>

namespace kraccountdetailcell {

const QColor kText(51, 51, 51);
const QColor kSecondary(153, 153, 153);
const QColor kIncome(32, 198, 122);
const QColor kExpense(255, 91, 17);

}  // namespace kraccountdetailcell

KRAccountDetailCell::KRAccountDetailCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(ui::CellSelectionStyle::None);
    setItems();
}

void KRAccountDetailCell::setItems() {
    using namespace kraccountdetailcell;
    const qreal w = ui::Screen::width() - 30;
    lblTitle_ = new ui::Label(QRectF(15, 15, w, 16));
    lblTitle_->setFont(fonts::systemFont(14));
    lblTitle_->setTextColor(kText);
    // Title and money share the full width and differ by alignment. The money runs from 25 to 45,
    // centred on 35, the middle of the 70-point row; the time starts at 15 + 16 + 10 = 41.
    lblMoney_ = new ui::Label(QRectF(15, 25, w, 20));
    lblMoney_->setFont(fonts::systemFont(16));
    lblMoney_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTime_ = new ui::Label(QRectF(15, lblTitle_->frame().bottom() + 10, w, 16));
    lblTime_->setFont(fonts::systemFont(14));
    lblTime_->setTextColor(kSecondary);
    lblLine_ = new ui::View(QRectF(0, kHeight - 0.5, ui::Screen::width(), 0.5));
    lblLine_->setBackgroundColor(QColor(233, 233, 233));
    for (ui::View* v : {static_cast<ui::View*>(lblTitle_), static_cast<ui::View*>(lblMoney_),
                        static_cast<ui::View*>(lblTime_), lblLine_}) {
        contentView()->addSubview(v);
    }
}

void KRAccountDetailCell::showMoney(double amount, bool income) {
    // The sign comes from the flag, so the amount must be unsigned: 12.5 gives "+12.50" or
    // "-12.50", while -12.5 as an expense would give "--12.50".
    lblMoney_->setText(QString::asprintf(income ? "+%.2f" : "-%.2f", amount));
    lblMoney_->setTextColor(income ? kraccountdetailcell::kIncome : kraccountdetailcell::kExpense);
}

void KRAccountDetailCell::setAccountDetail(const KRAccountDetail& detail) {
    accountDetail_ = detail;
    lblTitle_->setText(detail.happenCause);
    // A booking without its time shows none rather than the first minute of 1970; a reused
    // row shows nothing of the booking it held before.
    QString time;
    if (!CustomStringUtils::isBlankString(detail.happenTime)) {
        // Milliseconds become whole seconds: "1500000000000" gives 1500000000, which is 2017-07-14
        // 02:40 in UTC, shown in the device's time zone.
        const qint64 seconds = KRValue::integerValue(QJsonValue(detail.happenTime)) / 1000;
        time = QDateTime::fromSecsSinceEpoch(seconds, DateFormatter::deviceTimeZone())
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    lblTime_->setText(time);
    showMoney(KRValue::doubleValue(QJsonValue(detail.happenMoney)), detail.isIncome != 0);
}

void KRAccountDetailCell::setCellForAccount(const QJsonObject& entry) {
    cellForAccount_ = entry;
    const QString title = KRValue::textValue(entry.value(QStringLiteral("title")));
    lblTitle_->setText(title);
    // The raw time is shown as the entry gives it, without the conversion setAccountDetail()
    // makes.
    lblTime_->setText(KRValue::textValue(entry.value(QStringLiteral("time"))));
    showMoney(KRValue::doubleValue(entry.value(QStringLiteral("money"))),
              title != QStringLiteral("提现"));
}

/*
 * Lays out the labels of a reward row once, each placed from the frame of the one above, and later
 * refills them from a JSON object. The row's owner must give it the height this layout adds up to.
 */
#include "KRPrizeTableViewCell.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

namespace krprizecell {

ui::Label* label(const QRectF& frame, qreal fontSize, const QColor& color) {
    auto* l = new ui::Label(frame);
    l->setFont(fonts::systemFont(fontSize));
    l->setTextColor(color);
    return l;
}

}  // namespace krprizecell

KRPrizeTableViewCell::KRPrizeTableViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    using krprizecell::label;
    screenW = ui::Screen::width();
    const qreal w = screenW - 20;
    lblTitle_ = label(QRectF(10, 5, w, 20), 14, QColor(51, 51, 51));
    // Shares the title's frame: the title reads from the left and the amount is aligned right on
    // the same line.
    lblState_ = label(lblTitle_->frame(), 14, QColor(255, 91, 17));
    lblState_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTime_ = label(QRectF(10, lblTitle_->frame().bottom() + 5, w, 14), 12, QColor(153, 153, 153));
    lblMesage_ = label(QRectF(10, lblTime_->frame().bottom() + 5, w, 14), 12, QColor(51, 51, 51));
    lblMesage_->setNumberOfLines(0);
    lblLine_ = new ui::View(QRectF(0, lblMesage_->frame().bottom() + 4.5, screenW, 0.5));
    lblLine_->setBackgroundColor(QColor(233, 233, 233));
    for (ui::View* v :
         {static_cast<ui::View*>(lblTitle_), static_cast<ui::View*>(lblState_),
          static_cast<ui::View*>(lblTime_), static_cast<ui::View*>(lblMesage_), lblLine_}) {
        contentView()->addSubview(v);
    }
}

// A missing or non-string key gives an empty string, so a reused row keeps no text of the reward
// shown before.
void KRPrizeTableViewCell::setCellForPrize(const QJsonObject& prize) {
    cellForPrize_ = prize;
    lblTitle_->setText(prize.value(QStringLiteral("title")).toString());
    lblTime_->setText(prize.value(QStringLiteral("time")).toString());
    lblState_->setText(prize.value(QStringLiteral("state")).toString());
    lblMesage_->setText(prize.value(QStringLiteral("message")).toString());
}

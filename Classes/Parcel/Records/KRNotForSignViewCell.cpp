/*
 * Builds a row once, a label with a hairline under it, and afterwards only replaces the label's
 * coloured text. The frames come from the screen width read at construction and do not follow a
 * later change of width.
 */
#include "KRNotForSignViewCell.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Screen.h"

KRNotForSignViewCell::KRNotForSignViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(float(ui::Screen::width())) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(ui::CellSelectionStyle::None);
    setItems();
}

void KRNotForSignViewCell::setItems() {
    lblNumber_ = new ui::Label(QRectF(15, 0, screenWidth_ - 30, kHeight));
    lblNumber_->setBackgroundColor(Qt::transparent);
    lblNumber_->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    contentView()->addSubview(lblNumber_);
    // The line starts at the text's left edge and runs to the screen's right edge; 43.5 + 0.5 ends
    // it exactly at kHeight, 44.
    lblLine_ = new ui::View(QRectF(15, 43.5, screenWidth_ - 15, 0.5));
    lblLine_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLine_);
}

void KRNotForSignViewCell::setCellForSign(const QString& number) {
    cellForSign_ = number;
    const QString label = QStringLiteral("单号：");
    ui::AttributedText text;
    text.text = label + number;
    text.font = fonts::systemFont(14);
    text.color = QColor(51, 51, 51);
    // The range covers the 3 characters of "单号：", so the number after them keeps the darker base
    // colour.
    text.ranges.append(ui::TextRange{0, int(label.size()), QColor(153, 153, 153)});
    lblNumber_->setAttributedText(text);
}

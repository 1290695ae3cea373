/*
 * Shows one ranking entry as four equal, centred columns with a hairline at the bottom. The
 * constructor fixes the columns from the screen width, setCellForRanking fills them from a
 * dictionary, and layoutSubviews places the line once the row's height is known.
 */
#include "KRPersonalRankViewCell.h"

#include "Base/Utils/KRValue.h"
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

#include <cmath>

namespace personalrank {

ui::Label* column(qreal x, qreal width, qreal size, const QColor& color) {
    auto* label = new ui::Label(QRectF(x, 5, width, 30));
    label->setFont(fonts::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignHCenter);
    return label;
}

// Turns a null text into an empty one, so the labels are never handed a null string.
QString shown(const QJsonValue& value) {
    const QString text = KRValue::textValue(value);
    return text.isNull() ? QString("") : text;
}

}  // namespace personalrank

KRPersonalRankViewCell::KRPersonalRankViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenW_(ui::Screen::width()) {
    using personalrank::column;
    setSelectionStyle(ui::CellSelectionStyle::None);
    // Rounded down to keep the columns on whole positions: a width of 375 gives 93, with columns
    // at 0, 93, 186 and 279 and 3 left over at the right.
    const qreal w = std::floor(screenW_ / 4);
    const QColor dark(51, 51, 51);
    lblNickname_ = column(0, w, 14, dark);
    lblCompany_ = column(w, w, 14, dark);
    lblNumber_ = column(2 * w, w, 14, dark);
    lblRanking_ = column(3 * w, w, 18, QColor(255, 91, 17));
    lblLine_ = new ui::View;
    lblLine_->setBackgroundColor(QColor(233, 233, 233));
    for (ui::View* view :
         {static_cast<ui::View*>(lblNickname_), static_cast<ui::View*>(lblCompany_),
          static_cast<ui::View*>(lblNumber_), static_cast<ui::View*>(lblRanking_), lblLine_}) {
        contentView()->addSubview(view);
    }
}

// Writes all four labels each time, so a reused cell keeps no text from its former row. The
// dictionary is kept for cellForRanking.
void KRPersonalRankViewCell::setCellForRanking(const QJsonObject& ranking) {
    using personalrank::shown;
    cellForRanking_ = ranking;
    lblNickname_->setText(shown(ranking.value(QStringLiteral("name"))));
    lblCompany_->setText(shown(ranking.value(QStringLiteral("company"))));
    lblNumber_->setText(shown(ranking.value(QStringLiteral("number"))));
    lblRanking_->setText(shown(ranking.value(QStringLiteral("ranking"))));
}

void KRPersonalRankViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // Read after the base class has done its layout. In a content view 44 high the line lies at
    // 43.5.
    const QRectF b = contentView()->bounds();
    lblLine_->setFrame(QRectF(0, b.height() - 0.5, screenW_, 0.5));
}

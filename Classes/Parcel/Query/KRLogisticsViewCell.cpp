/*
 * Lays out one step of a parcel's trace: the text on top, the time under it and a timeline at the
 * left. Setting an entry stores it, fills the views and stacks their frames from the measured
 * height of the text. The row's height comes from that same measurement, so the entry has to be
 * set before the height is asked for.
 */
#include "KRLogisticsViewCell.h"

#include "Base/Utils/DateExtensions.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QDateTime>
#include <cmath>

KRLogisticsViewCell::KRLogisticsViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(float(ui::Screen::width())) {
    setItems();
}

// Used both to draw the text and to measure it; a change of font or spacing here therefore reaches
// the row's height as well.
ui::AttributedText KRLogisticsViewCell::attributeBlack(const QString& text) {
    ui::AttributedText attributed;
    attributed.text = text;
    attributed.font = fonts::systemFont(12);
    attributed.color = QColor(51, 51, 51);
    attributed.paragraph.lineSpacing = 5;
    attributed.paragraph.alignment = Qt::AlignLeft;
    attributed.paragraph.lineBreak = ui::LineBreak::WordWrap;
    return attributed;
}

void KRLogisticsViewCell::setItems() {
    lblTitle_ = new ui::Label;
    lblTitle_->setBackgroundColor(Qt::transparent);
    lblTitle_->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTitle_->setNumberOfLines(0);
    lblTitle_->setFont(fonts::systemFont(12));
    contentView()->addSubview(lblTitle_);
    lblTime_ = new ui::Label;
    lblTime_->setBackgroundColor(Qt::transparent);
    lblTime_->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTime_->setTextColor(QColor(153, 153, 153));
    lblTime_->setFont(fonts::systemFont(12));
    contentView()->addSubview(lblTime_);
    lineRow_ = new ui::View;
    lineRow_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lineRow_);
    lineCol_ = new ui::View;
    lineCol_->setBackgroundColor(QColor(215, 215, 215));
    contentView()->addSubview(lineCol_);
    imageIcon_ = new ui::ImageView;
    imageIcon_->setBackgroundColor(Qt::transparent);
    imageIcon_->setCornerRadius(5);
    imageIcon_->setClipsToBounds(true);
    // Added after the vertical line, so the dot is drawn over it.
    contentView()->addSubview(imageIcon_);
}

qreal KRLogisticsViewCell::textHeight() const {
    const QJsonValue content = cellForLogistics_.value(QStringLiteral("content"));
    const QString text = content.toString();
    if (text.isEmpty()) {
        return 0;
    }
    // The width is the title label's own, w - 80, so lines wrap as measured. A height of 33.6
    // gives 34, and an exact 34 gives 35.
    return std::floor(
        ui::TextLayout::boundingSize(attributeBlack(text), screenWidth_ - 80).height() + 1);
}

qreal KRLogisticsViewCell::LogisticsCellHeight() const {
    const qreal text = textHeight();
    // The 49 is what surrounds the text: 15 above it, 5 down to the time, 14 for the time, 14.5 to
    // the hairline and 0.5 for the line itself. A text of 34 makes a row of 83.
    return text == 0 ? kEmptyHeight : text + 49;
}

void KRLogisticsViewCell::setCellForLogistics(const QJsonObject& entry, const ui::IndexPath& path) {
    // Stored before anything is measured, since textHeight() reads the entry from this field.
    cellForLogistics_ = entry;
    path_ = path;
    const bool first = path.row == 0;
    imageIcon_->setImage(ui::Image::named(first ? QStringLiteral("query_logisticsselected")
                                                : QStringLiteral("query_logistics")));
    const QDateTime time = DateExtensions::dateFromString(
        entry.value(QStringLiteral("time")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The seconds are dropped for display, and a time that cannot be parsed leaves the label
    // empty.
    lblTime_->setText(
        time.isValid() ? DateExtensions::stringWithFormat(time, QStringLiteral("yyyy-MM-dd HH:mm"))
                       : QString());
    lblTitle_->setAttributedText(attributeBlack(entry.value(QStringLiteral("content")).toString()));

    const qreal w = screenWidth_;
    const qreal text = textHeight();
    lblTitle_->setFrame(QRectF(60, 15, w - 80, text));
    imageIcon_->setFrame(QRectF(25, 18, 10, 10));
    lblTime_->setFrame(QRectF(60, 15 + text + 5, w - 80, 14));
    const qreal timeBottom = lblTime_->frame().bottom();
    lineRow_->setFrame(QRectF(60, timeBottom + 14.5, w - 60, 0.5));
    // The first row's line starts at the dot's centre, y = 18 + 5 = 23; later rows start at 0 to
    // meet the line of the row above.
    const qreal lineTop = first ? imageIcon_->frame().center().y() : 0;
    // Subtracting the top keeps the lower end at timeBottom + 15 in both cases. With a text of 34
    // the time ends at 68 and the line at 83, the row's height. The x of 30 is the dot's centre,
    // 25 + 5.
    lineCol_->setFrame(QRectF(30, lineTop, 0.5, timeBottom + 15 - lineTop));
}

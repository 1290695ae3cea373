/*
 * Lays out a two-line table row once, at construction, and refills its labels for each scan record
 * handed to it. The number and time come from the record, but the courier's name is read from the
 * stored "localUserInfo" while filling, so a row shows the name stored at that moment. Both
 * labelled texts start from attribute() and then have their label part recoloured.
 */
#include "KRScanUploadViewCell.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/DateExtensions.h"

#include "Defaults/Defaults.h"
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

#include <QDateTime>

namespace krscanuploadcell {

const QColor kDarkGrey(51, 51, 51);
const QColor kLightGrey(153, 153, 153);

// The label part in the lighter grey, the value after it in the base look.
ui::AttributedText labelled(const QString& label, const QJsonValue& value) {
    // A blank value leaves the label standing alone.
    const QString text = CustomStringUtils::isBlankString(value) ? QString() : value.toString();
    ui::AttributedText attributed = KRScanUploadViewCell::attribute(label + text);
    // For "单号：" the range covers the first 3 characters, so the number after it keeps the dark
    // grey.
    attributed.ranges.append(ui::TextRange{0, int(label.size()), kLightGrey});
    return attributed;
}

}  // namespace krscanuploadcell

KRScanUploadViewCell::KRScanUploadViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(float(ui::Screen::width())) {
    setup();
}

void KRScanUploadViewCell::setup() {
    setBackgroundColor(Qt::white);
    setSelectionStyle(ui::CellSelectionStyle::None);

    lblNumber_ = new ui::Label(QRectF(15, 14, screenWidth_ - 30, 16));
    contentView()->addSubview(lblNumber_);

    // The number line ends at 14 + 16 = 30, so this line runs from 38 to 54.
    const QRectF nameFrame(15, lblNumber_->frame().bottom() + 8, screenWidth_ - 30, 16);
    lblNickname_ = new ui::Label(nameFrame);
    contentView()->addSubview(lblNickname_);

    // Takes the name's frame and aligns right, so the two share the second line.
    lblTime_ = new ui::Label(nameFrame);
    lblTime_->setFont(fonts::systemFont(14));
    lblTime_->setTextColor(krscanuploadcell::kLightGrey);
    lblTime_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contentView()->addSubview(lblTime_);

    // 65.5 + 0.5 = 66, the row's kHeight: the line sits on the bottom edge.
    lineView_ = new ui::View(QRectF(0, 65.5, screenWidth_, 0.5));
    lineView_->setBackgroundColor(QColor(221, 221, 221));
    contentView()->addSubview(lineView_);
}

ui::AttributedText KRScanUploadViewCell::attribute(const QString& text) {
    ui::AttributedText attributed;
    attributed.text = text;
    attributed.font = fonts::systemFont(14);
    attributed.color = krscanuploadcell::kDarkGrey;
    return attributed;
}

void KRScanUploadViewCell::setCellForNumber(const QJsonObject& record) {
    const QJsonValue name =
        defaults::value(QStringLiteral("localUserInfo")).toObject().value(QStringLiteral("name"));
    lblNickname_->setAttributedText(krscanuploadcell::labelled(QStringLiteral("收件员："), name));
    lblNumber_->setAttributedText(
        krscanuploadcell::labelled(QStringLiteral("单号："), record.value(QStringLiteral("odd"))));

    const QJsonValue time = record.value(QStringLiteral("time"));
    if (CustomStringUtils::isBlankString(time)) {
        // A reused row would otherwise keep the time of the record it showed before.
        lblTime_->setText(QString());
        return;
    }
    // Whole seconds: the milliseconds are cut off, not rounded.
    const qint64 seconds = time.toString().toLongLong() / 1000;
    const QString shown = DateExtensions::stringWithFormat(QDateTime::fromSecsSinceEpoch(seconds),
                                                           QStringLiteral("yyyy-MM-dd HH:mm"));
    lblTime_->setText(shown);
}

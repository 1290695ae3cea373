/*
 * Draws the rows of the invitation list with one cell class for two looks. The constructor makes
 * the views of both the header and the record look, selectCellWithType shows one set and hides the
 * other, and setInviteList fills the record set. Layout places both sets each time, so switching
 * the look needs no new frames. A reused cell keeps its old look and texts until these methods are
 * called again.
 */
#include "KRInviteRecordCell.h"

#include "Base/Utils/KRValue.h"
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"

#include <QDateTime>

namespace inviterecordcell {

constexpr qreal kMargin = 20;
constexpr qreal kLineHeight = 0.5;

ui::Label* label(qreal size, const QColor& color, Qt::Alignment alignment) {
    auto* label = new ui::Label;
    label->setFont(fonts::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

qreal lineHeight(const ui::Label* label) {
    return QFontMetricsF(label->font()).height();
}

}  // namespace inviterecordcell

KRInviteRecordCell::KRInviteRecordCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    using inviterecordcell::label;
    setSelectionStyle(ui::CellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    const QColor dark(51, 51, 51);
    const QColor grey(153, 153, 153);
    leftLabel_ = label(14, grey, Qt::AlignLeft);
    leftLabel_->setText(QStringLiteral("记录"));
    rightLabel_ = label(14, grey, Qt::AlignRight);
    rightLabel_->setText(QStringLiteral("获得的奖励"));
    phoneLabel_ = label(16, dark, Qt::AlignLeft);
    timeLabel_ = label(13, grey, Qt::AlignLeft);
    awardLabel_ = label(16, QColor(32, 198, 122), Qt::AlignRight);
    underLine_ = new ui::View;
    underLine_->setBackgroundColor(QColor(235, 235, 235));
    // The casts give the list one element type; a mix of label and view pointers would not
    // compile.
    for (ui::View* view : {static_cast<ui::View*>(leftLabel_), static_cast<ui::View*>(rightLabel_),
                           static_cast<ui::View*>(phoneLabel_), static_cast<ui::View*>(timeLabel_),
                           static_cast<ui::View*>(awardLabel_), underLine_}) {
        contentView()->addSubview(view);
    }
    // Starts as a header row, so the two sets are not shown on top of each other before the caller
    // chooses.
    selectCellWithType(0);
}

// The table passes its row number here, which makes row 0 the header.
void KRInviteRecordCell::selectCellWithType(int type) {
    const bool header = type == 0;
    leftLabel_->setHidden(!header);
    rightLabel_->setHidden(!header);
    phoneLabel_->setHidden(header);
    timeLabel_->setHidden(header);
    awardLabel_->setHidden(header);
    underLine_->setHidden(header);
}

void KRInviteRecordCell::setInviteList(const KRInviteList& record) {
    phoneLabel_->setText(maskedPhone(record.phone));
    timeLabel_->setText(QStringLiteral("邀请成功 %1").arg(setUpTime(record.timeStamp)));
    // The amount is shown without decimals, rounded: 7.6 reads as 8.
    awardLabel_->setText(QStringLiteral("%1元奖励").arg(QString::asprintf("%.0f", record.money)));
}

// "12345678901" becomes "123****8901", while a number of 10 characters comes back whole.
QString KRInviteRecordCell::maskedPhone(const QString& phone) {
    if (phone.size() != 11) {
        return phone;
    }
    // By position: the same four digits elsewhere in the number stay shown.
    return phone.left(3) + QStringLiteral("****") + phone.mid(7);
}

// "60000" is 60 seconds, shown as "1970-01-01 00:01" where the zone is UTC. A blank text is caught
// first, as it would otherwise go on to be converted as a number.
QString KRInviteRecordCell::setUpTime(const QString& milliseconds) {
    if (milliseconds.trimmed().isEmpty()) {
        return QString("");
    }
    const qint64 seconds = KRValue::integerOfDouble(KRValue::doubleValue(milliseconds) / 1000);
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// At a width of 375 the phone runs from 20 to 221 and the award from 154 to 355. The frames
// overlap, but the texts are aligned to opposite edges.
void KRInviteRecordCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    using inviterecordcell::kMargin;
    using inviterecordcell::lineHeight;
    const qreal w = contentView()->bounds().width();
    const qreal inner = w - 2 * kMargin;
    leftLabel_->setFrame(QRectF(kMargin, 20, inner / 2, lineHeight(leftLabel_)));
    rightLabel_->setFrame(QRectF(w / 2, 20, inner / 2, lineHeight(rightLabel_)));
    const qreal phoneHeight = lineHeight(phoneLabel_);
    phoneLabel_->setFrame(QRectF(kMargin, 14, inner * 0.6, phoneHeight));
    timeLabel_->setFrame(QRectF(kMargin, 14 + phoneHeight + 9, inner, lineHeight(timeLabel_)));
    // Takes the phone's height because both use size 16 and share one line.
    awardLabel_->setFrame(QRectF(kMargin + inner * 0.4, 14, inner * 0.6, phoneHeight));
    underLine_->setFrame(QRectF(kMargin,
                                contentView()->bounds().height() - inviterecordcell::kLineHeight,
                                inner, inviterecordcell::kLineHeight));
}

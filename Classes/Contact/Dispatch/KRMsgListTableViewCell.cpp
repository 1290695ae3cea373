/*
 * Draws one record: number, badge and time on the first line, the wrapped message below and a
 * hairline at the bottom. The three fillers set the first line and end in showMessage, which
 * stores messageText_, marks the link and lays the row out. messageForHeight measures that same
 * text for the layout and for cellForHeight, so a cell must be filled before its height is asked
 * for.
 */
#include "KRMsgListTableViewCell.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/DateExtensions.h"
#include "Base/Utils/KRValue.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Text/LinkLabel.h"
#include "UI/Views/Screen.h"

#include <QDateTime>
#include <cmath>

namespace msglistcell {

constexpr qreal kMargin = 15;
constexpr qreal kLineHeight = 16;
constexpr qreal kMessageGap = 9;

QColor grey(int level) {
    return QColor(level, level, level);
}

// Rounded down, so callers add at least 1: a text 87.6 wide gives 87, and a frame of 88 holds it.
qreal singleWidth(const ui::Label* label) {
    return std::floor(ui::TextLayout::singleLineWidth(label->text(), label->font()));
}

// "MM-dd HH:mm" of a time in milliseconds since 1970; empty for a blank time. A time that is
// no number reads as 0.
QString timeText(const QString& time) {
    if (CustomStringUtils::isBlankString(time)) {
        return QString();
    }
    // Whole seconds are enough for the format; the division drops the milliseconds. The result is
    // in the device's local time.
    const qint64 seconds = KRValue::integerValue(time) / 1000;
    return DateExtensions::stringWithFormat(QDateTime::fromSecsSinceEpoch(seconds),
                                            QStringLiteral("MM-dd HH:mm"));
}

}  // namespace msglistcell

KRMsgListTableViewCell::KRMsgListTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier),
      lblPhones_(new ui::Label),
      lblStatue_(new ui::Label),
      lblTimes_(new ui::Label),
      lblMessage_(new ui::LinkLabel),
      lblLines_(new ui::View),
      screenWidth_(ui::Screen::width()) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(ui::CellSelectionStyle::None);

    lblPhones_->setFont(fonts::systemFont(16));
    lblPhones_->setTextColor(msglistcell::grey(51));
    contentView()->addSubview(lblPhones_);

    lblStatue_->setFont(fonts::systemFont(10));
    lblStatue_->setTextColor(QColor(255, 91, 17));
    lblStatue_->setTextAlignment(Qt::AlignCenter);
    lblStatue_->setBorder(0.5, QColor(255, 91, 17));
    lblStatue_->setClipsToBounds(true);
    lblStatue_->setText(kFailed);
    contentView()->addSubview(lblStatue_);

    lblTimes_->setFont(fonts::systemFont(12));
    lblTimes_->setTextColor(msglistcell::grey(153));
    lblTimes_->setTextAlignment(Qt::AlignRight);
    contentView()->addSubview(lblTimes_);

    lblMessage_->setNumberOfLines(0);
    lblMessage_->setLinkColor(msglistcell::grey(51));
    // path_ is read when the link is tapped, not when the action is set, so a reused cell reports
    // the row it shows now.
    lblMessage_->setLinkAction([this] {
        if (delegate_) {
            delegate_->tableViewCellWithKRMsgList(this, path_);
        }
    });
    contentView()->addSubview(lblMessage_);

    lblLines_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLines_);
}

ui::AttributedText KRMsgListTableViewCell::attribute() const {
    ui::ParagraphStyle paragraph;
    paragraph.lineSpacing = 10;
    paragraph.alignment = Qt::AlignLeft;
    paragraph.lineBreak = ui::LineBreak::CharWrap;
    return {QString(), fonts::systemFont(14), msglistcell::grey(153), paragraph};
}

// Used for both drawing and measuring; styling the text in only one of them would make the heights
// wrong.
ui::AttributedText KRMsgListTableViewCell::attributed(const QString& text) const {
    ui::AttributedText styled = attribute();
    styled.text = text;
    return styled;
}

void KRMsgListTableViewCell::setNumberAndTime(const KRMessageInfo& info) {
    lblPhones_->setText(CustomStringUtils::isBlankString(info.phone) ? QString() : info.phone);
    lblTimes_->setText(msglistcell::timeText(info.time));
}

void KRMsgListTableViewCell::showMessage(const QString& content, bool failed) {
    lblStatue_->setHidden(!failed);
    // The link's place is counted from the end: a content of 10 characters plus the 4 of kResend
    // gives 14, so the link starts at 10.
    messageText_ = failed ? content + kResend : content;
    lblMessage_->setAttributedText(attributed(messageText_));
    if (failed) {
        // Only the appended words are the link, even when the text itself holds them.
        lblMessage_->addLink(int(messageText_.size() - kResend.size()), int(kResend.size()));
    }
    // Label widths and the message's height have changed, so the frames are worked out again at
    // once.
    layoutSubviews();
}

void KRMsgListTableViewCell::setCellWithMessageInfo(const KRMessageInfo& info,
                                                    const ui::IndexPath& path) {
    info_ = info;
    path_ = path;
    setNumberAndTime(info);
    // A reused cell may carry another filler's badge text.
    lblStatue_->setText(kFailed);
    // Comes last, because its layout measures the number, badge and time set before it.
    showMessage(info.content, info.succed == 0);
}

// Keeps the record in cellForMsg_ and leaves info_ alone. Time and status appear as given, and
// only a status equal to kFailed shows the badge and link.
void KRMsgListTableViewCell::setCellWithMsg(const QJsonObject& msg, const ui::IndexPath& path) {
    cellForMsg_ = msg;
    path_ = path;
    lblPhones_->setText(KRValue::textValue(msg.value(QStringLiteral("phone"))));
    lblTimes_->setText(KRValue::textValue(msg.value(QStringLiteral("time"))));
    const QString status = KRValue::textValue(msg.value(QStringLiteral("status")));
    lblStatue_->setText(status);
    showMessage(KRValue::textValue(msg.value(QStringLiteral("message"))), status == kFailed);
}

void KRMsgListTableViewCell::setCellWithCallInfo(const KRMessageInfo& info,
                                                 const ui::IndexPath& path) {
    info_ = info;
    path_ = path;
    setNumberAndTime(info);
    showMessage(info.content, false);
}

qreal KRMsgListTableViewCell::messageForHeight() const {
    if (messageText_.isEmpty()) {
        return msglistcell::kLineHeight;
    }
    const qreal limit = screenWidth_ - 2 * msglistcell::kMargin;
    const ui::AttributedText text = attributed(messageText_);
    const qreal single = ui::TextLayout::singleLineWidth(messageText_, text.font);
    qreal height;
    // On a screen 375 wide the limit is 345. A text of 344.5 gives 345 and stays on one line; one
    // of 345.2 gives 346 and is measured wrapped.
    if (std::floor(single + 1) > limit) {
        height = ui::TextLayout::boundingSize(text, limit).height();
    } else {
        height = ui::TextLayout::boundingSize(text, 1e6).height();
    }
    // Rounded up so the last line is not clipped, and never below one line.
    return std::max(std::floor(height + 1), msglistcell::kLineHeight);
}

void KRMsgListTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const qreal m = msglistcell::kMargin;
    const qreal h = msglistcell::kLineHeight;
    // Each frame starts from the one before. With a number 95 wide and a badge text 40 wide, the
    // number ends at 15 + 96 = 111, the badge runs from 121 to 177 and the time starts at 187.
    lblPhones_->setFrame(QRectF(m, m, msglistcell::singleWidth(lblPhones_) + 1, h));
    // A hidden badge still keeps its place, so the time stands where it would.
    lblStatue_->setFrame(
        QRectF(lblPhones_->frame().right() + 10, m, msglistcell::singleWidth(lblStatue_) + 16, h));
    lblStatue_->setCornerRadius(h / 2);
    const qreal timeX = lblStatue_->frame().right() + 10;
    lblTimes_->setFrame(QRectF(timeX, m, screenWidth_ - timeX - m, h));
    const qreal messageHeight = messageForHeight();
    lblMessage_->setFrame(QRectF(m, lblPhones_->frame().bottom() + msglistcell::kMessageGap,
                                 screenWidth_ - 2 * m, messageHeight));
    // The hairline ends exactly at cellForHeight: for a message height H it starts at H + 54.5 and
    // is 0.5 thick.
    lblLines_->setFrame(QRectF(m, lblMessage_->frame().bottom() + m - 0.5, screenWidth_ - m, 0.5));
}

/*
 * Lays out a notification row by hand from measured text. The table first asks the static height
 * method for a row's height and fills a cell through setNotificationMessage; both take the
 * content's height from contentHeight, so the row and its frames agree. The constructor fixes
 * fonts, colours and the view tree, while texts, frames and the tag's visibility are set anew for
 * each entry because cells are reused.
 */
#include "KRNotificationMessageCell.h"

#include "Base/Utils/DateExtensions.h"
#include "Base/Utils/KRValue.h"
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Screen.h"

#include <QFontMetricsF>
#include <QtMath>

namespace notificationmessagecell {

const QString kSystemTag = QStringLiteral("系统");
const QColor kGreen(32, 198, 122);
const QColor kGrey(153, 153, 153);
constexpr qreal kLeft = 15;
constexpr qreal kTitleTop = 15;
constexpr qreal kTitleHeight = 16;
constexpr qreal kContentTop = 43;
constexpr qreal kTimeHeight = 14;

QFont tagFont() {
    return fonts::systemFont(11);
}

QFont contentFont() {
    return fonts::systemFont(14);
}

ui::ParagraphStyle contentStyle() {
    ui::ParagraphStyle style;
    style.lineSpacing = 5;
    style.lineBreak = ui::LineBreak::WordWrap;
    return style;
}

qreal contentWidth() {
    return ui::Screen::width() - 2 * kLeft;
}

QString textOf(const QJsonObject& entry, const char* key) {
    return KRValue::textValue(entry.value(QLatin1String(key)));
}

// The table makes the same test on "type" to decide which rows can be deleted, so the tag and that
// rule should change together.
bool isSystemNotice(const QJsonObject& entry) {
    return KRValue::integerValue(entry.value(QStringLiteral("type"))) == 1;
}

// Lines enough to fill the content's most room, and one more: below them nothing shows, and
// a long content is laid out no further.
int linesThatShow() {
    const qreal line = QFontMetricsF(contentFont()).height();
    return int(KRNotificationMessageCell::kMaxContentHeight / line) + 2;
}

// Measured on the content as the service sent it, before its "/" go.
qreal contentHeight(const QJsonObject& entry) {
    const QSizeF size = ui::TextLayout::boundingSize(
        textOf(entry, "content"), contentFont(), contentWidth(), contentStyle(), linesThatShow());
    // Adding 1 before rounding down keeps a fractional last line from being cut: 40.3 gives 41,
    // and so does an even 40. A height of 130 is held to 125.
    return std::min<qreal>(qFloor(size.height() + 1), KRNotificationMessageCell::kMaxContentHeight);
}

// "MM-dd HH:mm" of a time in milliseconds; nothing for an entry without one.
QString timeText(const QJsonValue& time) {
    if (KRValue::textValue(time).isEmpty()) {
        return QString();
    }
    // The whole-number division drops the milliseconds, so 59999 becomes 59 seconds. The date made
    // from it is in the local time zone.
    const qint64 seconds = KRValue::integerValue(time) / 1000;
    return DateExtensions::stringWithFormat(QDateTime::fromSecsSinceEpoch(seconds),
                                            QStringLiteral("MM-dd HH:mm"));
}

}  // namespace notificationmessagecell

KRNotificationMessageCell::KRNotificationMessageCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier),
      titleLabel_(new ui::Label),
      tagLabel_(new ui::Label),
      contentClip_(new ui::View),
      contentLabel_(new ui::Label),
      timeLabel_(new ui::Label),
      line_(new ui::View) {
    using namespace notificationmessagecell;
    setBackgroundColor(Qt::white);
    setSelectionStyle(ui::CellSelectionStyle::None);
    setSeparator(Qt::transparent, 0);
    ui::View* content = contentView();

    titleLabel_->setFont(fonts::systemFont(16));
    titleLabel_->setTextColor(QColor(51, 51, 51));
    content->addSubview(titleLabel_);

    tagLabel_->setFont(tagFont());
    tagLabel_->setTextColor(Qt::white);
    tagLabel_->setTextAlignment(Qt::AlignCenter);
    tagLabel_->setBackgroundColor(kGreen);
    tagLabel_->setBorder(1, kGreen);
    tagLabel_->setCornerRadius(2);
    tagLabel_->setClipsToBounds(true);
    tagLabel_->setText(kSystemTag);
    tagLabel_->setHidden(true);
    content->addSubview(tagLabel_);

    contentClip_->setClipsToBounds(true);
    content->addSubview(contentClip_);
    // The same limit is used when the text is measured, so the label draws no more lines than its
    // height was worked out for.
    contentLabel_->setNumberOfLines(notificationmessagecell::linesThatShow());
    contentClip_->addSubview(contentLabel_);

    timeLabel_->setFont(fonts::systemFont(12));
    timeLabel_->setTextColor(kGrey);
    content->addSubview(timeLabel_);

    line_->setBackgroundColor(QColor(233, 233, 233));
    content->addSubview(line_);
}

void KRNotificationMessageCell::setNotificationMessage(const QJsonObject& entry) {
    using namespace notificationmessagecell;
    const qreal screenWidth = ui::Screen::width();
    const bool system = isSystemNotice(entry);
    // The 10 extra points leave 5 on either side of the centred text.
    const qreal tagWidth = ui::TextLayout::singleLineWidth(kSystemTag, tagFont()) + 10;

    const QString title = textOf(entry, "title");
    // Beside a tag, the 35 is the left margin of 15, the gap of 5 and 15 at the right. On a screen
    // 375 wide with a tag of 32, the title gets at most 308, and the tag ends at 15 + 308 + 5 + 32
    // = 360.
    const qreal widest = system ? screenWidth - tagWidth - 35 : screenWidth - 2 * kLeft;
    const qreal titleWidth =
        std::min(ui::TextLayout::singleLineWidth(title, titleLabel_->font()), widest);
    titleLabel_->setFrame(QRectF(kLeft, kTitleTop, titleWidth, kTitleHeight));
    titleLabel_->setText(title);

    // Set both ways, since a reused cell may still show the tag of its last entry.
    tagLabel_->setHidden(!system);
    tagLabel_->setFrame(QRectF(kLeft + titleWidth + 5, kTitleTop, tagWidth, 15));

    const qreal height = contentHeight(entry);
    contentClip_->setFrame(QRectF(kLeft, kContentTop, contentWidth(), height));
    const ui::AttributedText shown{textOf(entry, "content").remove(QLatin1Char('/')), contentFont(),
                                   kGrey, contentStyle()};
    // From its first line down, as far as the clip can show: the clip shows its top.
    const qreal whole =
        qCeil(ui::TextLayout::boundingSize(shown, contentWidth(), linesThatShow()).height());
    // The label may be taller than its clip but not shorter. A text 163 high in a clip of 125
    // keeps its full frame, and the lower 38 points are cut off.
    contentLabel_->setFrame(QRectF(0, 0, contentWidth(), std::max(whole, height)));
    contentLabel_->setAttributedText(shown);

    const qreal timeTop = kContentTop + height + 10;
    timeLabel_->setFrame(QRectF(kLeft, timeTop, contentWidth(), kTimeHeight));
    timeLabel_->setText(timeText(entry.value(QStringLiteral("time"))));

    line_->setFrame(QRectF(0, timeTop + kTimeHeight + 9.5, screenWidth, 0.5));
}

qreal KRNotificationMessageCell::heightForNotificationMessageCell(const QJsonObject& entry) {
    // The 77 adds up the fixed parts of setNotificationMessage: 43 above the content, 10 below it,
    // 14 for the time, 9.5 more and the 0.5 line. Content 60 high makes a row of 137. A change to
    // one of those distances has to be made here too.
    return notificationmessagecell::contentHeight(entry) + 77;
}

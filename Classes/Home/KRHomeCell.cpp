/*
 * Draws one broadcast as a table row: horn, title, date, delete button, wrapped text and a thin
 * rule. The constructor makes the views once, and loadHomeCellWithMessage() sets texts and frames
 * anew for each broadcast, from the title down. rowHeightForText() and the layout share
 * textHeight(), so the height it gives fits what is drawn; a change to the vertical spacing has to
 * be made in both. A tap on delete goes to the delegate with the message.
 */
#include "KRHomeCell.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/CustomTimeUtils.h"
#include "Fonts/Fonts.h"
#include "Home/KRHomeMessage.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

namespace krhomecell {

constexpr qreal kTextLeft = 34;
constexpr qreal kTitleTop = 15;
constexpr qreal kTitleHeight = 16;
constexpr qreal kDateHeight = 13;
constexpr qreal kDeleteWidth = 50;

QFont detailFont() {
    return fonts::systemFont(14);
}

qreal detailWidth() {
    // The text starts at 34, so taking off 49 leaves 15 free at the right: on a screen 375 wide it
    // gets 326.
    return ui::Screen::width() - 49;
}

}  // namespace krhomecell

KRHomeCell::KRHomeCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(ui::CellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    const qreal width = ui::Screen::width();
    ui::View* content = contentView();
    content->setBackgroundColor(Qt::transparent);

    horn_ = new ui::ImageView(ui::Image::named(QStringLiteral("home_horn-1")));
    horn_->setFrame(QRectF(15, 15, 16, 16));
    content->addSubview(horn_);

    title_ = new ui::Label(
        QRectF(krhomecell::kTextLeft, krhomecell::kTitleTop, 0, krhomecell::kTitleHeight));
    title_->setFont(fonts::systemFont(16));
    title_->setTextColor(Qt::white);
    title_->setText(QStringLiteral("Quillo播报"));
    content->addSubview(title_);

    date_ = new ui::Label;
    date_->setFont(fonts::systemFont(13));
    date_->setTextColor(QColor(122, 153, 175));
    content->addSubview(date_);

    delete_ =
        new ui::Button(QRectF(width - krhomecell::kDeleteWidth, 15, krhomecell::kDeleteWidth, 31));
    delete_->setImage(ui::Image::named(QStringLiteral("home_delete")));
    // Insets of -15 at the top and the right take the phone's picture half that way, towards
    // the corner.
    delete_->setImageEdgeInsets(QMarginsF(0, -7.5, -7.5, 0));
    delete_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickDelete(); });
    content->addSubview(delete_);

    detail_ = new ui::Label;
    detail_->setFont(krhomecell::detailFont());
    detail_->setTextColor(Qt::white);
    detail_->setNumberOfLines(0);
    detail_->setLineBreakMode(ui::LineBreak::WordWrap);
    content->addSubview(detail_);

    line_ = new ui::View;
    QColor rule(233, 233, 233);
    rule.setAlphaF(0.2);
    line_->setBackgroundColor(rule);
    content->addSubview(line_);
    // The table's own rule stays off: the row draws its own.
    setSeparator(Qt::transparent, 15);
}

KRHomeCell::~KRHomeCell() = default;

qreal KRHomeCell::textHeight(const QString& msg) {
    ui::ParagraphStyle style;
    style.lineBreak = ui::LineBreak::WordWrap;
    const qreal height = msg.isEmpty()
                             ? 0
                             : ui::TextLayout::boundingSize(msg, krhomecell::detailFont(),
                                                            krhomecell::detailWidth(), style)
                                   .height();
    // The floor of 14 keeps room for a line when the message is empty, which is not measured at
    // all.
    return qMax<qreal>(14, height);
}

qreal KRHomeCell::rowHeightForText(const QString& msg) {
    // The 61 is 15 above the title, 16 of title, 15 down to the text and 15 below it. An empty
    // message gives 14 + 61 = 75, with the text from 46 to 60 and the rule from 74.5 to 75.
    return textHeight(msg) + 61;
}

void KRHomeCell::loadHomeCellWithMessage(const std::shared_ptr<const KRHomeMessage>& message) {
    message_ = message;
    // Without a message there is nothing to lay out, so the labels and frames stay as they were.
    if (!message) {
        return;
    }
    const qreal width = ui::Screen::width();
    const QString date = CustomTimeUtils::parseTimeInterToTime(message->date);
    // The date is measured first, since the room left for the title depends on it.
    const qreal dateWidth = ui::TextLayout::singleLineWidth(date, date_->font());
    // A long title is cut short in favour of the date and the delete button: on a screen 375 wide
    // with a date 100 wide it gets at most 375 - 34 - 50 - 100 = 191.
    const qreal titleWidth =
        qMin(ui::TextLayout::singleLineWidth(message->title, title_->font()),
             width - krhomecell::kTextLeft - krhomecell::kDeleteWidth - dateWidth);
    title_->setText(message->title);
    title_->setFrame(QRectF(krhomecell::kTextLeft, krhomecell::kTitleTop,
                            qMax<qreal>(0, titleWidth), krhomecell::kTitleHeight));
    date_->setText(date);
    // Title and date end on the same line: the title runs from 15 to 31, so the date, 13 high,
    // starts at 18.
    date_->setFrame(QRectF(title_->frame().right() + 5,
                           title_->frame().bottom() - krhomecell::kDateHeight, dateWidth,
                           krhomecell::kDateHeight));

    // Slashes are dropped from the shown text only: "a/b" reads "ab", and "//" leaves the label
    // empty.
    const QString detail = QString(message->msg).remove(QLatin1Char('/'));
    // A reused row would otherwise keep the text of the broadcast it showed before.
    detail_->setText(CustomStringUtils::isBlankString(detail) ? QString() : detail);
    // Measured with the slashes still in, so that it equals what rowHeightForText() reckons with
    // for the same msg.
    const qreal detailHeight = textHeight(message->msg);
    detail_->setFrame(QRectF(krhomecell::kTextLeft, title_->frame().bottom() + 15,
                             krhomecell::detailWidth(), detailHeight));
    line_->setFrame(QRectF(15, detail_->frame().bottom() + 15 - 0.5, width - 15, 0.5));
}

void KRHomeCell::onClickDelete() {
    if (KRHomeCellDelegate* delegate = delegate_.get()) {
        // The message is the one last loaded, so a reused row reports the broadcast it shows now.
        delegate->KRHCD_onClickDeleteHomeMessage(message_);
    }
}

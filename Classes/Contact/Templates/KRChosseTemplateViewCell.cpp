/*
 * Shows a template as a numbered, wrapping text with its blanks underlined, and works out the
 * height this needs. Both setters store the finished text in strContent_, collect the ranges of
 * the blanks and hand them to showText(), which styles the label and lays the row out.
 * messageForHeight() measures that same text for the layout and for the row height, so its margins
 * must agree with those in layoutSubviews().
 */
#include "KRChosseTemplateViewCell.h"

#include "Base/Utils/KRValue.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

#include <QtMath>

namespace krchossetemplate {

// The same two tabs that KRMouldRange.cpp fills in for a blank parameter; setCellForTemplate()
// finds the gap by them, so the two must stay alike.
const QString kBlank = QStringLiteral("\t\t");

ui::TextRange underlined(qsizetype at) {
    ui::TextRange range;
    range.location = int(at);
    range.length = int(kBlank.size());
    range.underline = true;
    range.underlineColor = QColor(233, 233, 233);
    return range;
}

}  // namespace krchossetemplate

// The screen width is read once here, and later layouts and measurements use that value.
KRChosseTemplateViewCell::KRChosseTemplateViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      strContent_(QLatin1String("")),
      screenWidth_(ui::Screen::width()) {
    // The base style for each text shown: showText() copies it and adds the text and ranges, and
    // messageForHeight() measures with its font and paragraph.
    attributes_.font = fonts::systemFont(14);
    attributes_.color = QColor(51, 51, 51);
    attributes_.paragraph.alignment = Qt::AlignLeft;
    attributes_.paragraph.lineBreak = ui::LineBreak::CharWrap;
    attributes_.paragraph.lineSpacing = 5;
    setItems();
}

void KRChosseTemplateViewCell::setItems() {
    lblIndex_ = new ui::Label;
    lblIndex_->setFont(fonts::systemFont(14));
    lblIndex_->setTextColor(QColor(153, 153, 153));
    lblIndex_->setTextAlignment(Qt::AlignLeft);
    lblIndex_->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(lblIndex_);

    lblText_ = new ui::Label;
    // Zero lines means no limit, so a long text wraps.
    lblText_->setNumberOfLines(0);
    lblText_->setTextAlignment(Qt::AlignLeft);
    lblText_->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(lblText_);

    lblLine_ = new ui::Label;
    lblLine_->setBackgroundColor(QColor(233, 233, 233));
    contentView()->addSubview(lblLine_);
}

void KRChosseTemplateViewCell::setCellMessageMould(const KRMessageMould& mould) {
    cellMessageMould_ = mould;
    lblIndex_->setText(QStringLiteral("模版%1").arg(mould.indexNumber));
    QString text = mould.content;
    QList<ui::TextRange> blanks;
    // Works when param lists the names in the order they stand in the text. With "#a# and #b#" the
    // first pass underlines at 0 and the second, on two tabs, " and " and two tabs, at 7.
    for (const QString& name : mould.param) {
        text.replace(QStringLiteral("#%1#").arg(name), krchossetemplate::kBlank);
        // The blank just made is the last one in the text so far.
        const qsizetype at = text.lastIndexOf(krchossetemplate::kBlank);
        if (at >= 0) {
            blanks << krchossetemplate::underlined(at);
        }
    }
    strContent_ = text;
    showText(blanks);
}

void KRChosseTemplateViewCell::setCellForTemplate(const QJsonObject& dict) {
    cellForTemplate_ = dict;
    lblIndex_->setTextColor(KRValue::boolValue(dict.value(QStringLiteral("select")))
                                ? QColor(32, 198, 122)
                                : QColor(153, 153, 153));
    const QString index = KRValue::textValue(dict.value(QStringLiteral("index")));
    lblIndex_->setText(QStringLiteral("模版%1").arg(index));
    const QString text = KRValue::textValue(dict.value(QStringLiteral("text")));
    // A missing text becomes an empty string that is not null.
    strContent_ = text.isNull() ? QString(QLatin1String("")) : text;
    QList<ui::TextRange> blanks;
    const qsizetype at = strContent_.indexOf(krchossetemplate::kBlank);
    if (at >= 0) {
        blanks << krchossetemplate::underlined(at);
    }
    showText(blanks);
}

void KRChosseTemplateViewCell::showText(const QList<ui::TextRange>& blanks) {
    ui::AttributedText text = attributes_;
    text.text = strContent_;
    text.ranges = blanks;
    lblText_->setAttributedText(text);
    // The text's height and the index's width feed the frames, so layout has to follow the new
    // content.
    layoutSubviews();
}

qreal KRChosseTemplateViewCell::indexWidth() const {
    // Rounds past the measured width so the label does not cut its text: 41.3 gives 42, and 41
    // gives 42 as well.
    return qFloor(ui::TextLayout::singleLineWidth(lblIndex_->text(), lblIndex_->font())) + 1;
}

qreal KRChosseTemplateViewCell::messageForHeight() const {
    if (strContent_.isEmpty()) {
        return 16;
    }
    // The 40 is the left margin of 15, the gap of 10 and the right margin of 15 used in
    // layoutSubviews(). A screen of 375 with an index of 50 leaves 285.
    const qreal room = screenWidth_ - 40 - indexWidth();
    const QSizeF oneLine =
        ui::TextLayout::boundingSize(strContent_, attributes_.font, 1e6, attributes_.paragraph);
    qreal height = oneLine.height();
    // The text was first measured with practically unlimited width; it is measured again at the
    // real width only if it does not fit.
    if (qFloor(oneLine.width() + 1) > room) {
        height =
            ui::TextLayout::boundingSize(strContent_, attributes_.font, room, attributes_.paragraph)
                .height();
    }
    // Never less than the 18 of the index label beside it.
    return qMax<qreal>(18, qFloor(height + 1));
}

void KRChosseTemplateViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    lblIndex_->setFrame(QRectF(15, 18, indexWidth(), 18));
    const qreal left = lblIndex_->frame().right() + 10;
    lblText_->setFrame(QRectF(left, lblIndex_->frame().top(),
                              screenWidth_ - lblIndex_->frame().right() - 25, messageForHeight()));
    // The divider ends 15 below the text. With a text of height 18 that is 51, inside the 53 that
    // cellForHeight() gives.
    lblLine_->setFrame(QRectF(15, lblText_->frame().bottom() + 15 - 0.5, screenWidth_ - 15, 0.5));
}

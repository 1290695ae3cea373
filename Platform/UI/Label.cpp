/*
 * Keeps a text with its font, colour and paragraph style, and leaves line breaking, measuring and
 * painting to TextLayout. The setters store their value and ask for a repaint; the measuring and
 * drawing methods read that same state when called.
 */
#include "Label.h"

#include "Fonts/Fonts.h"

#include <QPainter>

namespace ui {

Label::Label(const QRectF& frame) : View(frame), font_(fonts::systemFont(17)) {
    style_.lineBreak = LineBreak::TruncatingTail;
}

void Label::setText(const QString& text) {
    text_ = text;
    // The ranges were made for the old text, so they go with it.
    ranges_.clear();
    update();
}

void Label::setFont(const QFont& font) {
    font_ = font;
    update();
}

void Label::setTextColor(const QColor& color) {
    color_ = color;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment) {
    style_.alignment = alignment;
    update();
}

void Label::setNumberOfLines(int lines) {
    // A negative count becomes 0, which sets no limit on the lines.
    lines_ = qMax(0, lines);
    update();
}

void Label::setLineBreakMode(LineBreak mode) {
    style_.lineBreak = mode;
    update();
}

void Label::setAttributedText(const AttributedText& text) {
    text_ = text.text;
    font_ = text.font;
    color_ = text.color;
    style_ = text.paragraph;
    ranges_ = text.ranges;
    update();
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
    // A width of zero or less counts as unlimited, with 1e6 points standing for it.
    const qreal width = size.width() > 0 ? size.width() : 1e6;
    if (!ranges_.isEmpty()) {
        return TextLayout::boundingSize(attributedText(), width, lines_);
    }
    return TextLayout::boundingSize(text_, font_, width, style_, lines_);
}

QStringList Label::shownLines() const {
    // Breaks the text at the width the label shows now, so the result changes as the label is
    // resized.
    return TextLayout::shownLines(text_, font_, shownBounds().width(), style_, lines_);
}

void Label::draw(QPainter& painter) {
    if (!ranges_.isEmpty()) {
        TextLayout::draw(painter, shownBounds(), attributedText(), lines_);
        return;
    }
    TextLayout::draw(painter, shownBounds(), text_, font_, color_, style_, lines_);
}

}  // namespace ui

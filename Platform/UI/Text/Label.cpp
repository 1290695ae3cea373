/*
 * Keeps a text with its look and turns it into lines only when someone measures, draws or reads
 * them. The setters store the new value and drop the layouts kept, and the next sizeThatFits(),
 * draw() or shownLines() builds what it needs, mostly through laidOut(). A change of colour alone
 * recolours the kept layouts instead.
 */
#include "Label.h"

#include "Fonts/Fonts.h"

#include <QPainter>

namespace ui {

Label::Label(const QRectF& frame) : View(frame), font_(fonts::systemFont(17)) {
    style_.lineBreak = LineBreak::TruncatingTail;
}

void Label::textChanged() {
    laidOut_.clear();
    update();
}

void Label::setText(const QString& text) {
    text_ = text;
    ranges_.clear();
    textChanged();
}

void Label::setFont(const QFont& font) {
    font_ = font;
    textChanged();
}

void Label::setTextColor(const QColor& color) {
    color_ = color;
    // Only the pen changes: the lines stay where they are.
    for (TextLayout& layout : laidOut_) {
        layout.setColor(color);
    }
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment) {
    style_.alignment = alignment;
    textChanged();
}

void Label::setNumberOfLines(int lines) {
    // A negative count becomes 0, which sets no limit.
    lines_ = qMax(0, lines);
    textChanged();
}

void Label::setLineBreakMode(LineBreak mode) {
    style_.lineBreak = mode;
    textChanged();
}

void Label::setAttributedText(const AttributedText& text) {
    text_ = text.text;
    font_ = text.font;
    color_ = text.color;
    style_ = text.paragraph;
    ranges_ = text.ranges;
    textChanged();
}

// The reference points into laidOut_: it holds until a setter clears the layouts or a call with
// another width adds one.
const TextLayout& Label::laidOut(qreal width) const {
    for (const TextLayout& layout : laidOut_) {
        if (layout.width() == width) {
            return layout;
        }
    }
    // At most two layouts are kept; the one made earlier makes room.
    if (laidOut_.size() == 2) {
        laidOut_.erase(laidOut_.begin());
    }
    // Ranges carry looks of their own, so the whole attributed text goes in, colour included;
    // plain text gets its colour afterwards.
    if (!ranges_.isEmpty()) {
        laidOut_.emplace_back(attributedText(), width, lines_);
    } else {
        laidOut_.emplace_back(text_, font_, width, style_, lines_);
        laidOut_.back().setColor(color_);
    }
    return laidOut_.back();
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
    // A width of zero or less means no limit, so the text is measured at a width it will hardly
    // fill.
    return laidOut(size.width() > 0 ? size.width() : 1e6).size();
}

QStringList Label::shownLines() const {
    if (!ranges_.isEmpty()) {
        return TextLayout::shownLines(text_, font_, shownBounds().width(), style_, lines_);
    }
    return laidOut(shownBounds().width()).shownLines();
}

void Label::draw(QPainter& painter) {
    laidOut(shownBounds().width()).draw(painter, shownBounds());
}

}  // namespace ui

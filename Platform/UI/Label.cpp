#include "Label.h"

#include "Fonts/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ui {

Label::Label(const QRectF& frame) : View(frame), font_(fonts::systemFont(17)) {
    style_.lineBreak = LineBreak::TruncatingTail;
}

void Label::setText(const QString& text) {
    text_ = text;
    runs_.clear();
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
    runs_.clear();
    update();
}

void Label::setFontRuns(const QList<FontRun>& runs) {
    runs_ = runs;
    update();
}

QFont Label::fontAt(int index) const {
    for (const FontRun& run : runs_) {
        if (index >= run.start && index < run.start + run.length) {
            return run.font;
        }
    }
    return font_;
}

QList<std::pair<QString, QFont>> Label::pieces() const {
    QList<std::pair<QString, QFont>> out;
    for (int i = 0; i < text_.size(); ++i) {
        const QFont font = fontAt(i);
        if (!out.isEmpty() && out.last().second == font) {
            out.last().first += text_.at(i);
        } else {
            out.append({QString(text_.at(i)), font});
        }
    }
    return out;
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
    if (!runs_.isEmpty()) {
        QSizeF fits;
        for (const auto& [text, font] : pieces()) {
            const QFontMetricsF metrics(font);
            fits.rwidth() += TextLayout::singleLineWidth(text, font);
            fits.setHeight(qMax(fits.height(), metrics.height()));
        }
        return fits;
    }
    const qreal width = size.width() > 0 ? size.width() : 1e6;
    return TextLayout::boundingSize(text_, font_, width, style_, lines_);
}

void Label::draw(QPainter& painter) {
    if (!runs_.isEmpty()) {
        drawRuns(painter);
        return;
    }
    TextLayout::draw(painter, shownBounds(), text_, font_, color_, style_, lines_);
}

void Label::drawRuns(QPainter& painter) {
    const QRectF box = shownBounds();
    const auto parts = pieces();
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    for (const auto& [text, font] : parts) {
        const QFontMetricsF metrics(font);
        width += TextLayout::singleLineWidth(text, font);
        ascent = qMax(ascent, metrics.ascent());
        descent = qMax(descent, metrics.descent());
    }
    qreal x = box.left();
    if (style_.alignment & Qt::AlignHCenter) {
        x += (box.width() - width) / 2;
    } else if (style_.alignment & Qt::AlignRight) {
        x += box.width() - width;
    }
    const qreal baseline = box.top() + (box.height() - ascent - descent) / 2 + ascent;
    painter.save();
    painter.setPen(color_);
    painter.setClipRect(box.adjusted(-1, -1, 1, 1));
    for (const auto& [text, font] : parts) {
        painter.setFont(font);
        painter.drawText(QPointF(x, baseline), text);
        x += TextLayout::singleLineWidth(text, font);
    }
    painter.restore();
}

}  // namespace ui

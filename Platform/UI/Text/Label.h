#pragma once

#include "TextLayout.h"
#include "UI/Views/View.h"

#include <QList>
#include <utility>
#include <vector>

namespace ui {

// Text on one or more lines, centred vertically in the label.
class Label : public View {
    Q_OBJECT
public:
    explicit Label(const QRectF& frame = QRectF());

    QString text() const { return text_; }
    void setText(const QString& text);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    QColor textColor() const { return color_; }
    void setTextColor(const QColor& color);
    Qt::Alignment textAlignment() const { return style_.alignment; }
    void setTextAlignment(Qt::Alignment alignment);
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines);
    LineBreak lineBreakMode() const { return style_.lineBreak; }
    void setLineBreakMode(LineBreak mode);
    qreal lineSpacing() const { return style_.lineSpacing; }

    // Text, font, colour, paragraph style and ranges at once; plain setText keeps the style
    // and drops the ranges, which belonged to the text before.
    void setAttributedText(const AttributedText& text);
    AttributedText attributedText() const { return {text_, font_, color_, style_, ranges_}; }

    // The plain text as the label draws it, line by line: broken at its width and cut as its
    // line break mode says.
    QStringList shownLines() const;

    QSizeF sizeThatFits(const QSizeF& size) const override;

protected:
    void draw(QPainter& painter) override;
    // The text laid out at width, as it is drawn and measured there.
    const TextLayout& laidOut(qreal width) const;

private:
    // Forgets the layouts kept and draws again: the text or its look changed.
    void textChanged();

    QString text_;
    QFont font_;
    QColor color_ = Qt::black;
    ParagraphStyle style_;
    QList<TextRange> ranges_;
    int lines_ = 1;
    // The text is broken into lines once per width, not on every paint and measure: a text
    // from the service may run to many thousands of characters. Kept for the two widths
    // asked last (the frame's, and the one a screen measures with).
    mutable std::vector<TextLayout> laidOut_;
};

}  // namespace ui

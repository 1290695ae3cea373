#pragma once

#include "TextLayout.h"
#include "View.h"

#include <QList>
#include <utility>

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

    // Text, font, colour and paragraph style at once; plain setText keeps the style.
    void setAttributedText(const AttributedText& text);
    AttributedText attributedText() const { return {text_, font_, color_, style_}; }

    // Parts of the text in fonts of their own, on one line with their baselines aligned;
    // what no run covers keeps the label's font. setText and setAttributedText drop them.
    struct FontRun {
        int start = 0;
        int length = 0;
        QFont font;
    };
    void setFontRuns(const QList<FontRun>& runs);
    QList<FontRun> fontRuns() const { return runs_; }
    // The font of the character at index.
    QFont fontAt(int index) const;

    QSizeF sizeThatFits(const QSizeF& size) const override;

protected:
    void draw(QPainter& painter) override;

private:
    // The text cut where the font changes: each piece with its font.
    QList<std::pair<QString, QFont>> pieces() const;
    void drawRuns(QPainter& painter);

    QString text_;
    QFont font_;
    QColor color_ = Qt::black;
    ParagraphStyle style_;
    int lines_ = 1;
    QList<FontRun> runs_;
};

}  // namespace ui

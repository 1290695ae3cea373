#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace ui {

enum class LineBreak { WordWrap, CharWrap, Clipping, TruncatingTail };

struct ParagraphStyle {
    qreal lineSpacing = 0;  // extra room between lines, in points
    Qt::Alignment alignment = Qt::AlignLeft;
    LineBreak lineBreak = LineBreak::WordWrap;
};

// Text with one font, colour and paragraph style over its whole length.
struct AttributedText {
    QString text;
    QFont font;
    QColor color;
    ParagraphStyle paragraph;
};

// Line breaking, measuring and drawing of the text of labels and buttons.
class TextLayout {
public:
    // The box of the text broken into lines at width (no limit on the height): the widest
    // line by the sum of the line heights and the spacing between lines. maxLines 0 means
    // no limit.
    static QSizeF boundingSize(const QString& text, const QFont& font, qreal width,
                               const ParagraphStyle& style = {}, int maxLines = 0);
    // Width of the text on one line.
    static qreal singleLineWidth(const QString& text, const QFont& font);
    // Draws the text into rect, centred vertically as a label does.
    static void draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                     const QColor& color, const ParagraphStyle& style, int maxLines);
};

}  // namespace ui

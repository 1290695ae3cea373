#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class QTextCharFormat;

namespace ui {

// How text that does not fit is broken and cut: the truncating modes keep to their lines
// and cut the last with "…", at its end (tail) or its start (head).
enum class LineBreak { WordWrap, CharWrap, Clipping, TruncatingTail, TruncatingHead };

struct ParagraphStyle {
    qreal lineSpacing = 0;  // extra room between lines, in points
    Qt::Alignment alignment = Qt::AlignLeft;
    LineBreak lineBreak = LineBreak::WordWrap;
};

// A stretch [location, location + length) of a text, counted in UTF-16 units, that looks
// apart from the rest: its own colour (an invalid one keeps the text's), its own font, an
// underline (in underlineColor, or in the text's colour when that is invalid).
struct TextRange {
    int location = 0;
    int length = 0;
    QColor color = {};
    std::optional<QFont> font = {};
    bool underline = false;
    QColor underlineColor = {};
};

// Text with one font, colour and paragraph style over its whole length, and ranges that
// differ from them. An invalid colour shows the text in the colour of whatever shows it.
struct AttributedText {
    QString text;
    QFont font;
    QColor color;
    ParagraphStyle paragraph;
    QList<TextRange> ranges = {};
};

// Line breaking, measuring and drawing of the text of labels and buttons.
class TextLayout {
public:
    // The box of the text broken into lines at width (no limit on the height): the widest
    // line by the sum of the line heights and the spacing between lines. maxLines 0 means
    // no limit.
    static QSizeF boundingSize(const QString& text, const QFont& font, qreal width,
                               const ParagraphStyle& style = {}, int maxLines = 0);
    // The same for text whose ranges look apart (another font in a range changes its size).
    static QSizeF boundingSize(const AttributedText& text, qreal width, int maxLines = 0);
    // The lines as drawn at width: broken, and the last cut as the paragraph style says.
    static QStringList shownLines(const QString& text, const QFont& font, qreal width,
                                  const ParagraphStyle& style = {}, int maxLines = 0);
    // Width of the text on one line.
    static qreal singleLineWidth(const QString& text, const QFont& font);
    // Draws the text into rect, centred vertically as a label does.
    static void draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                     const QColor& color, const ParagraphStyle& style, int maxLines);
    static void draw(QPainter& painter, const QRectF& rect, const AttributedText& text,
                     int maxLines);
    // The position (UTF-16 units into the whole text) of the character drawn under point by
    // the draw above into rect; -1 where no character is.
    static int characterAt(const QRectF& rect, const AttributedText& text, int maxLines,
                           const QPointF& point);

    // How a range looks, as a format for the text engine (labels and text views alike).
    static QTextCharFormat formatOf(const TextRange& range);

    // Tab stops stand this far apart, as on the phone.
    static constexpr qreal kTabStop = 28;
};

}  // namespace ui

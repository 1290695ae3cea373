#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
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
//
// An object holds one text broken into lines at one width, to be measured and drawn as often
// as needed without breaking it again; the static forms lay a text out for one answer.
class TextLayout {
public:
    // Plain text, or text whose ranges look apart, broken into lines at width (no limit on
    // the height). maxLines 0 means no limit.
    TextLayout(const QString& text, const QFont& font, qreal width,
               const ParagraphStyle& style = {}, int maxLines = 0);
    TextLayout(const AttributedText& text, qreal width, int maxLines = 0);
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    ~TextLayout();

    qreal width() const { return width_; }
    // The colour of the text where no range gives one (invalid: black for text with ranges).
    void setColor(const QColor& color);
    // The widest line by the sum of the line heights and the spacing between lines.
    QSizeF size() const;
    int lineCount() const;
    // The text of each line as drawn (the last cut as the style says, for plain text).
    QStringList shownLines() const;
    // Draws the lines into rect, centred vertically as a label does; of those, only the ones
    // that meet the painter's clip, the part of the screen being painted.
    void draw(QPainter& painter, const QRectF& rect) const;
    // The position (UTF-16 units into the whole text) of the character drawn under point by
    // draw() into rect; -1 where no character is. Only for text with ranges.
    int characterAt(const QRectF& rect, const QPointF& point) const;

    // Texts laid out in the process so far: what a test compares before and after a repaint.
    static qint64 laidOutCount();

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
    // The same, or limit where the text is wider: a long text is measured only as far as it
    // takes to pass the limit.
    static qreal singleLineWidth(const QString& text, const QFont& font, qreal limit);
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

private:
    struct Lines;

    qreal width_ = 0;
    std::unique_ptr<Lines> lines_;
};

}  // namespace ui

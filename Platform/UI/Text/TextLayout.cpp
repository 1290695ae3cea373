/*
 * Breaks a text into lines at one width, then measures, draws and hit-tests those lines without
 * breaking them again. A constructor fills Lines through breakPlain() or breakStyled(), and
 * stack() then gives each line its top; size(), draw() and characterAt() read the result. Plain
 * lines are kept as strings, styled ones as engine lines whose layouts must stay alive beside
 * them. draw() and characterAt() place lines by the same sums, so a change to one belongs in the
 * other too. The static forms build a temporary object for a single answer.
 */
#include "TextLayout.h"

#include "LineBreaker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {

// Goes up by one for each object constructed from non-empty text, and is never reset.
qint64 laidOut = 0;

bool truncates(const ParagraphStyle& style) {
    return style.lineBreak == LineBreak::TruncatingTail ||
           style.lineBreak == LineBreak::TruncatingHead;
}

// A truncating style wraps unless it is held to one line: with maxLines 2 the first line breaks
// normally and only the second may be cut. Clipping never wraps.
bool wrapsLines(const ParagraphStyle& style, int maxLines) {
    return style.lineBreak == LineBreak::WordWrap || style.lineBreak == LineBreak::CharWrap ||
           (truncates(style) && maxLines != 1);
}

QTextOption optionFor(const ParagraphStyle& style, bool wraps) {
    QTextOption option;
    // The word mode may still break inside a word that is wider than the line, so such a word does
    // not run out of the box.
    option.setWrapMode(!wraps ? QTextOption::NoWrap
                       : style.lineBreak == LineBreak::CharWrap
                           ? QTextOption::WrapAnywhere
                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(TextLayout::kTabStop);
    return option;
}

// The text cut with "…" to fit width, as the font metrics cut it, measuring only as much of
// it as can matter: the cut falls where the text first grows wider than the room, from its
// start (tail) or its end (head), and a stretch well wider than the room holds that place.
QString elided(const QString& text, Qt::TextElideMode mode, qreal width,
               const QFontMetricsF& metrics) {
    // U+009C parts a text into variants of which the metrics take the first.
    if (!text.contains(QChar(0x9c))) {
        // The slack covers the ellipsis and a few characters at the cut. With width 100, an
        // ellipsis of 10 and a height of 15, a part must pass 170 before it stands in for the
        // whole text.
        const qreal enough =
            width + metrics.horizontalAdvance(QChar(0x2026)) + 4 * metrics.height();
        // Doubling the part (256, 512, 1024 units) keeps the work near the size of the stretch
        // that finally suffices, however long the text is. Cutting the head keeps the end of the
        // text, so there the part is taken from the right.
        for (qsizetype n = 256; n < text.size(); n *= 2) {
            const QString part = mode == Qt::ElideLeft ? text.right(n) : text.left(n);
            if (metrics.horizontalAdvance(part) > enough) {
                return metrics.elidedText(part, mode, width);
            }
        }
    }
    // Short texts, texts with variants and long texts that never passed the limit are measured
    // whole.
    return metrics.elidedText(text, mode, width);
}

// Where a line of lineWidth begins in a box width wide, by the paragraph's alignment.
qreal leftOf(Qt::Alignment alignment, qreal width, qreal lineWidth) {
    // A line wider than the box gets a negative offset: 120 in a box of 100 starts at -10 when
    // centred and at -20 when aligned right.
    if (alignment & Qt::AlignHCenter) {
        return (width - lineWidth) / 2;
    }
    if (alignment & Qt::AlignRight) {
        return width - lineWidth;
    }
    return 0;
}

// The ranges that fall into one paragraph, as formats of its own layout.
QList<QTextLayout::FormatRange> formatsFor(const QList<TextRange>& ranges, int start, int length) {
    QList<QTextLayout::FormatRange> formats;
    for (const TextRange& range : ranges) {
        // Clips the range to the paragraph and counts from its start: location 3 and length 7, in
        // a paragraph of 8 units starting at 6, overlap in [6, 10) and become start 0, length 4. A
        // range across a newline thus gives a piece to each paragraph.
        const int from = qMax(range.location, start);
        const int to = qMin(range.location + range.length, start + length);
        if (to <= from) {
            continue;
        }
        formats.append({from - start, to - from, TextLayout::formatOf(range)});
    }
    return formats;
}

}  // namespace

// The lines of a text at one width, and where each stands below the first.
struct TextLayout::Lines {
    // A line of plain text, drawn as a string of its own.
    struct Plain {
        QString text;
        qreal width;
        qreal height;
    };
    // A line of text with ranges, drawn by the engine with the ranges' looks.
    struct Styled {
        QTextLine line;
        int offset;  // where the text of the line's layout begins in the whole text
        qreal width;
        qreal height;
    };

    // Set by the constructor before anything else; tells count() and lineHeight() which of the two
    // line lists is in use. The other one stays empty.
    bool styled = false;
    QString styledText;
    QFont font;
    QColor color;
    ParagraphStyle style;
    std::vector<Plain> plain;
    std::vector<LineBreaker> breakers;  // they hold the layouts of the styled lines
    std::vector<Styled> entries;
    std::vector<qreal> tops;  // of each line, from the top of the first
    qreal height = 0;
    qreal widest = 0;

    void breakPlain(const QString& text, qreal width, int maxLines);
    void breakStyled(const AttributedText& text, qreal width, int maxLines);
    void stack(const std::vector<qreal>& heights);
    // The lines whose ink may show in the painter's clip, when the block's top is at top.
    std::pair<size_t, size_t> visible(const QPainter& painter, qreal top) const;
    qreal lineHeight(size_t i) const { return styled ? entries[i].height : plain[i].height; }
    size_t count() const { return styled ? entries.size() : plain.size(); }
};

// Fills plain only; the constructor derives widest, and stack() the tops, afterwards. The font and
// style members must be set before this runs.
void TextLayout::Lines::breakPlain(const QString& text, qreal width, int maxLines) {
    const QFontMetricsF metrics(font);
    if (truncates(style) && maxLines == 1) {
        // One line, cut: all of the text goes into it, paragraphs joined by blanks.
        QString all = text;
        all.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const Qt::TextElideMode cut =
            style.lineBreak == LineBreak::TruncatingHead ? Qt::ElideLeft : Qt::ElideRight;
        const QString shown = elided(all.trimmed(), cut, width, metrics);
        // The width is capped so that size() does not report more than the room given, even if the
        // cut string measures wider.
        plain.push_back(
            {shown, std::min(width, metrics.horizontalAdvance(shown)), metrics.height()});
        return;
    }
    const bool wraps = wrapsLines(style, maxLines);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        const QString& para = paragraphs[p];
        // Without wrapping, a width of 1e6 stands in for no limit, so the paragraph is not broken
        // at the box's edge.
        LineBreaker breaker(para, font, optionFor(style, wraps), wraps ? width : 1e6);
        bool any = false;
        while (const std::optional<LineBreaker::Line> line = breaker.next()) {
            any = true;
            const QString part = para.mid(line->start(), line->line.textLength());
            plain.push_back({part, line->line.naturalTextWidth(), metrics.height()});
            if (maxLines > 0 && int(plain.size()) == maxLines) {
                // Whatever did not fit goes into the last line, cut with an ellipsis.
                const int used = line->end();
                // True when text remains in this paragraph, when paragraphs follow, or when the
                // line was not wrapped and may be too wide. Otherwise the last line already fits
                // and stays as it was broken.
                if (used < para.size() || p + 1 < paragraphs.size() || !wraps) {
                    if (truncates(style)) {
                        // The rest is joined before cutting. With "a\nb\nc" and maxLines 2, the
                        // second line is made from "b c": shown whole if that fits, otherwise cut.
                        QString rest = para.mid(line->start());
                        for (int q = p + 1; q < paragraphs.size(); ++q) {
                            rest += QLatin1Char(' ') + paragraphs[q];
                        }
                        const Qt::TextElideMode cut = style.lineBreak == LineBreak::TruncatingHead
                                                          ? Qt::ElideLeft
                                                          : Qt::ElideRight;
                        plain.back().text = elided(rest.trimmed(), cut, width, metrics);
                    }
                    // Measured again because the text may have been replaced; for styles that do
                    // not truncate, the text stays and only its recorded width is capped.
                    plain.back().width =
                        std::min(width, metrics.horizontalAdvance(plain.back().text));
                }
                return;
            }
        }
        // Keeps a blank line for an empty paragraph when the breaker yields none, so "a\n\nb"
        // takes three lines.
        if (para.isEmpty() && !any) {
            plain.push_back({QString(), 0, metrics.height()});
        }
    }
}

// Past maxLines the text is left out (no ellipsis).
void TextLayout::Lines::breakStyled(const AttributedText& text, qreal width, int maxLines) {
    // Wrapping follows the same rule as for plain text, but each line's height comes from the
    // engine, since a range may bring a larger font.
    const bool wraps = wrapsLines(text.paragraph, maxLines);
    const QStringList paragraphs = text.text.split(QLatin1Char('\n'));
    int start = 0;
    for (const QString& para : paragraphs) {
        LineBreaker breaker(para, text.font, optionFor(text.paragraph, wraps), wraps ? width : 1e6,
                            formatsFor(text.ranges, start, int(para.size())));
        bool full = false;
        while (const std::optional<LineBreaker::Line> line = breaker.next()) {
            // The paragraph's start plus the layout's offset turns positions in the line's layout
            // into positions in the whole text, as shownLines() and characterAt() need.
            entries.push_back({line->line, start + line->offset, line->line.naturalTextWidth(),
                               line->line.height()});
            if (maxLines > 0 && int(entries.size()) == maxLines) {
                full = true;
                break;
            }
        }
        // Kept even when the limit ended the loop early: the entries just added refer to this
        // breaker's layouts and would dangle without them.
        breakers.push_back(std::move(breaker));
        if (full) {
            break;
        }
        // The extra one is the newline that split() dropped: in "ab\ncd" the second paragraph
        // starts at 3.
        start += int(para.size()) + 1;
    }
}

// Spacing goes between lines, not after the last: three heights of 10 with spacing 4 give tops 0,
// 14 and 28 and a total of 38.
void TextLayout::Lines::stack(const std::vector<qreal>& heights) {
    tops.reserve(heights.size());
    qreal y = 0;
    qreal sum = 0;
    for (const qreal h : heights) {
        tops.push_back(y);
        y += h + style.lineSpacing;
        sum += h;
    }
    height = sum + style.lineSpacing * qreal(qsizetype(heights.size()) - 1);
}

// Returns a half-open range of line indexes. The search by halves relies on tops being in
// ascending order.
std::pair<size_t, size_t> TextLayout::Lines::visible(const QPainter& painter, qreal top) const {
    if (!painter.hasClipping()) {
        return {0, count()};
    }
    const QRectF clip = painter.clipBoundingRect();
    // A line's ink may pass its box (accents over capitals, deep descenders): a line's height
    // either side of the clip keeps every line that can colour a pixel in it.
    const auto first = std::partition_point(tops.begin(), tops.end(),
                                            [&](qreal y) { return top + y < clip.top(); });
    size_t from = size_t(first - tops.begin());
    while (from > 0 && top + tops[from - 1] + 2 * lineHeight(from - 1) >= clip.top()) {
        --from;
    }
    size_t to = from;
    while (to < count() && top + tops[to] - lineHeight(to) <= clip.bottom()) {
        ++to;
    }
    return {from, to};
}

TextLayout::TextLayout(const QString& text, const QFont& font, qreal width,
                       const ParagraphStyle& style, int maxLines)
    : width_(width), lines_(std::make_unique<Lines>()) {
    // breakPlain() and stack() read these from lines_, so they have to be in place before either
    // call.
    lines_->font = font;
    lines_->style = style;
    // Empty text leaves no lines: the size is 0 by 0, draw() paints nothing, and the layout is not
    // counted.
    if (text.isEmpty()) {
        return;
    }
    ++laidOut;
    lines_->breakPlain(text, width, maxLines);
    std::vector<qreal> heights;
    for (const Lines::Plain& line : lines_->plain) {
        heights.push_back(line.height);
        lines_->widest = std::max(lines_->widest, line.width);
    }
    lines_->stack(heights);
}

TextLayout::TextLayout(const AttributedText& text, qreal width, int maxLines)
    : width_(width), lines_(std::make_unique<Lines>()) {
    lines_->styled = true;
    // The entries hold only positions, so the whole text is kept for shownLines() to cut from.
    lines_->styledText = text.text;
    lines_->font = text.font;
    lines_->color = text.color;
    lines_->style = text.paragraph;
    if (text.text.isEmpty()) {
        return;
    }
    ++laidOut;
    lines_->breakStyled(text, width, maxLines);
    std::vector<qreal> heights;
    for (const Lines::Styled& line : lines_->entries) {
        heights.push_back(line.height);
        lines_->widest = std::max(lines_->widest, line.width);
    }
    lines_->stack(heights);
}

// Defaulted here, where Lines is complete, because the unique_ptr must be able to delete it. A
// moved-from object holds no Lines and must be assigned anew before its lines are asked for.
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;
TextLayout::~TextLayout() = default;

// Colour plays no part in breaking or measuring, so it can change between draws without a new
// layout.
void TextLayout::setColor(const QColor& color) {
    lines_->color = color;
}

qint64 TextLayout::laidOutCount() {
    return laidOut;
}

QSizeF TextLayout::size() const {
    if (lines_->count() == 0) {
        return QSizeF(0, 0);
    }
    // Rounded up to a thousandth, 41.20004 giving 41.201: a box made from a width rounded down
    // could be too narrow for its own widest line and wrap it.
    return QSizeF(std::ceil(lines_->widest * 1000) / 1000, lines_->height);
}

int TextLayout::lineCount() const {
    return int(lines_->count());
}

// Only one of the two lists has lines, so one loop does nothing.
QStringList TextLayout::shownLines() const {
    QStringList shown;
    for (const Lines::Plain& line : lines_->plain) {
        shown << line.text;
    }
    for (const Lines::Styled& entry : lines_->entries) {
        shown << lines_->styledText.mid(entry.offset + entry.line.textStart(),
                                        entry.line.textLength());
    }
    return shown;
}

void TextLayout::draw(QPainter& painter, const QRectF& rect) const {
    const Lines& lines = *lines_;
    if (lines.count() == 0) {
        return;
    }
    // Negative when the lines are taller than rect; they then stick out equally above and below,
    // and the clip cuts them.
    const qreal top = (rect.height() - lines.height) / 2;
    // Has to be asked before setClipRect() below puts rect in place of the clip the caller set, or
    // lines would be chosen by rect instead.
    const auto [from, to] = lines.visible(painter, rect.top() + top);
    const auto xOf = [&](qreal lineWidth) {
        return leftOf(lines.style.alignment, rect.width(), lineWidth);
    };
    painter.save();
    // The margin of one unit lets ink that slightly passes the edge of rect still show.
    painter.setClipRect(rect.adjusted(-1, -1, 1, 1));
    if (lines.styled) {
        painter.setPen(lines.color.isValid() ? lines.color : QColor(Qt::black));
        for (size_t i = from; i < to; ++i) {
            const Lines::Styled& entry = lines.entries[i];
            // The entry is const here, so a copy of the line takes the position. It is set on each
            // draw because rect may differ from the last one.
            QTextLine line = entry.line;
            line.setPosition(QPointF(xOf(entry.width), top + lines.tops[i]));
            line.draw(&painter, rect.topLeft());
        }
    } else {
        const qreal ascent = QFontMetricsF(lines.font).ascent();
        painter.setFont(lines.font);
        painter.setPen(lines.color);
        for (size_t i = from; i < to; ++i) {
            const Lines::Plain& line = lines.plain[i];
            // drawText() places the baseline, not the top of the line, hence the ascent added
            // below.
            const qreal y = rect.top() + top + lines.tops[i];
            painter.drawText(QPointF(rect.left() + xOf(line.width), y + ascent), line.text);
        }
    }
    painter.restore();
}

// Looks through the styled entries only, so a plain layout answers -1. rect must be the one given
// to draw(), or the lines are looked for in the wrong place.
int TextLayout::characterAt(const QRectF& rect, const QPointF& point) const {
    const Lines& lines = *lines_;
    const QPointF p = point - rect.topLeft();
    const qreal top = (rect.height() - lines.height) / 2;
    for (size_t i = 0; i < lines.entries.size(); ++i) {
        const Lines::Styled& entry = lines.entries[i];
        const qreal y = top + lines.tops[i];
        // The bottom edge is left out, so a point on the border of two touching lines belongs to
        // the lower one, and a point in the spacing between lines to neither.
        if (p.y() < y || p.y() >= y + entry.height) {
            continue;
        }
        QTextLine line = entry.line;
        line.setPosition(QPointF(leftOf(lines.style.alignment, rect.width(), entry.width), y));
        // Leaves out the empty room beside a line that is shorter than the box.
        if (!line.naturalTextRect().contains(p)) {
            continue;
        }
        // The character whose box holds the point: the cursor before it is left of it.
        int at = line.xToCursor(p.x(), QTextLine::CursorOnCharacter);
        // If the cursor found lies right of the point, the point is in the character before it:
        // with edges at 0, 10 and 20, x 8 may find the edge at 10 and steps back to the first
        // character.
        if (line.cursorToX(at) > p.x() && at > line.textStart()) {
            --at;
        }
        // The position after the last character is no character, so it is held to the last one: a
        // line starting at 6 with 5 units answers at most 10, plus the offset.
        return entry.offset + std::min(at, line.textStart() + line.textLength() - 1);
    }
    return -1;
}

// Sets only what the range gives; properties left unset keep the look of the text around it. An
// underline colour counts only together with the underline.
QTextCharFormat TextLayout::formatOf(const TextRange& range) {
    QTextCharFormat format;
    if (range.font) {
        format.setFont(*range.font);
    }
    if (range.color.isValid()) {
        format.setForeground(range.color);
    }
    if (range.underline) {
        format.setFontUnderline(true);
        if (range.underlineColor.isValid()) {
            format.setUnderlineColor(range.underlineColor);
        }
    }
    return format;
}

QSizeF TextLayout::boundingSize(const AttributedText& text, qreal width, int maxLines) {
    return TextLayout(text, width, maxLines).size();
}

int TextLayout::characterAt(const QRectF& rect, const AttributedText& text, int maxLines,
                            const QPointF& point) {
    // The width comes from rect, as in the static draw(), so both break the text into the same
    // lines.
    return TextLayout(text, rect.width(), maxLines).characterAt(rect, point);
}

void TextLayout::draw(QPainter& painter, const QRectF& rect, const AttributedText& text,
                      int maxLines) {
    TextLayout(text, rect.width(), maxLines).draw(painter, rect);
}

QSizeF TextLayout::boundingSize(const QString& text, const QFont& font, qreal width,
                                const ParagraphStyle& style, int maxLines) {
    return TextLayout(text, font, width, style, maxLines).size();
}

QStringList TextLayout::shownLines(const QString& text, const QFont& font, qreal width,
                                   const ParagraphStyle& style, int maxLines) {
    return TextLayout(text, font, width, style, maxLines).shownLines();
}

qreal TextLayout::singleLineWidth(const QString& text, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

qreal TextLayout::singleLineWidth(const QString& text, const QFont& font, qreal limit) {
    const QFontMetricsF metrics(font);
    // A start well wider than the limit leaves the whole wider still.
    const qreal enough = limit + 4 * metrics.height();
    // Texts of up to 256 units skip the loop. With limit 100 and height 15, a start wider than 160
    // settles the answer without measuring the rest.
    for (qsizetype n = 256; n < text.size(); n *= 2) {
        if (metrics.horizontalAdvance(text.left(n)) > enough) {
            return limit;
        }
    }
    return std::min(metrics.horizontalAdvance(text), limit);
}

void TextLayout::draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                      const QColor& color, const ParagraphStyle& style, int maxLines) {
    TextLayout layout(text, font, rect.width(), style, maxLines);
    // The constructor for plain text takes no colour, so it is set before drawing.
    layout.setColor(color);
    layout.draw(painter, rect);
}

}  // namespace ui

/*
 * Breaks text into lines, then measures, draws or hit-tests them. Plain text takes breakLines(),
 * which returns strings and can cut the last one with an ellipsis; attributed text takes
 * breakStyled(), which keeps the Qt layouts so that ranges show their own looks. Measuring and
 * drawing share these breakers, so the same width, style and line limit give the same lines in
 * both. For attributed text, draw() and characterAt() both call placeLines() first, as the line
 * positions come from it.
 */
#include "TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <memory>
#include <vector>

namespace ui {

namespace {

struct Line {
    QString text;
    qreal width;
    qreal height;
};

bool truncates(const ParagraphStyle& style) {
    return style.lineBreak == LineBreak::TruncatingTail ||
           style.lineBreak == LineBreak::TruncatingHead;
}

bool wrapsLines(const ParagraphStyle& style, int maxLines) {
    // A truncating style wraps unless the limit is exactly one line: with 0 or 2 lines it breaks
    // normally, with 1 it stays whole so that it can be cut. Clipping never wraps.
    return style.lineBreak == LineBreak::WordWrap || style.lineBreak == LineBreak::CharWrap ||
           (truncates(style) && maxLines != 1);
}

QTextOption optionFor(const ParagraphStyle& style, bool wraps) {
    QTextOption option;
    option.setWrapMode(!wraps ? QTextOption::NoWrap
                       : style.lineBreak == LineBreak::CharWrap
                           ? QTextOption::WrapAnywhere
                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(TextLayout::kTabStop);
    return option;
}

std::vector<Line> breakLines(const QString& text, const QFont& font, qreal width,
                             const ParagraphStyle& style, int maxLines) {
    std::vector<Line> lines;
    const QFontMetricsF metrics(font);
    const bool wraps = wrapsLines(style, maxLines);
    // Each paragraph gets a layout of its own, but maxLines counts lines over all of them.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        const QString& para = paragraphs[p];
        QTextLayout layout(para, font);
        layout.setTextOption(optionFor(style, wraps));
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // createLine() continues where this line ends, which setLineWidth() decides, so the
            // width must be set at once. Unwrapped lines get a width no text is expected to reach.
            line.setLineWidth(wraps ? width : 1e6);
            const QString part = para.mid(line.textStart(), line.textLength());
            lines.push_back({part, line.naturalTextWidth(), metrics.height()});
            if (maxLines > 0 && int(lines.size()) == maxLines) {
                // Whatever did not fit goes into the last line, cut with an ellipsis.
                const int used = line.textStart() + line.textLength();
                // The cut line is built again from its own start, not from what overflowed, and
                // later paragraphs are joined with spaces because it is drawn as one line:
                // "ab\ncd\nef" with maxLines 2 gives "cd ef".
                QString rest = para.mid(line.textStart());
                for (int q = p + 1; q < paragraphs.size(); ++q) {
                    rest += QLatin1Char(' ') + paragraphs[q];
                }
                // True when text is left over, or when an unwrapped line may be wider than width;
                // otherwise the line stays as it was broken.
                if (used < para.size() || p + 1 < paragraphs.size() || !wraps) {
                    const Qt::TextElideMode cut = style.lineBreak == LineBreak::TruncatingHead
                                                      ? Qt::ElideLeft
                                                      : Qt::ElideRight;
                    lines.back().text =
                        truncates(style) ? metrics.elidedText(rest.trimmed(), cut, width) : part;
                    // Capping keeps alignment inside the rect: text 130 wide centred in 100 would
                    // start at -15, with the cap it starts at 0.
                    lines.back().width =
                        std::min(width, metrics.horizontalAdvance(lines.back().text));
                }
                layout.endLayout();
                return lines;
            }
        }
        layout.endLayout();
        // An empty paragraph must still take up one line of height.
        if (para.isEmpty() && layout.lineCount() == 0) {
            lines.push_back({QString(), 0, metrics.height()});
        }
    }
    return lines;
}

// The lines stacked with the spacing between them.
qreal stackedHeight(const std::vector<Line>& lines, qreal spacing) {
    qreal h = 0;
    for (const Line& line : lines) {
        h += line.height;
    }
    // Three lines of 20 with spacing 4 give 60 + 8 = 68. There must be at least one line, as
    // size() is unsigned and 0 - 1 would wrap round; callers return early on empty text.
    return h + spacing * qreal(lines.size() - 1);
}

// The ranges that fall into one paragraph, as formats of its own layout.
QList<QTextLayout::FormatRange> formatsFor(const QList<TextRange>& ranges, int start, int length) {
    QList<QTextLayout::FormatRange> formats;
    for (const TextRange& range : ranges) {
        // For a paragraph at 6 with length 5, a range at 4 with length 4 overlaps from 6 to 8 and
        // becomes start 0, length 2.
        const int from = qMax(range.location, start);
        const int to = qMin(range.location + range.length, start + length);
        if (to <= from) {
            continue;
        }
        formats.append({from - start, to - from, TextLayout::formatOf(range)});
    }
    return formats;
}

// Text with ranges, laid out paragraph by paragraph; each line keeps its layout, which draws
// it with the ranges' looks. Past maxLines the text is left out (no ellipsis).
struct StyledLines {
    struct Entry {
        QTextLine line;
        qreal width;
        qreal height;
    };
    // Each QTextLine points into its layout, so the layouts live as long as the lines; unique_ptr
    // keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<int> starts;  // where each layout's paragraph begins in the whole text
    std::vector<Entry> lines;
};

StyledLines breakStyled(const AttributedText& text, qreal width, int maxLines) {
    StyledLines out;
    const bool wraps = wrapsLines(text.paragraph, maxLines);
    const QStringList paragraphs = text.text.split(QLatin1Char('\n'));
    int start = 0;
    for (const QString& para : paragraphs) {
        auto layout = std::make_unique<QTextLayout>(para, text.font);
        layout->setTextOption(optionFor(text.paragraph, wraps));
        // Formats go in before the layout begins, because a range's font changes where lines
        // break.
        layout->setFormats(formatsFor(text.ranges, start, int(para.size())));
        layout->beginLayout();
        bool full = false;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(wraps ? width : 1e6);
            out.lines.push_back({line, line.naturalTextWidth(), line.height()});
            if (maxLines > 0 && int(out.lines.size()) == maxLines) {
                full = true;
                break;
            }
        }
        layout->endLayout();
        out.layouts.push_back(std::move(layout));
        out.starts.push_back(start);
        if (full) {
            break;
        }
        // One more for the newline that split() removed: in "ab\ncd" the second paragraph starts
        // at 3.
        start += int(para.size()) + 1;
    }
    return out;
}

qreal stackedHeight(const StyledLines& lines, qreal spacing) {
    qreal h = 0;
    for (const StyledLines::Entry& line : lines.lines) {
        h += line.height;
    }
    return h + spacing * qreal(lines.lines.size() - 1);
}

}  // namespace

QTextCharFormat TextLayout::formatOf(const TextRange& range) {
    QTextCharFormat format;
    // Only what the range gives is set, so anything else keeps the look of the text it is laid
    // over.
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
    if (text.text.isEmpty()) {
        return QSizeF(0, 0);
    }
    const StyledLines lines = breakStyled(text, width, maxLines);
    qreal w = 0;
    for (const StyledLines::Entry& line : lines.lines) {
        w = std::max(w, line.width);
    }
    // Rounded up to a thousandth, 57.12345 to 57.124, as a width rounded down could force a line
    // to break when the text is laid out in it.
    return QSizeF(std::ceil(w * 1000) / 1000, stackedHeight(lines, text.paragraph.lineSpacing));
}

namespace {

// Puts each line where a label draws it in a rect of this size: the block centred vertically,
// each line by the paragraph's alignment.
void placeLines(StyledLines& lines, const QSizeF& size, const ParagraphStyle& paragraph) {
    const qreal spacing = paragraph.lineSpacing;
    // A block taller than the rect starts above it and overflows evenly: 70 in 50 gives y = -10.
    qreal y = (size.height() - stackedHeight(lines, spacing)) / 2;
    for (StyledLines::Entry& entry : lines.lines) {
        qreal x = 0;
        if (paragraph.alignment & Qt::AlignHCenter) {
            x = (size.width() - entry.width) / 2;
        } else if (paragraph.alignment & Qt::AlignRight) {
            x = size.width() - entry.width;
        }
        // Setting it on the entry moves the line in its layout, which draw() and characterAt()
        // read. Positions count from the rect's corner.
        entry.line.setPosition(QPointF(x, y));
        y += entry.height + spacing;
    }
}

}  // namespace

int TextLayout::characterAt(const QRectF& rect, const AttributedText& text, int maxLines,
                            const QPointF& point) {
    if (text.text.isEmpty()) {
        return -1;
    }
    StyledLines lines = breakStyled(text, rect.width(), maxLines);
    placeLines(lines, rect.size(), text.paragraph);
    const QPointF p = point - rect.topLeft();
    for (size_t i = 0; i < lines.layouts.size(); ++i) {
        QTextLayout& layout = *lines.layouts[i];
        for (int n = 0; n < layout.lineCount(); ++n) {
            const QTextLine line = layout.lineAt(n);
            // Only the text itself counts, so a point beside a short line or in the spacing finds
            // nothing.
            const QRectF box = line.naturalTextRect();
            if (!box.contains(p)) {
                continue;
            }
            // The character whose box holds the point: the cursor before it is left of it.
            int at = line.xToCursor(p.x(), QTextLine::CursorOnCharacter);
            if (line.cursorToX(at) > p.x() && at > line.textStart()) {
                --at;
            }
            // min() stops a point at the far edge from giving the position after the line;
            // starts[i] turns a position in the paragraph into one in the whole text.
            return lines.starts[i] + std::min(at, line.textStart() + line.textLength() - 1);
        }
    }
    return -1;
}

void TextLayout::draw(QPainter& painter, const QRectF& rect, const AttributedText& text,
                      int maxLines) {
    if (text.text.isEmpty()) {
        return;
    }
    StyledLines lines = breakStyled(text, rect.width(), maxLines);
    placeLines(lines, rect.size(), text.paragraph);
    painter.save();
    painter.setPen(text.color.isValid() ? text.color : QColor(Qt::black));
    // The clip leaves one unit around the rect for glyphs that overhang it a little, and cuts what
    // goes further.
    painter.setClipRect(rect.adjusted(-1, -1, 1, 1));
    for (const auto& layout : lines.layouts) {
        layout->draw(&painter, rect.topLeft());
    }
    painter.restore();
}

QSizeF TextLayout::boundingSize(const QString& text, const QFont& font, qreal width,
                                const ParagraphStyle& style, int maxLines) {
    if (text.isEmpty()) {
        return QSizeF(0, 0);
    }
    const std::vector<Line> lines = breakLines(text, font, width, style, maxLines);
    qreal w = 0;
    for (const Line& line : lines) {
        w = std::max(w, line.width);
    }
    return QSizeF(std::ceil(w * 1000) / 1000, stackedHeight(lines, style.lineSpacing));
}

QStringList TextLayout::shownLines(const QString& text, const QFont& font, qreal width,
                                   const ParagraphStyle& style, int maxLines) {
    QStringList shown;
    if (text.isEmpty()) {
        return shown;
    }
    for (const Line& line : breakLines(text, font, width, style, maxLines)) {
        shown << line.text;
    }
    return shown;
}

qreal TextLayout::singleLineWidth(const QString& text, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

void TextLayout::draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                      const QColor& color, const ParagraphStyle& style, int maxLines) {
    if (text.isEmpty()) {
        return;
    }
    const std::vector<Line> lines = breakLines(text, font, rect.width(), style, maxLines);
    const qreal total = stackedHeight(lines, style.lineSpacing);
    const QFontMetricsF metrics(font);
    qreal y = rect.top() + (rect.height() - total) / 2;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.setClipRect(rect.adjusted(-1, -1, 1, 1));
    for (const Line& line : lines) {
        qreal x = rect.left();
        if (style.alignment & Qt::AlignHCenter) {
            x += (rect.width() - line.width) / 2;
        } else if (style.alignment & Qt::AlignRight) {
            x += rect.width() - line.width;
        }
        // drawText() places the baseline, so the ascent is added to the line's top.
        painter.drawText(QPointF(x, y + metrics.ascent()), line.text);
        y += line.height + style.lineSpacing;
    }
    painter.restore();
}

}  // namespace ui

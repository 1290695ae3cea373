#include "TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <vector>

namespace ui {

namespace {

struct Line {
    QString text;
    qreal width;
    qreal height;
};

std::vector<Line> breakLines(const QString& text, const QFont& font, qreal width,
                             const ParagraphStyle& style, int maxLines) {
    std::vector<Line> lines;
    const QFontMetricsF metrics(font);
    const bool wraps = style.lineBreak == LineBreak::WordWrap ||
                       style.lineBreak == LineBreak::CharWrap ||
                       (style.lineBreak == LineBreak::TruncatingTail && maxLines != 1);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        const QString& para = paragraphs[p];
        QTextLayout layout(para, font);
        QTextOption option;
        option.setWrapMode(!wraps ? QTextOption::NoWrap
                           : style.lineBreak == LineBreak::CharWrap
                               ? QTextOption::WrapAnywhere
                               : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wraps ? width : 1e6);
            const QString part = para.mid(line.textStart(), line.textLength());
            lines.push_back({part, line.naturalTextWidth(), metrics.height()});
            if (maxLines > 0 && int(lines.size()) == maxLines) {
                // Whatever did not fit goes into the last line, cut with an ellipsis.
                const int used = line.textStart() + line.textLength();
                QString rest = para.mid(line.textStart());
                for (int q = p + 1; q < paragraphs.size(); ++q) {
                    rest += QLatin1Char(' ') + paragraphs[q];
                }
                if (used < para.size() || p + 1 < paragraphs.size() || !wraps) {
                    const bool ellipsis = style.lineBreak == LineBreak::TruncatingTail;
                    lines.back().text =
                        ellipsis ? metrics.elidedText(rest.trimmed(), Qt::ElideRight, width) : part;
                    lines.back().width =
                        std::min(width, metrics.horizontalAdvance(lines.back().text));
                }
                layout.endLayout();
                return lines;
            }
        }
        layout.endLayout();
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
    return h + spacing * qreal(lines.size() - 1);
}

}  // namespace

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
        painter.drawText(QPointF(x, y + metrics.ascent()), line.text);
        y += line.height + style.lineSpacing;
    }
    painter.restore();
}

}  // namespace ui

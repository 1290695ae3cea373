#include "LineBreaker.h"

#include <algorithm>

namespace ui {

LineBreaker::LineBreaker(const QString& paragraph, const QFont& font, const QTextOption& option,
                         qreal width, const QList<QTextLayout::FormatRange>& formats)
    : paragraph_(paragraph), font_(font), option_(option), width_(width), formats_(formats) {
    // A line that does not wrap holds the whole paragraph: there is nothing to look ahead to.
    const bool wraps =
        option.wrapMode() != QTextOption::NoWrap && option.wrapMode() != QTextOption::ManualWrap;
    if (!wraps || paragraph_.size() <= kFirstWindow) {
        from_ = -1;  // one layout of the whole paragraph
    } else if (option_.textDirection() == Qt::LayoutDirectionAuto) {
        // The engine takes the direction from the first strong character of its text; a
        // window must keep that of the whole paragraph.
        option_.setTextDirection(paragraph_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

LineBreaker::LineBreaker(LineBreaker&&) noexcept = default;
LineBreaker& LineBreaker::operator=(LineBreaker&&) noexcept = default;
LineBreaker::~LineBreaker() = default;

std::optional<LineBreaker::Line> LineBreaker::next() {
    while (taken_ == ready_.size()) {
        if (done_) {
            return std::nullopt;
        }
        layOutWindow();
    }
    return ready_[taken_++];
}

QList<QTextLayout::FormatRange> LineBreaker::formatsIn(int from, int to) const {
    QList<QTextLayout::FormatRange> inside;
    for (const QTextLayout::FormatRange& range : formats_) {
        const int start = qMax(range.start, from);
        const int end = qMin(range.start + range.length, to);
        if (end > start) {
            inside.append({start - from, end - start, range.format});
        }
    }
    return inside;
}

void LineBreaker::layOutWindow() {
    const int length = int(paragraph_.size());
    const bool whole = from_ < 0;
    const int from = whole ? 0 : from_;
    for (qsizetype span = span_;; span *= 2) {
        int to = whole || length - from <= span ? length : from + int(span);
        if (to < length && paragraph_.at(to - 1).isHighSurrogate()) {
            --to;  // a character stays whole
        }
        const bool last = to == length;
        auto layout = std::make_unique<QTextLayout>(
            whole ? paragraph_ : paragraph_.mid(from, to - from), font_);
        layout->setTextOption(option_);
        if (!formats_.isEmpty()) {
            layout->setFormats(whole ? formats_ : formatsIn(from, to));
        }
        std::vector<QTextLine> lines;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width_);
            lines.push_back(line);
        }
        layout->endLayout();
        // The last line of a window may have ended for want of the text after it.
        if (!last && (lines.size() < 2 || lines.back().textStart() == 0)) {
            continue;
        }
        const size_t kept = last ? lines.size() : lines.size() - 1;
        for (size_t i = 0; i < kept; ++i) {
            ready_.push_back({lines[i], from});
        }
        layouts_.push_back(std::move(layout));
        // Lines as long as the window needed keep it from then on.
        span_ = std::max(span, std::min<qsizetype>(span_ * 2, kWindow));
        if (last) {
            done_ = true;
        } else {
            from_ = from + lines.back().textStart();
        }
        return;
    }
}

}  // namespace ui

#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// One paragraph broken into lines at one width by the text engine, a line at a time.
//
// Filling a line, the engine looks ahead to the next place where it may break. In a run with
// no such place (a waybill number pasted over and over) that is the end of the run, for every
// line, so a long run costs it the square of its length. A long paragraph is therefore handed
// to it a window at a time: of each window's lines all but the last are kept, and the next
// window begins where that last line began. Each kept line had more than a line's worth of
// text after it, all the engine weighs to end it, so the lines are those of the paragraph laid
// out whole, and the cost grows with its length alone.
class LineBreaker {
public:
    struct Line {
        QTextLine line;  // its positions count from offset
        int offset = 0;  // where the text of the line's layout begins in the paragraph
        int start() const { return offset + line.textStart(); }
        int end() const { return start() + line.textLength(); }
    };

    // formats: stretches of the paragraph (positions in it) that look apart from the font.
    LineBreaker(const QString& paragraph, const QFont& font, const QTextOption& option, qreal width,
                const QList<QTextLayout::FormatRange>& formats = {});
    LineBreaker(LineBreaker&&) noexcept;
    LineBreaker& operator=(LineBreaker&&) noexcept;
    ~LineBreaker();

    // The next line; nothing after the last. A line stays valid as long as the breaker.
    std::optional<Line> next();

    // Characters the engine gets at once: few for the first lines, which may be all that is
    // asked for, then more, each window costing a layout of its own. A line longer than its
    // window gets a window twice as long.
    static constexpr int kFirstWindow = 256;
    static constexpr int kWindow = 1024;

private:
    void layOutWindow();
    QList<QTextLayout::FormatRange> formatsIn(int from, int to) const;

    QString paragraph_;
    QFont font_;
    QTextOption option_;
    qreal width_;
    QList<QTextLayout::FormatRange> formats_;
    std::vector<std::unique_ptr<QTextLayout>> layouts_;
    std::vector<Line> ready_;  // laid out, not yet taken
    size_t taken_ = 0;
    int from_ = 0;  // where the next window begins
    qsizetype span_ = kFirstWindow;
    bool done_ = false;
};

}  // namespace ui

// Texts far longer than a screen, as the service may send them: broken into the lines a
// short text of the same make gets, measured whole, cut on one line as their start or end
// alone would be, laid out once by a label and drawn only where they show.
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <functional>

namespace longtexttest {

constexpr qreal kWidth = 345;
constexpr int kLong = 100000;

QString repeated(const QString& piece, int characters) {
    QString text;
    while (text.size() + piece.size() <= characters) {
        text += piece;
    }
    return text;
}

ui::ParagraphStyle styleOf(ui::LineBreak mode, qreal spacing = 0) {
    ui::ParagraphStyle style;
    style.lineBreak = mode;
    style.lineSpacing = spacing;
    return style;
}

// A device that paints nothing and counts the runs of text it is handed.
class TextCounter : public QPaintDevice {
public:
    int texts() const { return engine_.texts; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 100000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            default:
                return 1;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
        Type type() const override { return QPaintEngine::User; }
        int texts = 0;
    };
    mutable Engine engine_;
};

// A run repeats one piece. The first line of a short run shows what a line holds, and
// every line of a long run holds the same: the long run is broken where the short one is,
// whatever its length.
TEST(LongTextTest, ALongRunBreaksIntoTheLinesOfAShortOne) {
    struct Case {
        const char* what;
        QString piece;
        ui::LineBreak mode;
    };
    const Case cases[] = {
        {"a run with no place to break", "8", ui::LineBreak::WordWrap},
        {"the same, broken at any character", "8", ui::LineBreak::CharWrap},
        {"words", "parcel ", ui::LineBreak::WordWrap},
        {"Chinese", "快", ui::LineBreak::WordWrap},
    };
    const QFont font = fonts::systemFont(14);
    const qreal line = QFontMetricsF(font).height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ui::ParagraphStyle style = styleOf(c.mode, 5);
        const QStringList shortLines =
            ui::TextLayout::shownLines(repeated(c.piece, 200), font, kWidth, style);
        ASSERT_GE(shortLines.size(), 3) << "the first line of the short run is a full one";
        const QString full = shortLines.first();

        const QString text = repeated(c.piece, kLong);
        const QStringList lines = ui::TextLayout::shownLines(text, font, kWidth, style);
        const qsizetype count = (text.size() + full.size() - 1) / full.size();
        ASSERT_EQ(lines.size(), count);
        int differ = 0;
        for (qsizetype i = 0; i + 1 < count; ++i) {
            differ += lines[i] != full;
        }
        EXPECT_EQ(differ, 0) << "lines unlike the short run's first";
        EXPECT_EQ(lines.last(), text.mid((count - 1) * full.size()));
        const QSizeF size = ui::TextLayout::boundingSize(text, font, kWidth, style);
        EXPECT_NEAR(size.height(), count * line + (count - 1) * 5, 0.01);
    }
}

// Mixed texts, where no line is like another, break where the text engine breaks the whole
// paragraph laid out at once.
TEST(LongTextTest, LinesAreThoseOfTheWholeParagraph) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\xA6");  // a pair of UTF-16 units
    struct Case {
        const char* what;
        QString text;
        ui::LineBreak mode;
    };
    QString words;
    QString mixed;
    QString marks;
    for (int i = 0; words.size() < 6000; ++i) {
        words += QString(1 + i * 7 % 13, QChar(u'a' + i % 26)) + (i % 5 ? " " : ", ");
        mixed += QStringLiteral("取件%1号SF%2").arg(i).arg(i * 7919) + emoji +
                 (i % 3 ? QStringLiteral("\t") : QStringLiteral("。"));
        marks += QStringLiteral("e\u0301") + QString(i % 40, QChar(u'x')) + emoji;
    }
    const Case cases[] = {
        {"a waybill number over and over", repeated(QStringLiteral("SF1234567890ZT"), 6000),
         ui::LineBreak::WordWrap},
        {"words of many lengths", words, ui::LineBreak::WordWrap},
        {"Chinese, numbers, tabs and pairs", mixed, ui::LineBreak::WordWrap},
        {"the same at any character", mixed, ui::LineBreak::CharWrap},
        {"accents and pairs in long runs", marks, ui::LineBreak::WordWrap},
    };
    const QFont font = fonts::systemFont(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTextOption option;
        option.setWrapMode(c.mode == ui::LineBreak::CharWrap
                               ? QTextOption::WrapAnywhere
                               : QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTabStopDistance(ui::TextLayout::kTabStop);
        QTextLayout whole(c.text, font);
        whole.setTextOption(option);
        QStringList expected;
        whole.beginLayout();
        for (QTextLine line = whole.createLine(); line.isValid(); line = whole.createLine()) {
            line.setLineWidth(kWidth);
            expected << c.text.mid(line.textStart(), line.textLength());
        }
        whole.endLayout();
        ASSERT_GT(expected.size(), 50);
        EXPECT_EQ(ui::TextLayout::shownLines(c.text, font, kWidth, styleOf(c.mode)), expected);
    }
}

// One line cut with "…" shows what the start (tail) or the end (head) of the text alone
// would show.
TEST(LongTextTest, OneCutLineShowsTheStartOrTheEnd) {
    const QFont font = fonts::systemFont(15);
    const QString start = QStringLiteral("138 0013 8000 上海市浦东新区 ");
    const QString text = start + repeated(QStringLiteral("SF1234567890\n"), kLong) + start;
    // As much of the start and the end as shows, and more.
    const QString alone = text.left(300) + text.right(300);
    for (const ui::LineBreak mode :
         {ui::LineBreak::TruncatingTail, ui::LineBreak::TruncatingHead}) {
        SCOPED_TRACE(int(mode));
        const ui::ParagraphStyle style = styleOf(mode);
        const QStringList shown = ui::TextLayout::shownLines(text, font, 200, style, 1);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown, ui::TextLayout::shownLines(alone, font, 200, style, 1));
        EXPECT_TRUE(shown.first().contains(QChar(0x2026)));
        // The last of two lines takes the rest of the text, cut the same way.
        EXPECT_EQ(ui::TextLayout::shownLines(text, font, 200, style, 2),
                  ui::TextLayout::shownLines(alone, font, 200, style, 2));
    }
}

// A width up to a limit (a button's title within its room) measures only as much of a long
// text as passes the limit, and all of a text that stays within it.
TEST(LongTextTest, AWidthUpToALimit) {
    const QFont font = fonts::systemFont(14);
    const QString text = QStringLiteral("取件员接单 SF1234567890");
    const qreal wide = ui::TextLayout::singleLineWidth(text, font);
    struct Case {
        const char* what;
        QString text;
        qreal limit;
        qreal width;
    };
    const Case cases[] = {
        {"within the limit", text, wide + 1, wide},
        {"at the limit", text, wide, wide},
        {"past it", text, wide - 1, wide - 1},
        {"a long text", repeated(text, kLong), 300, 300},
        {"a long text past no room", repeated(text, kLong), -4, -4},
        {"nothing", QString(), 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(ui::TextLayout::singleLineWidth(c.text, font, c.limit), c.width);
    }
}

// A label breaks its text into lines when the text, its look or its width changes, not each
// time it is painted or measured at its width.
TEST(LongTextTest, ALabelLaysItsTextOutOncePerWidth) {
    ui::Label label(QRectF(0, 0, kWidth, 600));
    label.setNumberOfLines(0);
    label.setText(repeated(QStringLiteral("SF1234567890ZT"), 20000));
    QImage picture(QSize(int(kWidth), 600), QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        QPainter painter(&picture);
        label.render(&painter);
    };
    const qint64 before = ui::TextLayout::laidOutCount();
    paint();
    EXPECT_EQ(ui::TextLayout::laidOutCount(), before + 1);
    paint();
    paint();
    label.sizeThatFits(QSizeF(kWidth, 0));
    label.setTextColor(Qt::red);  // the pen only
    paint();
    EXPECT_EQ(ui::TextLayout::laidOutCount(), before + 1) << "painted and measured again";

    struct Change {
        const char* what;
        std::function<void()> change;
    };
    const Change changes[] = {
        {"text", [&] { label.setText(label.text() + "8"); }},
        {"font", [&] { label.setFont(fonts::systemFont(13)); }},
        {"lines", [&] { label.setNumberOfLines(400); }},
        {"line break", [&] { label.setLineBreakMode(ui::LineBreak::CharWrap); }},
        {"width", [&] { label.setFrame(QRectF(0, 0, 300, 600)); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const qint64 count = ui::TextLayout::laidOutCount();
        c.change();
        paint();
        paint();
        EXPECT_EQ(ui::TextLayout::laidOutCount(), count + 1);
    }
}

// Of a label taller than the part being painted, only the lines in that part are drawn,
// and they show the same pixels as when the whole label is painted.
TEST(LongTextTest, ALabelDrawsOnlyTheLinesThatShow) {
    QString text;
    for (int i = 0; i < 600; ++i) {
        text += QStringLiteral("第%1行 line %1\n").arg(i);
    }
    text.chop(1);
    struct Case {
        const char* what;
        ui::AttributedText text;
    };
    const QFont font = fonts::systemFont(14);
    const Case cases[] = {
        {"plain", {text, font, Qt::black, styleOf(ui::LineBreak::WordWrap, 3)}},
        {"with ranges",
         {text,
          font,
          Qt::black,
          styleOf(ui::LineBreak::WordWrap, 3),
          {{5000, 3000, QColor(255, 0, 0)}, {6000, 3, QColor(), fonts::systemFont(20), true}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Label label(QRectF(0, 0, kWidth, 10));
        label.setBackgroundColor(Qt::white);
        label.setNumberOfLines(0);
        label.setAttributedText(c.text);
        const QSizeF size = label.sizeThatFits(QSizeF(kWidth, 0));
        label.setFrame(QRectF(QPointF(0, 0), size));
        ASSERT_GT(size.height(), 600 * QFontMetricsF(font).height());

        TextCounter all;
        label.render(&all);
        EXPECT_GE(all.texts(), 600);
        // A band of 40 points half way down: three lines or so.
        const QRect band(0, int(size.height() / 2), int(kWidth), 40);
        TextCounter some;
        label.render(&some, band.topLeft(), QRegion(band));
        EXPECT_GT(some.texts(), 1);
        EXPECT_LE(some.texts(), 8);

        QImage whole(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        {
            QPainter painter(&whole);
            label.render(&painter);
        }
        QImage part(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        {
            QPainter painter(&part);
            label.render(&painter, band.topLeft(), QRegion(band));
        }
        EXPECT_TRUE(part.copy(band) == whole.copy(band));
        QImage blank(band.size(), QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        EXPECT_FALSE(whole.copy(band) == blank) << "the band shows text";
    }
}

}  // namespace longtexttest

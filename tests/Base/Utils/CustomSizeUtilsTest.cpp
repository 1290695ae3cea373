/*
 * Measures text in the system font and checks the sizes given for one line and for text wrapped
 * inside a bound. The bounded tests take their line heights, word widths and characters per line
 * from the one-line measure, so their expected sizes follow the font in use and rest on that
 * measure being right. The cases cover both ways a bound can cut text: width decides where lines
 * break, height decides how many of them count.
 */
#include "Base/Utils/CustomSizeUtils.h"

#include "Fonts/Fonts.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>

namespace {

// Has to exceed the height of every text measured without a limit. At 25 digits a line, for
// example, the long run below makes 4,000 lines, which at 20 units each is 80,000 high.
constexpr qreal kUnbounded = 1e6;

}  // namespace

TEST(CustomSizeUtils, OneLineSizeInTheSystemFont) {
    // The CJK system font gives every Chinese character a square of the font size, so
    // widths are known on every machine.
    struct Case {
        qreal fontSize;
        QString text;
        qreal width;
    } cases[] = {
        {14, "快", 14},
        {14, "快递员", 42},
        {17, "抢单中", 51},
    };
    for (const Case& c : cases) {
        const QSizeF size =
            CustomSizeUtils::simpleSizeWithStr(c.text, fonts::systemFont(c.fontSize));
        EXPECT_DOUBLE_EQ(size.width(), c.width) << c.text.toStdString();
        EXPECT_GE(size.height(), c.fontSize) << c.text.toStdString();
    }
    EXPECT_EQ(CustomSizeUtils::simpleSizeWithStr(QString(), fonts::systemFont(14)), QSizeF(0, 0));
}

TEST(CustomSizeUtils, WrappedSizeWithinBounds) {
    const QFont font = fonts::systemFont(14);
    const QSizeF oneChinese = CustomSizeUtils::simpleSizeWithStr(QStringLiteral("快"), font);
    const qreal line = oneChinese.height();
    // Ten squares of 14 are 140 wide. A bound of 50 holds three of them (42), giving lines of 3,
    // 3, 3 and 1; a bound of 70 holds exactly five, giving two lines.
    const QString ten = QStringLiteral("寄件地址杭州西湖区文");
    const QString words = QStringLiteral("pick up parcel");
    // The blank at the break does not count towards the width, so the expected width is that of
    // these two words alone. The bound adds one unit of slack around it.
    const qreal pickUp =
        CustomSizeUtils::simpleSizeWithStr(QStringLiteral("pick up"), font).width();
    struct Case {
        const char* name;
        QString text;
        QSizeF bound;
        QSizeF size;
    } cases[] = {
        {"fits on one line: same as one-line size",
         ten,
         {kUnbounded, kUnbounded},
         CustomSizeUtils::simpleSizeWithStr(ten, font)},
        {"three characters a line", ten, {50, kUnbounded}, {42, 4 * line}},
        {"exact width holds the line", ten, {70, kUnbounded}, {70, 2 * line}},
        {"only the lines that fit the height", ten, {50, 2.5 * line}, {42, 2 * line}},
        {"the first line even when it does not fit", ten, {50, 1}, {42, line}},
        {"words wrap at blanks", words, {pickUp + 1, kUnbounded}, {pickUp, 2 * line}},
        {"a word wider than the bound breaks inside",
         QStringLiteral("1234567890123"),
         {oneChinese.width() * 2, kUnbounded},
         {-1, -1}},
        {"empty", QString(), {50, kUnbounded}, {0, 0}},
    };
    for (const Case& c : cases) {
        const QSizeF size = CustomSizeUtils::customSizeWithStr(c.text, font, c.bound);
        // A negative expected width marks the case whose break position depends on the digit
        // widths of the font. It is only checked to stay inside the bound and to take more than
        // one line.
        if (c.size.width() < 0) {
            EXPECT_LE(size.width(), c.bound.width()) << c.name;
            EXPECT_GT(size.height(), line) << c.name;
            continue;
        }
        EXPECT_DOUBLE_EQ(size.width(), c.size.width()) << c.name;
        EXPECT_DOUBLE_EQ(size.height(), c.size.height()) << c.name;
    }
}

// A run of 100,000 characters with no place to break holds as many a line as fit the width,
// all the way down, or down to the height asked for.
TEST(CustomSizeUtils, ALongUnbrokenRunMeasuresAllItsLines) {
    const QFont font = fonts::systemFont(14);
    const qreal line = CustomSizeUtils::simpleSizeWithStr(QStringLiteral("8"), font).height();
    constexpr qreal kWidth = 200;
    constexpr int kLength = 100000;
    int perLine = 1;
    while (
        CustomSizeUtils::simpleSizeWithStr(QString(perLine + 1, QLatin1Char('8')), font).width() <=
        kWidth) {
        ++perLine;
    }
    // Rounds up so that a partly filled last line counts: at 30 a line, 100,000 characters take
    // 3,334 lines.
    const int lines = (kLength + perLine - 1) / perLine;
    struct Case {
        const char* name;
        QSizeF bound;
        int lines;
    } cases[] = {
        {"all of it", {kWidth, kUnbounded}, lines},
        {"down to the height asked", {kWidth, 10.5 * line}, 10},
    };
    const QString run(kLength, QLatin1Char('8'));
    for (const Case& c : cases) {
        const QSizeF size = CustomSizeUtils::customSizeWithStr(run, font, c.bound);
        // The tolerance absorbs rounding from adding up thousands of line heights.
        EXPECT_NEAR(size.height(), c.lines * line, 0.01) << c.name;
        EXPECT_LE(size.width(), kWidth) << c.name;
        // Catches lines broken too early: the widest one must come within two line heights of the
        // bound.
        EXPECT_GT(size.width(), kWidth - 2 * line) << c.name;
    }
}

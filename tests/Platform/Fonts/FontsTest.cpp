#include "Fonts/Fonts.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetricsF>

TEST(Fonts, SystemFontIsTheInstalledCjkFontAtPixelSize) {
    const QFont font = fonts::systemFont(15);
    EXPECT_EQ(QFontInfo(font).family(), fonts::systemFamily());
    EXPECT_EQ(font.pixelSize(), 15);
    // Chinese text is drawn from the font itself, not from a fallback: a full-width glyph
    // is exactly one em wide.
    EXPECT_DOUBLE_EQ(QFontMetricsF(font).horizontalAdvance(QStringLiteral("快")), 15.0);
    EXPECT_TRUE(fonts::boldSystemFont(15).bold());
}

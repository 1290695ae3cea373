#include "Fonts/Fonts.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

// The text drawn black on white, as a picture to compare glyphs by.
QImage drawn(const QString& text, const QFont& font) {
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 44), text);
    return image;
}

}  // namespace

TEST(Fonts, SystemFontIsTheInstalledCjkFontAtPixelSize) {
    const QFont font = fonts::systemFont(15);
    EXPECT_EQ(QFontInfo(font).family(), fonts::systemFamily());
    EXPECT_EQ(font.pixelSize(), 15);
    // Chinese text is drawn from the font itself, not from a fallback: a full-width glyph
    // is exactly one em wide.
    EXPECT_DOUBLE_EQ(QFontMetricsF(font).horizontalAdvance(QStringLiteral("快")), 15.0);
    EXPECT_TRUE(fonts::boldSystemFont(15).bold());
}

TEST(Fonts, LightNamesDrawDigitsThinAndChineseInTheSystemFont) {
    for (const char* name : {"Helvetica Light", "HelveticaNeue-UltraLight"}) {
        SCOPED_TRACE(name);
        const QFont font = fonts::fontWithName(QString::fromLatin1(name), 40);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(info.styleName(), QStringLiteral("ExtraLight"));
        EXPECT_EQ(font.pixelSize(), 40);
        // The digits are not the system font's.
        EXPECT_NE(drawn(QStringLiteral("138"), font),
                  drawn(QStringLiteral("138"), fonts::systemFont(40)));
        // The light face has no Chinese: the system font's glyphs stand in, not empty boxes.
        EXPECT_EQ(drawn(QStringLiteral("正在"), font),
                  drawn(QStringLiteral("正在"), fonts::systemFont(40)));
    }
}

TEST(Fonts, UnknownNameGivesTheSystemFont) {
    const QFont font = fonts::fontWithName(QStringLiteral("NoSuchFace"), 20);
    EXPECT_EQ(QFontInfo(font).family(), fonts::systemFamily());
    EXPECT_EQ(font.pixelSize(), 20);
}

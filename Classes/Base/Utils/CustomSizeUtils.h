#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QTextEdit;

// Sizes of texts for laying out labels, in points (one point is one logical pixel). Use
// the system font (fonts::systemFont) so that sizes are the same on every machine.
class CustomSizeUtils {
public:
    // The text on one line: its advance width and the font's line height; (0, 0) for the
    // empty text.
    static QSizeF simpleSizeWithStr(const QString& text, const QFont& font);
    // The bounding size of the text wrapped at the bounding width (at word boundaries,
    // inside a word only when it alone is too wide), counting the lines that fit in the
    // bounding height (always the first); not rounded.
    static QSizeF customSizeWithStr(const QString& text, const QFont& font, const QSizeF& size);

    // The view's frame with its height replaced by the height of its content.
    static QRectF caculateTextViewFrame(const QTextEdit* textView);
    // The main screen's size, the longer side as width when the screen lies in landscape.
    static QSizeF getMainScreenSize();
};

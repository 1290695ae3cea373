#pragma once

#include <QColor>
#include <QRectF>

namespace ui {
class Label;
}

// The text lines of the parcel rows and pages: one-line labels in the system font, and a
// right-hand line that hugs its text at the screen's edge while the line left of it gives way.
class KRRowLabels {
public:
    // Clear, left aligned, one line.
    static ui::Label* line(const QRectF& frame, int fontSize, const QColor& color);
    // The right line as wide as its text (rounded down) plus extra, its right edge inset from
    // the screen's; the left line then ends gap points before it, starting at its own x.
    static void hugRight(ui::Label* right, qreal extra, qreal screenWidth, ui::Label* left,
                         qreal leftX, qreal gap);
};

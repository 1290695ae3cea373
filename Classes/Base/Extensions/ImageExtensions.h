#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

class QColor;

namespace ui {
class Button;
class Image;
}  // namespace ui

// Pictures made in code (button backgrounds, outlines, blanks) and a few image and button
// operations. Every made picture is at one pixel to the point; an empty size gives none.
class ImageExtensions {
public:
    // The rectangle's size filled with the colour; its origin does not matter.
    static ui::Image imageWithDrawColor(const QColor& color, const QRectF& rect);
    // The outline of the rectangle's size, one point wide, centred on the picture's edge
    // (so half of it falls outside).
    static ui::Image imageWithDrawLineColor(const QColor& color, const QRectF& rect);
    // The image turned clockwise by degrees about its centre on a canvas of its own pixel
    // size; what turns past the edges is cut off.
    static ui::Image imageRotatedByDegrees(const ui::Image& image, qreal degrees);
    // A clear picture of the size.
    static ui::Image imageWithSize(const QSizeF& size);
    // The image stretched to the size.
    static ui::Image scaleToSize(const ui::Image& image, const QSizeF& size);

    // Swaps a button's normal image between the named A and B: shows B and answers 1 when it
    // showed A, shows A and answers 2 when it showed B, otherwise leaves it and answers 1.
    static int exchangeImageWhenTouch(ui::Button* button, const QString& imageA,
                                      const QString& imageB);
};

/*
 * Fills a bitmap with one colour, sized in pixels from a size in points.
 */
#include "Base/Utils/ImageExtensions.h"

#include "UI/Screen.h"

#include <QImage>
#include <cmath>

ui::Image ImageExtensions::imageWithDrawColor(const QColor& color, const QSizeF& size) {
    const qreal scale = ui::Screen::scale();
    // Rounds up and keeps at least one pixel, because a QImage with a zero side is null.
    const int w = std::max(1, static_cast<int>(std::ceil(size.width() * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.height() * scale)));
    QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(color);
    return ui::Image(pixels, scale);
}

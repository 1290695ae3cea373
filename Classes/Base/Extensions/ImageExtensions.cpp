/*
 * Makes pictures by handing a painting function to ui::Image::drawn, and swaps a button's picture
 * between two named ones. The painting functions hold the caller's locals by reference, so they
 * must have run before drawn returns.
 */
#include "ImageExtensions.h"

#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"

#include <QPainter>

ui::Image ImageExtensions::imageWithDrawColor(const QColor& color, const QRectF& rect) {
    const QRectF area(QPointF(0, 0), rect.size());
    return ui::Image::drawn(area.size(), 1, [&](QPainter& p) { p.fillRect(area, color); });
}

ui::Image ImageExtensions::imageWithDrawLineColor(const QColor& color, const QRectF& rect) {
    const QRectF area(QPointF(0, 0), rect.size());
    return ui::Image::drawn(area.size(), 1, [&](QPainter& p) {
        // Smoothing would spread the thin line over neighbouring pixels in a paler colour.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(color, 1));
        p.drawRect(area);
    });
}

ui::Image ImageExtensions::imageRotatedByDegrees(const ui::Image& image, qreal degrees) {
    const QSizeF canvas = image.pixels().size();
    return ui::Image::drawn(canvas, 1, [&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The order matters: the origin goes to the centre, the axes turn there, and the image is
        // drawn from minus half its size. A 100 by 40 image starts at (-50, -20), so its middle
        // stays on the turning point.
        p.translate(canvas.width() / 2, canvas.height() / 2);
        p.rotate(degrees);
        p.drawImage(QRectF(QPointF(-canvas.width() / 2, -canvas.height() / 2), canvas),
                    image.pixels());
    });
}

ui::Image ImageExtensions::imageWithSize(const QSizeF& size) {
    return ui::Image::drawn(size, 1, [](QPainter&) {});
}

ui::Image ImageExtensions::scaleToSize(const ui::Image& image, const QSizeF& size) {
    return ui::Image::drawn(size, 1,
                            [&](QPainter& p) { image.draw(p, QRectF(QPointF(0, 0), size)); });
}

int ImageExtensions::exchangeImageWhenTouch(ui::Button* button, const QString& imageA,
                                            const QString& imageB) {
    const ui::Image shown = button->currentImage();
    const ui::Image a = ui::Image::named(imageA);
    const ui::Image b = ui::Image::named(imageB);
    // The null test keeps a button without an image from matching a name that gave a null one. A
    // is tried first, so if both names give equal images the answer is 1.
    if (!shown.isNull() && shown == a) {
        button->setImage(b);
        return 1;
    }
    if (!shown.isNull() && shown == b) {
        button->setImage(a);
        return 2;
    }
    return 1;
}

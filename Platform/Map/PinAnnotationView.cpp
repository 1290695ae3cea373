/*
 * Draws the pin on the first call and hands back that same image afterwards.
 */
#include "PinAnnotationView.h"

#include <QPainter>

namespace map {

ui::Image PinAnnotationView::defaultImage() const {
    static const ui::Image pin = ui::Image::drawn(QSizeF(16, 24), 2, [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(120, 20, 20), 1));
        p.drawLine(QPointF(8, 12), QPointF(8, 24));
        // Painted after the stem, the head hides its top, from y 12 to 15.
        p.setBrush(QColor(230, 50, 50));
        p.drawEllipse(QRectF(1, 1, 14, 14));
    });
    return pin;
}

}  // namespace map

/*
 * Paints an image within the view's bounds, in the rectangle that placement works out for the
 * content mode.
 */
#include "ImageView.h"

#include <QPainter>

namespace ui {

ImageView::ImageView(const QRectF& frame) : View(frame) {}

ImageView::ImageView(const Image& image)
    : View(QRectF(QPointF(0, 0), image.size())), image_(image) {}

void ImageView::setImage(const Image& image) {
    image_ = image;
    update();
}

void ImageView::setContentMode(ContentMode mode) {
    mode_ = mode;
    update();
}

QSizeF ImageView::sizeThatFits(const QSizeF& size) const {
    Q_UNUSED(size);
    return image_.size();
}

QRectF ImageView::placement(const QSizeF& image, const QRectF& box, ContentMode mode) {
    // An image without width or height has no proportions to scale, so it gets an empty rectangle
    // in any mode.
    if (image.isEmpty()) {
        return QRectF();
    }
    QSizeF size = image;
    // A 200 by 100 image in a 100 by 100 box becomes 100 by 50 when fitted, and stays 200 by 100
    // when filling, 50 over on each side once centred.
    switch (mode) {
        case ContentMode::ScaleToFill:
            return box;
        case ContentMode::ScaleAspectFit:
            size = image.scaled(box.size(), Qt::KeepAspectRatio);
            break;
        case ContentMode::ScaleAspectFill:
            size = image.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            break;
        case ContentMode::Center:
            break;
    }
    QRectF r(QPointF(0, 0), size);
    r.moveCenter(box.center());
    return r;
}

void ImageView::draw(QPainter& painter) {
    const QRectF box = shownBounds();
    // Filling or centring can place the image beyond the box.
    painter.setClipRect(box);
    image_.draw(painter, placement(image_.size(), box, mode_));
}

}  // namespace ui

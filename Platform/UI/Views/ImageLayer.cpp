/*
 * Draws its picture scaled to the view's box; removeFromSuperlayer() also schedules the layer's
 * deletion, so callers must not keep using the pointer afterwards.
 */
#include "ImageLayer.h"

namespace ui {

ImageLayer::ImageLayer(const QRectF& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void ImageLayer::setContents(const Image& contents) {
    contents_ = contents;
    update();
}

void ImageLayer::removeFromSuperlayer() {
    removeFromSuperview();
    deleteLater();
}

void ImageLayer::draw(QPainter& painter) {
    if (!contents_.isNull()) {
        contents_.draw(painter, shownBounds());
    }
}

}  // namespace ui

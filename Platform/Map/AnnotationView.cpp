/*
 * Sizes, places and draws the mark of one annotation and passes taps on it to its map. The map
 * calls placeAt() whenever the camera or the annotation's place on screen changes, and the frame
 * then follows from that point, the centre offset and the image size. Drawing applies the turn of
 * the view's transform around the middle of the image.
 */
#include "AnnotationView.h"

#include "MapView.h"
#include "UI/Gestures/TapGestureRecognizer.h"

#include <QPainter>
#include <cmath>

namespace map {

AnnotationView::AnnotationView(Annotation* annotation, const QString& reuseIdentifier)
    : reuseIdentifier_(reuseIdentifier), annotation_(annotation) {
    addGestureRecognizer(new ui::TapGestureRecognizer([this](ui::GestureRecognizer*) {
        // The map sets this pointer when it takes the view in, so a tap before that does nothing.
        if (map_) {
            map_->annotationViewTapped(this);
        }
    }));
}

void AnnotationView::setImage(const ui::Image& image) {
    image_ = image;
    const QPointF centre = frame().center();
    const QSizeF size = image.isNull() ? defaultImage().size() : image.size();
    // Resized around its old centre, so the mark stays on its point until the next placeAt().
    setFrame(QRectF(QPointF(), size).translated(centre - QPointF(size.width(), size.height()) / 2));
    update();
}

void AnnotationView::setCenterOffset(const QPointF& offset) {
    // The old offset is taken out before the new one goes in, so setting the same offset twice
    // does not move the view twice.
    setCenter(center() - centerOffset_ + offset);
    centerOffset_ = offset;
}

void AnnotationView::setSelected(bool selected, bool animated) {
    selected_ = selected;
    Q_UNUSED(animated);
}

void AnnotationView::placeAt(const QPointF& point) {
    const QSizeF size = image_.isNull() ? defaultImage().size() : image_.size();
    const QPointF centre = point + centerOffset_;
    setFrame(QRectF(centre - QPointF(size.width(), size.height()) / 2, size));
}

void AnnotationView::draw(QPainter& painter) {
    const ui::Image shown = image_.isNull() ? defaultImage() : image_;
    if (shown.isNull()) {
        return;
    }
    const QRectF box = shownBounds();
    // The layer draws translations only; the turn (the user's heading) is drawn here.
    const QTransform t = shownTransform();
    // Only the angle is read from the matrix: a quarter turn has m11 = 0 and m12 = 1, which gives
    // 90 degrees.
    const double angle = std::atan2(t.m12(), t.m11()) * 180.0 / M_PI;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving to the middle, turning and moving back makes the image turn about its own centre, not
    // the painter's origin.
    painter.translate(box.center());
    painter.rotate(angle);
    painter.translate(-box.center());
    shown.draw(painter, box);
    painter.restore();
}

}  // namespace map

#include "LayerEffect.h"

#include <QEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

namespace ui {

LayerEffect::LayerEffect(QWidget* widget, QObject* parent)
    : QGraphicsEffect(parent), widget_(widget) {
    if (widget) {
        widget->installEventFilter(this);
    }
}

void LayerEffect::setOpacity(qreal opacity) {
    if (opacity == opacity_) {
        return;
    }
    opacity_ = opacity;
    update();
}

void LayerEffect::setShape(const QPainterPath& shape) {
    if (shape == shape_) {
        return;
    }
    shape_ = shape;
    update();
}

void LayerEffect::cutOutside(QPainter& painter, const QPainterPath& shape, const QRectF& area) {
    // The area less the shape: where the shape lies outside the area, nothing is painted
    // anyway.
    QPainterPath outside;
    outside.addRect(area.adjusted(-1, -1, 1, 1));
    outside.addPath(shape);
    outside.setFillRule(Qt::OddEvenFill);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(outside, Qt::black);
    painter.restore();
}

// Qt hands out each picture of a widget's source through its pixmap cache, and removes it
// from there as soon as the widget or anything in it is marked for repainting (an update, a
// move, a subview shown, hidden, added or taken away), or its effect is switched on or off:
// once the copy kept here is the only one, the picture is out of date. (Its own update, for a
// new alpha or shape, leaves the picture be.) Marks are not made while the widget is not shown,
// nor with its updates off (which nothing here turns off): a picture is kept only while it is
// shown, and dropped when it is hidden.
bool LayerEffect::keepsPictureFor(const Target& target) const {
    return !source_.isNull() && !source_.isDetached() && target == target_ && widget_ &&
           widget_->isVisible();
}

void LayerEffect::dropPicture() {
    source_ = QPixmap();
    cut_ = QPixmap();
    cutShape_ = QPainterPath();
}

bool LayerEffect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::Hide) {
        dropPicture();
    }
    return false;
}

void LayerEffect::draw(QPainter* painter) {
    if (opacity_ <= 0) {
        return;
    }
    if (shape_.isEmpty() && opacity_ >= 1) {
        dropPicture();
        drawSource(painter);
        return;
    }
    // The picture is taken at the resolution it is shown at, so that the cut edge is smooth
    // on the screen's own pixels.
    Target target;
    target.system = sourceIsPixmap() ? Qt::LogicalCoordinates : Qt::DeviceCoordinates;
    if (target.system == Qt::DeviceCoordinates) {
        target.transform = painter->worldTransform();
        if (const QPaintDevice* device = painter->device()) {
            target.deviceSize = QSize(device->width(), device->height());
            target.deviceScale = device->devicePixelRatio();
        }
    }
    if (!keepsPictureFor(target)) {
        dropPicture();
        source_ = sourcePixmap(target.system, &offset_, QGraphicsEffect::NoPad);
        target_ = target;
    }
    if (source_.isNull()) {
        return;
    }
    const QPixmap* shown = &source_;
    if (!shape_.isEmpty()) {
        QTransform toPixmap;
        if (target.system == Qt::DeviceCoordinates) {
            toPixmap = target.transform;
        }
        toPixmap *= QTransform::fromTranslate(-offset_.x(), -offset_.y());
        const QPainterPath cutShape = toPixmap.map(shape_);
        if (cut_.isNull() || cutShape != cutShape_) {
            // Painting detaches the copy from the source, which stays as taken.
            cut_ = source_;
            QPainter cut(&cut_);
            cutOutside(cut, cutShape, QRectF(QPointF(0, 0), cut_.deviceIndependentSize()));
            cutShape_ = cutShape;
        }
        shown = &cut_;
    }
    painter->save();
    painter->setOpacity(painter->opacity() * opacity_);
    if (target.system == Qt::DeviceCoordinates) {
        painter->setWorldTransform(QTransform());
    }
    painter->drawPixmap(offset_, *shown);
    painter->restore();
    if (!widget_ || !widget_->isVisible()) {
        dropPicture();
    }
}

}  // namespace ui

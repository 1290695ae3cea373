#include "LayerEffect.h"

#include <QPainter>
#include <QPixmap>

namespace ui {

LayerEffect::LayerEffect(QObject* parent) : QGraphicsEffect(parent) {}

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

void LayerEffect::draw(QPainter* painter) {
    if (opacity_ <= 0) {
        return;
    }
    if (shape_.isEmpty() && opacity_ >= 1) {
        drawSource(painter);
        return;
    }
    // The picture is taken at the resolution it is shown at, so that the cut edge is smooth
    // on the screen's own pixels.
    const Qt::CoordinateSystem system =
        sourceIsPixmap() ? Qt::LogicalCoordinates : Qt::DeviceCoordinates;
    QPoint offset;
    QPixmap pixmap = sourcePixmap(system, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull()) {
        return;
    }
    if (!shape_.isEmpty()) {
        QTransform toPixmap;
        if (system == Qt::DeviceCoordinates) {
            toPixmap = painter->worldTransform();
        }
        toPixmap *= QTransform::fromTranslate(-offset.x(), -offset.y());
        QPainter cut(&pixmap);
        cutOutside(cut, toPixmap.map(shape_),
                   QRectF(QPointF(0, 0), pixmap.deviceIndependentSize()));
    }
    painter->save();
    painter->setOpacity(painter->opacity() * opacity_);
    if (system == Qt::DeviceCoordinates) {
        painter->setWorldTransform(QTransform());
    }
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

}  // namespace ui

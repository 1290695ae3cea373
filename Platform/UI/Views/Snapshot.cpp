#include "Snapshot.h"

#include "KeptGround.h"
#include "LayerEffect.h"
#include "View.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace ui {

QImage Snapshot::render(QWidget* widget, qreal scale) {
    if (!widget) {
        return QImage();
    }
    // A view's picture is of its own rectangle, though its widget may cover more for what
    // shows outside it. Qt draws a widget's effect only when it draws the widget inside its
    // parent (taking a picture of the widget itself with its effect on gives an empty one), so
    // the view's own cut and alpha are applied here.
    QRect area = widget->rect();
    QPainterPath cut;
    qreal alpha = 1;
    auto* effect = qobject_cast<LayerEffect*>(widget->graphicsEffect());
    if (const auto* view = qobject_cast<const View*>(widget)) {
        area = QRectF(view->pixelOffset_, view->shownFrame_.size()).toAlignedRect();
        cut = view->cutShape().translated(-area.topLeft());
        alpha = view->isWindow_ ? 1 : view->shownAlpha_;
    }
    // A view that paints what lay under it from a picture of the screen lets Qt paint it here.
    KeptGround::dropWithin(widget);
    QImage image((QSizeF(area.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (effect) {
        effect->setEnabled(false);
    }
    widget->render(&painter, QPoint(), QRegion(area), QWidget::DrawChildren);
    if (effect) {
        effect->setEnabled(true);
    }
    if (!cut.isEmpty()) {
        LayerEffect::cutOutside(painter, cut, QRectF(QPointF(0, 0), QSizeF(area.size())));
    }
    if (alpha < 1) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(area.size())),
                         QColor(0, 0, 0, qRound(alpha * 255)));
    }
    painter.end();
    return image;
}

bool Snapshot::save(QWidget* widget, const QString& path, qreal scale) {
    const QImage image = render(widget, scale);
    if (image.isNull()) {
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "PNG");
}

}  // namespace ui

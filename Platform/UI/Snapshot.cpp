/*
 * Draws a widget into an image, or into a PNG file whose folders are created when needed.
 */
#include "Snapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>

namespace ui {

QImage Snapshot::render(QWidget* widget, qreal scale) {
    if (!widget) {
        return QImage();
    }
    // Sized in pixels: 375 x 667 at scale 2 gives 750 x 1334.
    QImage image((QSizeF(widget->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // DrawChildren alone leaves out the window background, so uncovered parts stay transparent.
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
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

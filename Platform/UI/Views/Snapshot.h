#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace ui {

// Pictures of what a window or a view shows, for reviews and tests.
class Snapshot {
public:
    // The widget and everything on it at scale pixels to the point.
    static QImage render(QWidget* widget, qreal scale = 1);
    // Writes render() to a PNG file, making its folder; false when that fails.
    static bool save(QWidget* widget, const QString& path, qreal scale = 1);
};

}  // namespace ui

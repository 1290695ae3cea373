#pragma once

#include "UI/Image.h"

#include <QColor>
#include <QSizeF>

// Plain pictures made on the fly, such as the solid backgrounds of the dialogs' buttons.
class ImageExtensions {
public:
    // A picture of size points filled with color, at the screen's pixel density.
    static ui::Image imageWithDrawColor(const QColor& color, const QSizeF& size);
};

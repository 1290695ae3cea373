#pragma once

#include <QColor>
#include <QRectF>

namespace ui {
class View;
}

// The hairlines that part rows, buttons and blocks: a plain coloured view that takes no
// touches, so a tap on a line still reaches what lies under it.
class KRLineView {
public:
    static ui::View* lineWithFrame(const QRectF& frame, const QColor& color);
};

#pragma once

#include <QPointF>

namespace ui {
class View;
}

// Whoever follows a draggable button's touches. Both answers are optional; a delegate that
// takes over the moves answers true from touchesMovedView, otherwise the button moves itself.
class UIButtonDragDelegate {
public:
    virtual ~UIButtonDragDelegate() = default;
    // A touch began at point, in the button's own coordinates.
    virtual void touchesBeganView(ui::View* view, const QPointF& point) {
        Q_UNUSED(view);
        Q_UNUSED(point);
    }
    // The touch is offset away from where it began; true when the delegate moved things.
    virtual bool touchesMovedView(ui::View* view, const QPointF& offset) {
        Q_UNUSED(view);
        Q_UNUSED(offset);
        return false;
    }
};

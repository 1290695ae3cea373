#pragma once

#include <QPointF>
#include <QSizeF>

namespace ui {
class Image;
class View;
}  // namespace ui

// Frame shortcuts every screen uses to place its subviews, plus a corner mask and a picture
// of a view. The frame is the view's frame in its superview's coordinates; a setter writes
// its value as given (a negative width stays negative).
class ViewExtensions {
public:
    static qreal left(const ui::View* view);
    static void setLeft(ui::View* view, qreal left);
    static qreal x(const ui::View* view) { return left(view); }
    static void setX(ui::View* view, qreal x) { setLeft(view, x); }
    static qreal top(const ui::View* view);
    static void setTop(ui::View* view, qreal top);
    static qreal y(const ui::View* view) { return top(view); }
    static void setY(ui::View* view, qreal y) { setTop(view, y); }
    // The right and bottom edges; setting one moves the view, its size unchanged.
    static qreal right(const ui::View* view);
    static void setRight(ui::View* view, qreal right);
    static qreal bottom(const ui::View* view);
    static void setBottom(ui::View* view, qreal bottom);
    // Size setters keep the origin; origin setters keep the size.
    static qreal width(const ui::View* view);
    static void setWidth(ui::View* view, qreal width);
    static qreal height(const ui::View* view);
    static void setHeight(ui::View* view, qreal height);
    static QSizeF size(const ui::View* view);
    static void setSize(ui::View* view, const QSizeF& size);
    static QPointF origin(const ui::View* view);
    static void setOrigin(ui::View* view, const QPointF& origin);
    static qreal centerX(const ui::View* view);
    static void setCenterX(ui::View* view, qreal centerX);
    static qreal centerY(const ui::View* view);
    static void setCenterY(ui::View* view, qreal centerY);
    // The centre in the view's own coordinates: half its width / height.
    static qreal centerx(const ui::View* view);
    static qreal centery(const ui::View* view);
    // Centre the view across / down its superview (no superview counts as zero wide); the
    // value is not used.
    static void setCenterx(ui::View* view, qreal ignored = 0);
    static void setCentery(ui::View* view, qreal ignored = 0);

    // Turns the frame to (0, 0, height, width) when landscape is asked for and the size is
    // taller than wide; otherwise leaves it.
    static void resetViewFrameWithSize(ui::View* view, const QSizeF& size, bool isLandscapeMode);

    // Masks the view to its current bounds with only the given corners (ui::RectCorner)
    // rounded; a later size change keeps the old mask.
    static void addRoundedCorners(ui::View* view, unsigned corners, const QSizeF& radii);

    // What the view shows, at the screen's scale; null for no view or an empty one.
    static ui::Image imageWithView(ui::View* view);
};

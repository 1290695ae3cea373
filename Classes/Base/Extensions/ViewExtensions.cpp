/*
 * Reads and writes a view's frame by edge, size or centre, and also masks corners and takes
 * pictures of views. The position and size setters end in moveTo() or resize(), which read the
 * frame, change one part and write it back. Edge and centre setters work out the origin from the
 * current size, so set the size before placing a view by its right, bottom or centre. The view
 * must not be null, except for the picture.
 */
#include "ViewExtensions.h"

#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"
#include "UI/Views/ShapePath.h"
#include "UI/Views/Snapshot.h"
#include "UI/Views/View.h"

namespace {

// moveTopLeft() shifts the whole rectangle; QRectF's setLeft() and setTop() would hold the
// opposite edge and change the size instead.
void moveTo(ui::View* view, const QPointF& origin) {
    QRectF f = view->frame();
    f.moveTopLeft(origin);
    view->setFrame(f);
}

// The top left corner stays, so a view grows or shrinks at its right and bottom.
void resize(ui::View* view, const QSizeF& size) {
    QRectF f = view->frame();
    f.setSize(size);
    view->setFrame(f);
}

// Zero without a superview makes setCenterx() centre the view on x = 0: one 100 wide gets its left
// at -50.
qreal superWidth(const ui::View* view) {
    const ui::View* parent = view->superview();
    return parent ? parent->frame().width() : 0;
}

qreal superHeight(const ui::View* view) {
    const ui::View* parent = view->superview();
    return parent ? parent->frame().height() : 0;
}

}  // namespace

qreal ViewExtensions::left(const ui::View* view) {
    return view->frame().x();
}

void ViewExtensions::setLeft(ui::View* view, qreal left) {
    moveTo(view, QPointF(left, view->frame().y()));
}

qreal ViewExtensions::top(const ui::View* view) {
    return view->frame().y();
}

void ViewExtensions::setTop(ui::View* view, qreal top) {
    moveTo(view, QPointF(view->frame().x(), top));
}

qreal ViewExtensions::right(const ui::View* view) {
    return view->frame().x() + view->frame().width();
}

void ViewExtensions::setRight(ui::View* view, qreal right) {
    // For a right edge of 320 and a width of 100 the left becomes 220.
    setLeft(view, right - view->frame().width());
}

qreal ViewExtensions::bottom(const ui::View* view) {
    return view->frame().y() + view->frame().height();
}

void ViewExtensions::setBottom(ui::View* view, qreal bottom) {
    setTop(view, bottom - view->frame().height());
}

qreal ViewExtensions::width(const ui::View* view) {
    return view->frame().width();
}

void ViewExtensions::setWidth(ui::View* view, qreal width) {
    resize(view, QSizeF(width, view->frame().height()));
}

qreal ViewExtensions::height(const ui::View* view) {
    return view->frame().height();
}

void ViewExtensions::setHeight(ui::View* view, qreal height) {
    resize(view, QSizeF(view->frame().width(), height));
}

QSizeF ViewExtensions::size(const ui::View* view) {
    return view->frame().size();
}

void ViewExtensions::setSize(ui::View* view, const QSizeF& size) {
    resize(view, size);
}

QPointF ViewExtensions::origin(const ui::View* view) {
    return view->frame().topLeft();
}

void ViewExtensions::setOrigin(ui::View* view, const QPointF& origin) {
    moveTo(view, origin);
}

qreal ViewExtensions::centerX(const ui::View* view) {
    return view->frame().x() + view->frame().width() / 2;
}

void ViewExtensions::setCenterX(ui::View* view, qreal centerX) {
    // For a centre of 160 and a width of 100 the left becomes 110.
    setLeft(view, centerX - view->frame().width() / 2);
}

qreal ViewExtensions::centerY(const ui::View* view) {
    return view->frame().y() + view->frame().height() / 2;
}

void ViewExtensions::setCenterY(ui::View* view, qreal centerY) {
    setTop(view, centerY - view->frame().height() / 2);
}

// Not the counterpart of setCenterx(): a view 100 wide answers 50 wherever it stands, while the
// setter moves it within its superview.
qreal ViewExtensions::centerx(const ui::View* view) {
    return view->frame().width() / 2;
}

qreal ViewExtensions::centery(const ui::View* view) {
    return view->frame().height() / 2;
}

void ViewExtensions::setCenterx(ui::View* view, qreal ignored) {
    Q_UNUSED(ignored);
    setCenterX(view, superWidth(view) / 2);
}

void ViewExtensions::setCentery(ui::View* view, qreal ignored) {
    Q_UNUSED(ignored);
    // A view 80 high in a superview 480 high gets its centre at 240 and so its top at 200.
    setCenterY(view, superHeight(view) / 2);
}

void ViewExtensions::resetViewFrameWithSize(ui::View* view, const QSizeF& size,
                                            bool isLandscapeMode) {
    // The size tested is the one passed in, not the view's own. 320 by 480 gives a frame of 480 by
    // 320 at the origin; a square or wide size leaves the frame alone.
    if (isLandscapeMode && size.height() > size.width()) {
        view->setFrame(QRectF(0, 0, size.height(), size.width()));
    }
}

void ViewExtensions::addRoundedCorners(ui::View* view, unsigned corners, const QSizeF& radii) {
    // The mask lies in the view's own coordinates, hence the bounds: the frame would bring in the
    // view's offset in its superview.
    view->setMaskPath(ui::ShapePath::roundedRect(view->bounds(), corners, radii));
}

ui::Image ViewExtensions::imageWithView(ui::View* view) {
    // A width or height of zero or less counts as empty, and nothing is rendered.
    if (!view || view->frame().size().isEmpty()) {
        return ui::Image();
    }
    const qreal scale = ui::Screen::scale();
    // Rendering and image get the same scale, so that the picture's size in points agrees with the
    // view's.
    return ui::Image(ui::Snapshot::render(view, scale), scale);
}

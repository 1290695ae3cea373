#include "View.h"

#include "KeptGround.h"
#include "LayerEffect.h"
#include "PaintBands.h"
#include "UI/Gestures/GestureRecognizer.h"
#include "UI/Layout/ConstraintLayout.h"
#include "UI/Text/Keyboard.h"
#include "Window.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {
// Views are made and deleted on the main thread only.
int liveViews = 0;

// Calls visit for each subview, back to front, without building a list of them: placing a
// view walks its superview's subviews, so this runs for every frame set. The walk goes over
// the subviews as they were when it began (a shared copy of the child list, not a new one).
template <typename Visit>
void forEachSubview(const QObject* view, Visit&& visit) {
    const QObjectList children = view->children();
    for (QObject* child : children) {
        if (auto* v = qobject_cast<View*>(child)) {
            visit(v);
        }
    }
}
}  // namespace

int View::liveCount() {
    return liveViews;
}

View::View(const QRectF& frame) : frame_(frame), shownFrame_(frame) {
    ++liveViews;
    setAttribute(Qt::WA_NoSystemBackground);
    extent_ = computeExtent();
    placeWidget();
}

View::~View() {
    Animator::stop(this, FrameProperty);
    Animator::stop(this, AlphaProperty);
    Animator::stop(this, TransformProperty);
    Animator::stop(this, BackgroundProperty);
    --liveViews;
}

void View::setFrame(const QRectF& frame) {
    const QSizeF oldSize = frame_.size();
    frame_ = frame;
    if (!Animator::track(this, FrameProperty, shownFrame_, frame,
                         [this](const QVariant& v) { showFrame(v.toRectF()); })) {
        showFrame(frame);
    }
    if (oldSize != frame.size()) {
        resizeSubviews(oldSize);
        if (layout_) {
            layout_->apply();
        }
        layoutSubviews();
    }
}

void View::setCenter(const QPointF& center) {
    QRectF f = frame_;
    f.moveCenter(center);
    setFrame(f);
}

void View::setTransform(const QTransform& transform) {
    transform_ = transform;
    if (!Animator::track(this, TransformProperty, QVariant::fromValue(shownTransform_),
                         QVariant::fromValue(transform),
                         [this](const QVariant& v) { showTransform(v.value<QTransform>()); })) {
        showTransform(transform);
    }
}

void View::showFrame(const QRectF& frame) {
    const bool resized = frame.size() != shownFrame_.size();
    shownFrame_ = frame;
    refreshPlacement();
    if (resized) {
        updateEffect();
    }
}

void View::showTransform(const QTransform& transform) {
    shownTransform_ = transform;
    refreshPlacement();
    update();  // for views that draw their own turn
}

QPointF View::shownPosition() const {
    return shownFrame_.topLeft() + QPointF(shownTransform_.dx(), shownTransform_.dy());
}

QRectF View::computeExtent() const {
    const QRectF box(QPointF(0, 0), shownFrame_.size());
    QRectF extent = box | drawingBounds();
    if (clipsToBounds_) {
        return extent & box;
    }
    forEachSubview(this, [&](const View* v) {
        if (!v->hidden_) {
            extent |= v->extent_.translated(v->shownPosition() - boundsOrigin_);
        }
    });
    if (!maskPath_.isEmpty()) {
        extent &= maskPath_.boundingRect();
    }
    return extent;
}

void View::updateExtent() {
    if (computeExtent() != extent_) {
        refreshPlacement();
    }
}

// The view moved, changed size or shows more or less than before: its widget follows, and
// so do those of the superviews it shows outside of.
void View::refreshPlacement() {
    extent_ = computeExtent();
    placeWidget();
    if (View* parent = superview()) {
        parent->updateExtent();
    }
}

void View::placeWidget() {
    // Widgets sit on whole pixels; a view remembers where its true top left lies in its
    // widget, so that it draws, and places its subviews, where they really are.
    QPointF origin = shownPosition();
    QRectF shown(origin, shownFrame_.size());
    if (View* parent = superview()) {
        origin += parent->pixelOffset_ - parent->boundsOrigin_;
        shown = extent_.translated(origin);
    }
    // Keep a sub-pixel rule visible: round the edges outwards.
    const QRect pixels = shown.toAlignedRect();
    setGeometry(pixels);
    const QPointF offset = origin - QPointF(pixels.topLeft());
    if (offset != pixelOffset_) {
        pixelOffset_ = offset;
        placeSubviews();
        updateEffect();
        update();
    }
    updateOpaqueness();
}

void View::placeSubviews() {
    forEachSubview(this, [](View* v) { v->placeWidget(); });
}

void View::setBoundsOrigin(const QPointF& origin) {
    if (origin == boundsOrigin_) {
        return;
    }
    boundsOrigin_ = origin;
    placeSubviews();
    updateExtent();
}

void View::resizeSubviews(const QSizeF& oldSize) {
    const qreal dw = frame_.width() - oldSize.width();
    const qreal dh = frame_.height() - oldSize.height();
    // Shares a size change among the flexible parts of one axis, in proportion to their
    // current lengths, as a stretchy layout would.
    auto share = [](qreal delta, bool flexA, qreal a, bool flexB, qreal b, bool flexC, qreal c,
                    qreal& outA, qreal& outB) {
        const qreal total = (flexA ? a : 0) + (flexB ? b : 0) + (flexC ? c : 0);
        const int count = int(flexA) + int(flexB) + int(flexC);
        outA = outB = 0;
        if (count == 0) {
            return;
        }
        if (total > 0) {
            outA = flexA ? delta * a / total : 0;
            outB = flexB ? delta * b / total : 0;
        } else {
            outA = flexA ? delta / count : 0;
            outB = flexB ? delta / count : 0;
        }
    };
    forEachSubview(this, [&](View* v) {
        const unsigned m = v->autoresizing_;
        if (m == AutoresizingNone || !v->translatesMask_) {
            return;
        }
        QRectF f = v->frame_;
        qreal moveX, growW, moveY, growH;
        share(dw, m & FlexibleLeftMargin, f.x(), m & FlexibleWidth, f.width(),
              m & FlexibleRightMargin, oldSize.width() - f.right(), moveX, growW);
        share(dh, m & FlexibleTopMargin, f.y(), m & FlexibleHeight, f.height(),
              m & FlexibleBottomMargin, oldSize.height() - f.bottom(), moveY, growH);
        f.translate(moveX, moveY);
        f.setSize(QSizeF(f.width() + growW, f.height() + growH));
        if (f != v->frame_) {
            v->setFrame(f);
        }
    });
}

void View::addConstraint(const LayoutConstraint& constraint) {
    addConstraints({constraint});
}

void View::addConstraints(const QList<LayoutConstraint>& constraints) {
    if (!layout_) {
        layout_ = std::make_unique<ConstraintLayout>(this);
    }
    layout_->add(constraints);
}

QList<LayoutConstraint> View::constraints() const {
    return layout_ ? layout_->constraints() : QList<LayoutConstraint>();
}

View* View::superview() const {
    return qobject_cast<View*>(parentWidget());
}

QList<View*> View::subviews() const {
    QList<View*> list;
    for (QObject* child : children()) {
        if (auto* v = qobject_cast<View*>(child)) {
            list.append(v);
        }
    }
    return list;
}

void View::addSubview(View* view) {
    if (!view || view == this) {
        return;
    }
    if (view->parentWidget() == this) {
        view->raise();
        return;
    }
    view->setParent(this);
    view->QWidget::setVisible(!view->hidden_);
    view->refreshPlacement();
}

void View::insertSubview(View* view, int index) {
    const QList<View*> before = subviews();
    addSubview(view);
    if (index >= 0 && index < before.size() && before[index] != view) {
        view->stackUnder(before[index]);
    }
}

void View::insertSubviewBelow(View* view, View* sibling) {
    addSubview(view);
    if (sibling && sibling != view && sibling->parentWidget() == this) {
        view->stackUnder(sibling);
    }
}

void View::insertSubviewAbove(View* view, View* sibling) {
    addSubview(view);
    if (!sibling || sibling == view || sibling->parentWidget() != this) {
        return;
    }
    const QList<View*> list = subviews();
    const int i = list.indexOf(sibling);
    if (i + 1 < list.size() && list[i + 1] != view) {
        view->stackUnder(list[i + 1]);
    }
}

void View::bringSubviewToFront(View* view) {
    if (view && view->parentWidget() == this) {
        view->raise();
    }
}

void View::sendSubviewToBack(View* view) {
    if (view && view->parentWidget() == this) {
        view->lower();
    }
}

void View::removeFromSuperview() {
    if (!parentWidget()) {
        return;
    }
    endEditing();
    // Taking the widget off its parent hides it through setVisible(); the view's own hidden
    // flag stays as it was, so the view shows again when it is added back.
    const bool hidden = hidden_;
    setParent(nullptr);  // the superview hears of it in childEvent()
    hidden_ = hidden;
}

bool View::isDescendantOf(const View* view) const {
    for (const QWidget* w = this; w; w = w->parentWidget()) {
        if (w == view) {
            return true;
        }
    }
    return false;
}

Window* View::hostWindow() const {
    return qobject_cast<Window*>(QWidget::window());
}

View* View::viewWithTag(qint64 tag) {
    if (tag_ == tag) {
        return this;
    }
    for (View* v : subviews()) {
        if (View* found = v->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

void View::setVisible(bool visible) {
    hidden_ = !visible;
    // A view off any window only remembers the flag; showing it would open a window.
    if (parentWidget() || isWindow_) {
        QWidget::setVisible(visible);
    }
    if (View* parent = superview()) {
        parent->updateExtent();
    }
}

void View::setAlpha(qreal alpha) {
    alpha = qBound<qreal>(0, alpha, 1);
    alpha_ = alpha;
    if (!Animator::track(this, AlphaProperty, shownAlpha_, alpha,
                         [this](const QVariant& v) { showAlpha(v.toDouble()); })) {
        showAlpha(alpha);
    }
    updateTouchability();
}

void View::showAlpha(qreal alpha) {
    shownAlpha_ = alpha;
    updateEffect();
}

void View::setBackgroundColor(const QColor& color) {
    background_ = color;
    if (!Animator::track(this, BackgroundProperty, shownBackground_, color,
                         [this](const QVariant& v) {
                             shownBackground_ = v.value<QColor>();
                             updateOpaqueness();
                             update();
                         })) {
        shownBackground_ = color;
        updateOpaqueness();
        update();
    }
}

void View::setCornerRadius(qreal radius) {
    cornerRadius_ = radius;
    updateEffect();
    updateOpaqueness();
    update();
}

void View::setBorder(qreal width, const QColor& color) {
    borderWidth_ = width;
    borderColor_ = color;
    update();
}

void View::setClipsToBounds(bool clips) {
    clipsToBounds_ = clips;
    updateExtent();
    updateEffect();
    update();
}

void View::setMaskPath(const QPainterPath& path) {
    maskPath_ = path;
    updateExtent();
    updateEffect();
    update();
}

// The shape a mask or rounded corners cut the view and its subviews at, in the widget's
// coordinates; empty when there is none. A plain cut at the rectangle needs none: the widget
// then covers the view's rectangle alone.
QPainterPath View::cutShape() const {
    QPainterPath shape;
    if (!maskPath_.isEmpty()) {
        shape = maskPath_.translated(pixelOffset_);
    } else if (clipsToBounds_ && cornerRadius_ > 0) {
        shape.addRoundedRect(QRectF(pixelOffset_, shownFrame_.size()), cornerRadius_,
                             cornerRadius_);
    }
    return shape;
}

// Alpha and the cut apply to the view with its subviews as one picture, which a widget effect
// gets whole.
void View::updateEffect() {
    const QPainterPath shape = cutShape();
    const qreal alpha = isWindow_ ? 1 : shownAlpha_;
    auto* effect = qobject_cast<LayerEffect*>(graphicsEffect());
    if (shape.isEmpty() && alpha >= 1) {
        if (effect) {
            setGraphicsEffect(nullptr);
            updateOpaqueness();
        }
        return;
    }
    if (!effect) {
        effect = new LayerEffect(this);
        setGraphicsEffect(effect);
        updateOpaqueness();
    }
    effect->setOpacity(alpha);
    effect->setShape(shape);
}

// A view whose opaque background fills all of its widget hides what lies under it: what is
// under it is not painted there (a screen covered by another costs no painting, nor the
// pictures it would draw).
void View::updateOpaqueness() {
    const bool filled = shownBackground_.isValid() && shownBackground_.alpha() == 255 &&
                        cornerRadius_ <= 0 && !graphicsEffect() && pixelOffset_.isNull() &&
                        QSizeF(size()) == shownFrame_.size() &&
                        shownTransform_.type() <= QTransform::TxTranslate;
    // So does a view that puts back a picture of what lies under it.
    const bool opaque = filled || (ground_ && ground_->held());
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    }
}

void View::setKeepsGround(bool keeps) {
    if (keeps == bool(ground_)) {
        return;
    }
    ground_ = keeps ? std::make_unique<KeptGround>(this) : nullptr;
    updateOpaqueness();
}

void View::setUserInteractionEnabled(bool enabled) {
    interaction_ = enabled;
    updateTouchability();
}

void View::setHoldsTouches(bool holds) {
    // Holds are counted: a stack's slide and a presentation's may overlap on one view, and the
    // first to end must not give the touches back while the other still slides.
    if (!holds) {
        holds_ = std::max(0, holds_ - 1);
        return;
    }
    ++holds_;
    if (Window* window = hostWindow()) {
        window->cancelTouchIn(this);
    }
}

void View::updateTouchability() {
    setAttribute(Qt::WA_TransparentForMouseEvents, !interaction_ || alpha_ < 0.01);
}

void View::addGestureRecognizer(GestureRecognizer* recognizer) {
    if (recognizer) {
        recognizer->setParent(this);
    }
}

void View::removeGestureRecognizer(GestureRecognizer* recognizer) {
    if (recognizer && recognizer->parent() == this) {
        recognizer->reset();
        recognizer->setParent(nullptr);
    }
}

QList<GestureRecognizer*> View::gestureRecognizers() const {
    QList<GestureRecognizer*> list;
    for (QObject* child : children()) {
        if (auto* r = qobject_cast<GestureRecognizer*>(child)) {
            list.append(r);
        }
    }
    return list;
}

View* View::hitTest(const QPointF& point) {
    if (isHidden() || testAttribute(Qt::WA_TransparentForMouseEvents)) {
        return nullptr;
    }
    // Half-open, as pixels are: a point on the right or bottom edge lies outside.
    const QRectF box(boundsOrigin_, shownFrame_.size());
    if (point.x() < box.left() || point.y() < box.top() || point.x() >= box.right() ||
        point.y() >= box.bottom()) {
        return nullptr;
    }
    if (holds_ > 0) {
        return this;
    }
    const QList<View*> list = subviews();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        View* v = *it;
        if (View* hit = v->hitTest(point - v->shownPosition() + v->boundsOrigin_)) {
            return hit;
        }
    }
    return this;
}

QPointF View::convertPoint(const QPointF& point, const View* to) const {
    // Every step up adds the view's place in its superview less its own scroll position.
    auto toRoot = [](const View* v, QPointF p) {
        for (; v && v->superview(); v = v->superview()) {
            p += v->frame_.topLeft() - v->boundsOrigin_ +
                 QPointF(v->transform_.dx(), v->transform_.dy());
        }
        return p;
    };
    const QPointF inRoot = toRoot(this, point);
    return to ? inRoot - toRoot(to, QPointF(0, 0)) : inRoot;
}

QRectF View::convertRect(const QRectF& rect, const View* to) const {
    return QRectF(convertPoint(rect.topLeft(), to), rect.size());
}

QSizeF View::sizeThatFits(const QSizeF& size) const {
    Q_UNUSED(size);
    return frame_.size();
}

void View::sizeToFit() {
    const QSizeF size = sizeThatFits(frame_.size());
    setFrame(QRectF(frame_.topLeft(), size));
}

bool View::isFirstResponder() const {
    return Keyboard::firstResponder() == this;
}

void View::endEditing() {
    View* responder = Keyboard::firstResponder();
    if (responder && responder->isDescendantOf(this)) {
        Keyboard::resign(responder);
    }
}

void View::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // A subview taken out or deleted no longer shows here.
    if (event->removed()) {
        updateExtent();
    }
}

void View::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (ground_) {
        ground_->putUnder(painter, event->region());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), shownFrame_.size());
    // The widget may cover more than the view, for what its subviews show outside it; the
    // view's own drawing stays on the pixels it covers, and on those of its spilling content.
    QRectF drawn = box | drawingBounds();
    if (clipsToBounds_) {
        drawn &= box;
    }
    // Of those, only the part being painted: what a view draws can skip the rest (the lines
    // of a long text scrolled out of sight), which would not reach the screen anyway.
    painter.setClipRect(drawn.translated(pixelOffset_).toAlignedRect() & event->rect());
    // Draw at the frame's own place.
    painter.translate(pixelOffset_);
    if (shownBackground_.isValid() && shownBackground_.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(shownBackground_);
        if (cornerRadius_ > 0) {
            painter.drawRoundedRect(box, cornerRadius_, cornerRadius_);
        } else {
            // Plain backgrounds fill whole screens, and each frame of an animation above one
            // refills the part under it.
            paintInBands(painter, box, [&] { painter.drawRect(box); });
        }
    }
    painter.save();
    draw(painter);
    painter.restore();
    if (borderWidth_ > 0) {
        const qreal half = borderWidth_ / 2;
        painter.setPen(QPen(borderColor_, borderWidth_));
        painter.setBrush(Qt::NoBrush);
        const QRectF inner = box.adjusted(half, half, -half, -half);
        if (cornerRadius_ > 0) {
            painter.drawRoundedRect(inner, cornerRadius_ - half, cornerRadius_ - half);
        } else {
            painter.drawRect(inner);
        }
    }
}

}  // namespace ui

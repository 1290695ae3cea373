#pragma once

#include "Animator.h"
#include "UI/Layout/LayoutConstraint.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>
#include <memory>

class QPainter;

namespace ui {

class ConstraintLayout;
class GestureRecognizer;
class KeptGround;
class Window;

// How a view follows its superview's size changes.
enum Autoresizing : unsigned {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1,
    FlexibleWidth = 2,
    FlexibleRightMargin = 4,
    FlexibleTopMargin = 8,
    FlexibleHeight = 16,
    FlexibleBottomMargin = 32,
};

// A rectangle on screen, in points, with subviews stacked back to front. Geometry is
// fractional (a 0.5-point rule is a 0.5-point frame) and is shown on the nearest pixels.
// Subviews show wherever they lie, also outside their superview, unless a view clips; touches
// land only inside a view's bounds, whatever shows outside them.
// A view belongs to its superview; a view taken out with removeFromSuperview() belongs to
// whoever took it out.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(const QRectF& frame = QRectF());
    ~View() override;

    // Views alive in the process, windows included: what a test compares before and after a
    // screen has come and gone.
    static int liveCount();

    // Frame in the superview's coordinates; bounds in the view's own (its origin is the
    // scroll position of a scroll view). Frame, alpha, transform and background colour
    // animate when set inside Animator::animate().
    QRectF frame() const { return frame_; }
    void setFrame(const QRectF& frame);
    // The frame as it shows now: it trails frame() while a change of it animates.
    QRectF shownFrame() const { return shownFrame_; }
    QRectF bounds() const { return QRectF(boundsOrigin_, frame_.size()); }
    QPointF center() const { return frame_.center(); }
    void setCenter(const QPointF& center);
    // Only the translation of a transform moves what is shown; a view that draws itself
    // turned reads the rest from shownTransform().
    QTransform transform() const { return transform_; }
    void setTransform(const QTransform& transform);
    // The transform as it shows now: it trails transform() while a change of it animates.
    QTransform shownTransform() const { return shownTransform_; }
    unsigned autoresizingMask() const { return autoresizing_; }
    void setAutoresizingMask(unsigned mask) { autoresizing_ = mask; }
    // A view placed by constraints stops following its autoresizing mask and keeps its frame
    // only where no constraint decides.
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
        translatesMask_ = translates;
    }

    // Constraints between this view and its subviews. They are solved when added and again
    // each time this view's size changes, and set the frames of the subviews they place.
    void addConstraint(const LayoutConstraint& constraint);
    void addConstraints(const QList<LayoutConstraint>& constraints);
    QList<LayoutConstraint> constraints() const;

    View* superview() const;
    QList<View*> subviews() const;  // back to front
    void addSubview(View* view);
    void insertSubview(View* view, int index);
    void insertSubviewBelow(View* view, View* sibling);
    void insertSubviewAbove(View* view, View* sibling);
    void bringSubviewToFront(View* view);
    void sendSubviewToBack(View* view);
    void removeFromSuperview();
    bool isDescendantOf(const View* view) const;
    // The window the view is shown in, if any.
    Window* hostWindow() const;

    qint64 tag() const { return tag_; }
    void setTag(qint64 tag) { tag_ = tag; }
    // This view or the first descendant (depth first, back to front) with the tag.
    View* viewWithTag(qint64 tag);

    // Hidden as set by setHidden()/setVisible(), whether or not the view is on screen.
    bool hidden() const { return hidden_; }
    qreal alpha() const { return alpha_; }
    void setAlpha(qreal alpha);
    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    qreal borderWidth() const { return borderWidth_; }
    QColor borderColor() const { return borderColor_; }
    void setBorder(qreal width, const QColor& color);
    // Cuts the view's content and its subviews at its rectangle, and at its rounded corners
    // (with smooth edges); without it they show past its edges.
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    // A shape in the view's own coordinates outside which neither the view nor its subviews
    // show, with smooth edges (an empty path: none). It stays as given when the view changes
    // size.
    QPainterPath maskPath() const { return maskPath_; }
    void setMaskPath(const QPainterPath& path);
    // A view that takes no touches lets them through to what lies behind it, with its
    // subviews; so does a view whose alpha is below 0.01.
    bool userInteractionEnabled() const { return interaction_; }
    void setUserInteractionEnabled(bool enabled);
    // While set, a touch that lands in the view is the view's own and comes to nothing: no
    // subview gets it, nor anything behind; a touch in progress inside it is taken away from
    // the views it began on (a gesture already running keeps it). A stack of screens is so
    // while it slides. Each setHoldsTouches(true) is given back by one setHoldsTouches(false).
    bool holdsTouches() const { return holds_ > 0; }
    void setHoldsTouches(bool holds);
    // The screen whose own view this is, if any: what a view, or anything of a view, finds
    // its screen by.
    QObject* owningScreen() const { return screen_; }

    // The view owns its recognizers.
    void addGestureRecognizer(GestureRecognizer* recognizer);
    void removeGestureRecognizer(GestureRecognizer* recognizer);
    QList<GestureRecognizer*> gestureRecognizers() const;

    // The deepest view, this one or one below it, that takes a touch at point (in this view's
    // coordinates): one inside whose bounds, and its superviews' bounds, the point lies, that
    // is shown and takes touches; null when there is none.
    View* hitTest(const QPointF& point);

    // A point or rectangle of this view in another view's coordinates (the window's when
    // to is null).
    QPointF convertPoint(const QPointF& point, const View* to) const;
    QRectF convertRect(const QRectF& rect, const View* to) const;

    virtual QSizeF sizeThatFits(const QSizeF& size) const;
    void sizeToFit();
    // Text inputs take the keyboard as first responder; other views decline.
    virtual bool becomeFirstResponder() { return false; }
    virtual bool resignFirstResponder() { return true; }
    bool isFirstResponder() const;
    // Shown in place of the keyboard, and above it, while this view is first responder.
    virtual View* inputView() const { return nullptr; }
    virtual View* inputAccessoryView() const { return nullptr; }
    // Resigns the text input being edited when it lies inside this view.
    void endEditing();

    // Runs after the view's size changed and its subviews followed their autoresizing.
    virtual void layoutSubviews() {}

    void setVisible(bool visible) override;

    static void animate(double seconds, const std::function<void()>& changes,
                        Animator::Completion completion = {},
                        AnimationCurve curve = AnimationCurve::EaseInOut, double delay = 0) {
        Animator::animate(seconds, changes, std::move(completion), curve, delay);
    }

protected:
    // Draws the content over the background, in the view's own coordinates, into
    // shownBounds() (the size on screen now, which differs from bounds() while animating).
    virtual void draw(QPainter& painter) { Q_UNUSED(painter); }
    QRectF shownBounds() const { return QRectF(QPointF(0, 0), shownFrame_.size()); }
    // Where draw() paints, in the same coordinates: the bounds, or more where content spills
    // over them (a centred picture larger than its view), which shows unless the view clips.
    // A subclass calls drawingBoundsChanged() when this changes other than with the size.
    virtual QRectF drawingBounds() const { return shownBounds(); }
    void drawingBoundsChanged() { updateExtent(); }
    // A mouse event's position on this view's widget in the coordinates draw() uses: the
    // widget also covers what shows outside the view.
    QPointF pointFromWidget(const QPointF& point) const { return point - pixelOffset_; }
    // A touch that started in this view was taken over by a gesture.
    virtual void touchesCancelled() {}
    void setBoundsOrigin(const QPointF& origin);
    // Marks a top-level view that may show itself (the window).
    void setIsWindow() { isWindow_ = true; }
    // For a view redrawn often over views that stay as they are (an animation): it keeps a
    // picture of what lies under it and is repainted alone (see KeptGround).
    void setKeepsGround(bool keeps);

    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    friend class KeptGround;
    friend class Snapshot;
    friend class Window;
    friend class ViewController;
    enum Property { FrameProperty, AlphaProperty, TransformProperty, BackgroundProperty };
    void showFrame(const QRectF& frame);
    void showAlpha(qreal alpha);
    void showTransform(const QTransform& transform);
    QPointF shownPosition() const;
    QRectF computeExtent() const;
    void updateExtent();
    void refreshPlacement();
    void placeWidget();
    void placeSubviews();
    void resizeSubviews(const QSizeF& oldSize);
    void updateEffect();
    void updateOpaqueness();
    QPainterPath cutShape() const;
    void updateTouchability();

    QRectF frame_;
    QRectF shownFrame_;
    QPointF boundsOrigin_;
    // What the view and its subviews show, in its own coordinates (its top left at 0, 0): the
    // widget covers it, so that nothing a view does not cut is cut by the widgets.
    QRectF extent_;
    QPointF pixelOffset_;  // the view's top left in its widget's coordinates
    QTransform transform_;
    QTransform shownTransform_;
    qreal alpha_ = 1;
    qreal shownAlpha_ = 1;
    QColor background_;
    QColor shownBackground_;
    QPainterPath maskPath_;
    qreal cornerRadius_ = 0;
    qreal borderWidth_ = 0;
    QColor borderColor_ = Qt::black;
    unsigned autoresizing_ = AutoresizingNone;
    qint64 tag_ = 0;
    bool hidden_ = false;
    bool clipsToBounds_ = false;
    bool interaction_ = true;
    int holds_ = 0;
    bool isWindow_ = false;
    bool translatesMask_ = true;
    std::unique_ptr<ConstraintLayout> layout_;
    std::unique_ptr<KeptGround> ground_;
    QPointer<QObject> screen_;
};

}  // namespace ui

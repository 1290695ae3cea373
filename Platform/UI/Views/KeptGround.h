#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>

class QEvent;
class QPainter;
class QWidget;

namespace ui {

class View;

// A picture of what lies under a view (the views behind it, as Qt last painted them), kept so
// that a view redrawn often, an animation over a still screen, is painted alone: Qt paints a
// widget that covers all its pixels itself without the widgets under it, where it otherwise
// paints the whole pile under the view again for every frame (gradients, text, pictures).
//
// The view paints all its pixels itself (Qt's opaque widget) only while it holds the picture:
// once two frames in a row found the same pixels under it, and the picture has all of the view
// that can show (a part a view over it hid is taken once it has shown). Then each frame of its own
// puts the picture back and draws over it. Whatever repaints under it or beside it (a list
// scrolled, a text changed) makes it let go at its next frame, which still shows the picture kept;
// the frames after that are painted over the whole pile again, each taking a new picture, until it
// holds still again. It lets go at once when it or a superview is moved, resized, hidden or laid
// elsewhere, when a view under it is, or when a view is laid beside it or beside a superview.
// What Qt does not repaint at all while the view covers it shows only once the view lets go:
// a change wholly under the view in the drawing of a superview, or of a view behind it in its
// own superview. Pictures of it taken at another scale forget the picture (see dropWithin()).
//
// Made and owned by a view that keeps its ground (View::setKeepsGround).
class KeptGround {
public:
    explicit KeptGround(View* view);
    ~KeptGround();
    KeptGround(const KeptGround&) = delete;
    KeptGround& operator=(const KeptGround&) = delete;

    // Whether the view now paints all its pixels itself, with the picture under its drawing.
    bool held() const { return held_; }

    // In the view's paint event, before it draws, with the painter in the widget's own
    // coordinates and region the part being painted: puts the picture under what the view is
    // about to draw while it holds it, and otherwise takes the picture from what Qt has just
    // painted there.
    void putUnder(QPainter& painter, const QRegion& region);

    // The views keeping their ground in widget (or the widget itself) let go of it and forget
    // it, so that Qt paints what lies under each: for a picture of widget taken at a scale of
    // its own, painted through every view under them again.
    static void dropWithin(const QWidget* widget);

private:
    friend class GroundWatch;
    void let(bool hold);
    // A widget is about to paint region (in its own coordinates).
    void heardPaint(QWidget* widget, const QRegion& region);
    // A widget was shown, hidden, moved, resized or laid elsewhere, or had a child added or
    // taken away.
    void heardChange(QWidget* widget, QEvent* change);
    // The part of the view that shows when nothing lies over it, in its own coordinates.
    QRegion showable() const;
    // Whether widget lies under the view: behind it, or one of its superviews.
    bool isUnder(QWidget* widget) const;
    // Copies what Qt painted in region from the device into the picture; whether the picture
    // already held all of it, the same.
    bool take(const QImage& shown, const QRegion& region, const QPoint& deviceOrigin, qreal scale);

    View* view_;
    bool held_ = false;
    bool heard_ = false;  // something under the view or beside it repainted since its last frame
    QImage picture_;      // the widget's rectangle in device pixels
    QRegion taken_;       // the parts of the widget the picture holds, in its own coordinates
    qreal scale_ = 0;     // device pixels per point of the picture
    QPoint placedAt_;     // where the widget lay in its window when the picture was taken
};

}  // namespace ui

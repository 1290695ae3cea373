/*
 * Shows a flat map with annotation views, overlays and the user's position under a camera made of
 * a centre and a scale. The camera exists twice: center_ and scale_ are where the map is going,
 * shownCenter_ and shownScale_ what is on screen now. Moves go through moveTo(), which sets the
 * target and brings the shown camera there at once or by animation; showCamera() then places the
 * annotation views again and asks for a redraw. Views come from the delegate or a default, and go
 * to a reuse queue when their point leaves the map. Fixes and headings from the shared location
 * source update the user's annotation while it is shown.
 */
#include "MapView.h"

#include "AnnotationView.h"
#include "PinAnnotationView.h"

#include "Clock/Clock.h"
#include "Location/MapConversion.h"
#include "Location/Source.h"
#include "UI/Gestures/PanGestureRecognizer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace map {

namespace {
constexpr double kMapMoveSeconds = 0.3;
// A pin whose point lies this far outside the map keeps its view, so that a pin on the
// edge does not flicker in and out of the reuse queue.
constexpr double kMapViewMargin = 64;

// The mark of the user where the delegate gives none: a blue dot.
class UserDotView : public AnnotationView {
public:
    using AnnotationView::AnnotationView;

protected:
    ui::Image defaultImage() const override {
        // Drawn once and shared by every dot view.
        static const ui::Image dot = ui::Image::drawn(QSizeF(18, 18), 2, [](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::white, 2.5));
            p.setBrush(QColor(30, 130, 240));
            p.drawEllipse(QRectF(2, 2, 14, 14));
        });
        return dot;
    }
};
}  // namespace

MapView::MapView(const QRectF& frame) : ui::View(frame) {
    setClipsToBounds(true);
    setBackgroundColor(QColor(242, 239, 233));
    // Target and shown camera start out equal, so nothing moves at first.
    center_ = shownCenter_ = mapPointForCoordinate({39.9087, 116.3975});
    // onPan() finds this recogniser as the first in the view's list, so no other may be added
    // ahead of it.
    auto* pan = new ui::PanGestureRecognizer([this](ui::GestureRecognizer*) { onPan(); });
    addGestureRecognizer(pan);
}

MapView::~MapView() {
    // Queued views were taken off their superview, so the view tree no longer holds them and they
    // are deleted here.
    for (const QList<AnnotationView*>& views : std::as_const(queue_)) {
        qDeleteAll(views);
    }
}

void MapView::setOptions(const MapOptions& options) {
    options_ = options;
    update();
}

void MapView::addAnnotation(Annotation* annotation) {
    addAnnotations({annotation});
}

void MapView::addAnnotations(const QList<Annotation*>& annotations) {
    for (Annotation* annotation : annotations) {
        if (!annotation || annotations_.contains(annotation)) {
            continue;
        }
        annotation->setParent(this);
        annotations_.append(annotation);
    }
    // A second pass, so the delegate is asked for views only once the whole batch is in the list.
    // Annotations the map already held are placed again too.
    for (Annotation* annotation : annotations) {
        if (annotation) {
            placeView(annotation);
        }
    }
}

void MapView::removeAnnotations(const QList<Annotation*>& annotations) {
    // A copy: the caller may hand in annotations() itself.
    const QList<Annotation*> gone = annotations;
    for (Annotation* annotation : gone) {
        // Annotations this map does not hold are left alone, and one listed twice is gone from the
        // list the second time, so it is not deleted twice.
        if (!annotations_.removeOne(annotation)) {
            continue;
        }
        // Must come before the delete: it takes the annotation out of the view table and clears
        // the view's pointer to it.
        retireView(annotation);
        delete annotation;
    }
}

AnnotationView* MapView::viewForAnnotation(Annotation* annotation) const {
    return views_.value(annotation).data();
}

AnnotationView* MapView::dequeueReusableAnnotationView(const QString& identifier) {
    QList<AnnotationView*>& views = queue_[identifier];
    // The view leaves the queue, so the destructor no longer deletes it; makeView() puts it on the
    // map again when the delegate returns it.
    return views.isEmpty() ? nullptr : views.takeLast();
}

void MapView::addOverlay(Overlay* overlay) {
    if (!overlay || overlays_.contains(overlay)) {
        return;
    }
    overlay->setParent(this);
    overlays_.append(overlay);
    update();
}

void MapView::removeOverlays(const QList<Overlay*>& overlays) {
    const QList<Overlay*> gone = overlays;
    for (Overlay* overlay : gone) {
        if (overlays_.removeOne(overlay)) {
            delete overlay;
        }
    }
    update();
}

Coordinate MapView::centerCoordinate() const {
    return coordinateForMapPoint(center_);
}

void MapView::setCenterCoordinate(const Coordinate& center, bool animated) {
    // While tracking is on, the next fix would pull the map back to the user, so a move asked for
    // by code ends it.
    tracking_ = UserTrackingMode::None;
    moveTo(mapPointForCoordinate(center), scale_, animated);
}

CoordinateRegion MapView::region() const {
    // Reads the target camera, so during an animation this already answers the region the map will
    // end at.
    return regionAt(center_, scale_);
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
    tracking_ = UserTrackingMode::None;
    moveTo(mapPointForCoordinate(region.center), fitScale(region), animated);
}

CoordinateRegion MapView::regionThatFits(const CoordinateRegion& region) const {
    return regionAt(mapPointForCoordinate(region.center), fitScale(region));
}

// Finds the largest scale at which the whole region fits. On a map of 300 by 600, a region of 1000
// by 1500 map points gives 0.3 and 0.4, and the smaller wins before the limits apply. A span of
// zero sets no bound, and with both at zero the infinite start value is clamped to kMaxScale.
double MapView::fitScale(const CoordinateRegion& region) const {
    const Coordinate c = region.center;
    const double width = region.span.longitudeDelta / 360.0 * kWorldSize;
    // Measured between the projected edges, south minus north because y grows southwards on the
    // map.
    const double height =
        mapPointForCoordinate({c.latitude - region.span.latitudeDelta / 2, c.longitude}).y -
        mapPointForCoordinate({c.latitude + region.span.latitudeDelta / 2, c.longitude}).y;
    const QSizeF size = bounds().size();
    double scale = std::numeric_limits<double>::infinity();
    if (width > 0) {
        scale = std::min(scale, size.width() / width);
    }
    if (height > 0) {
        scale = std::min(scale, size.height() / height);
    }
    return std::clamp(scale, kMinScale, kMaxScale);
}

// Answers what the full view covers at a scale. After fitScale() one side usually shows more than
// was asked for, as the map seldom has the region's proportions.
CoordinateRegion MapView::regionAt(const MapPoint& center, double scale) const {
    const QSizeF size = bounds().size();
    const double top = center.y - size.height() / 2 / scale;
    const double bottom = center.y + size.height() / 2 / scale;
    CoordinateRegion region;
    region.center = coordinateForMapPoint(center);
    region.span.longitudeDelta = size.width() / scale / kWorldSize * 360.0;
    region.span.latitudeDelta = coordinateForMapPoint({center.x, top}).latitude -
                                coordinateForMapPoint({center.x, bottom}).latitude;
    return region;
}

bool MapView::isMoving() const {
    return ui::Animator::isMoving(this, CenterProperty) ||
           ui::Animator::isMoving(this, ScaleProperty);
}

void MapView::moveTo(const MapPoint& center, double scale, bool animated) {
    // The target changes at once, even for an animated move, so later calls build on the
    // destination and not on a frame in between.
    center_ = center;
    scale_ = scale;
    if (!animated) {
        // An animation still running would otherwise overwrite the new camera with its next value.
        ui::Animator::stop(this, CenterProperty);
        ui::Animator::stop(this, ScaleProperty);
        showCamera(center, scale);
        return;
    }
    // The animation's callbacks may outlive the view, so they check a guarded pointer first.
    QPointer<MapView> self(this);
    ui::Animator::animate(kMapMoveSeconds, [&] {
        ui::Animator::track(this, CenterProperty, QPointF(shownCenter_.x, shownCenter_.y),
                            QPointF(center.x, center.y), [self](const QVariant& v) {
                                if (self) {
                                    const QPointF p = v.toPointF();
                                    self->showCamera({p.x(), p.y()}, self->shownScale_);
                                }
                            });
        // Centre and scale run as two tracks, and each passes on the other's shown value, so
        // neither undoes the other's progress.
        ui::Animator::track(this, ScaleProperty, shownScale_, scale, [self](const QVariant& v) {
            if (self) {
                self->showCamera(self->shownCenter_, v.toDouble());
            }
        });
    });
}

void MapView::showCamera(const MapPoint& center, double scale) {
    shownCenter_ = center;
    shownScale_ = scale;
    // Annotation views are subviews with frames of their own, so a redraw alone would leave them
    // at the old camera's points.
    placeViews();
    update();
}

QPointF MapView::pointForMapPoint(const MapPoint& point) const {
    const QSizeF size = bounds().size();
    // Distance from the shown centre, scaled, then counted from the middle of the view. With the
    // centre at x 1000, a scale of 0.5 and a width of 400, map x 1100 lands at 100 * 0.5 + 200 =
    // 250.
    return QPointF((point.x - shownCenter_.x) * shownScale_ + size.width() / 2,
                   (point.y - shownCenter_.y) * shownScale_ + size.height() / 2);
}

QPointF MapView::pointForCoordinate(const Coordinate& coordinate) const {
    return pointForMapPoint(mapPointForCoordinate(coordinate));
}

void MapView::layoutSubviews() {
    placeViews();
}

void MapView::placeViews() {
    for (Annotation* annotation : std::as_const(annotations_)) {
        placeView(annotation);
    }
    // The user's annotation is a member kept outside the list, so it needs its own step.
    if (showsUserLocation_ && user_.location()) {
        placeView(&user_);
    }
}

// Gives an annotation a view, moves the one it has, or retires it, depending on where its point
// falls.
void MapView::placeView(Annotation* annotation) {
    const QPointF point = pointForCoordinate(annotation->coordinate());
    // Moved to start at 0, as the points are counted from the view's corner. A map of 320 by 480
    // keeps views from -64 to 384 across and -64 to 544 down.
    const QRectF area =
        bounds()
            .translated(-bounds().topLeft())
            .adjusted(-kMapViewMargin, -kMapViewMargin, kMapViewMargin, kMapViewMargin);
    AnnotationView* view = views_.value(annotation).data();
    if (!area.contains(point)) {
        if (view) {
            retireView(annotation);
        }
        return;
    }
    if (!view) {
        view = makeView(annotation);
    }
    view->placeAt(point);
}

AnnotationView* MapView::makeView(Annotation* annotation) {
    // The delegate may hand back a new view or one it took from the reuse queue; with no view from
    // it, the user gets the dot and others a pin.
    AnnotationView* view =
        delegate_ ? delegate_->mapViewViewForAnnotation(this, annotation) : nullptr;
    if (!view) {
        view = annotation == &user_ ? static_cast<AnnotationView*>(new UserDotView(annotation, {}))
                                    : new PinAnnotationView(annotation, {});
    }
    // A view from the queue had its annotation cleared when it retired, so it is bound anew here.
    view->setAnnotation(annotation);
    view->map_ = this;
    views_.insert(annotation, view);
    if (view->superview() != this) {
        addSubview(view);
    }
    view->setVisible(true);
    return view;
}

// Takes the view off the map and queues it under its identifier, where it waits for a dequeue or
// the map's end. An annotation without a view is left alone, so callers need not check.
void MapView::retireView(Annotation* annotation) {
    AnnotationView* view = views_.take(annotation).data();
    if (!view) {
        return;
    }
    // Deselected first, so a reused view does not turn up selected for another annotation. The
    // delegate is not told.
    if (selected_ == view) {
        view->setSelected(false, false);
        selected_ = nullptr;
    }
    view->removeFromSuperview();
    view->setAnnotation(nullptr);
    queue_[view->reuseIdentifier()].append(view);
}

void MapView::annotationViewTapped(AnnotationView* view) {
    // One view at most is selected. Tapping the selected one again leaves it selected but still
    // tells the delegate.
    if (selected_ && selected_ != view) {
        selected_->setSelected(false, false);
    }
    selected_ = view;
    view->setSelected(true, false);
    if (delegate_) {
        delegate_->mapViewDidSelectAnnotationView(this, view);
    }
}

void MapView::setShowsUserLocation(bool shows) {
    if (shows == showsUserLocation_) {
        return;
    }
    showsUserLocation_ = shows;
    // Connections exist only while the location is shown, and dropping them here keeps a second
    // switch-on from handling every fix twice.
    for (const QMetaObject::Connection& c : std::as_const(sourceConnections_)) {
        disconnect(c);
    }
    sourceConnections_.clear();
    if (!shows) {
        retireView(&user_);
        update();
        return;
    }
    loc::Source& source = loc::Source::shared();
    sourceConnections_ << connect(&source, &loc::Source::fixArrived, this, &MapView::onFix)
                       << connect(&source, &loc::Source::headingArrived, this, &MapView::onHeading);
    if (const std::optional<loc::Fix> last = source.lastFix()) {
        const loc::Fix fix = *last;
        // Deferred so that the delegate does not hear of a position inside this call; the flag is
        // checked again because the location may be hidden by then.
        clk::after(0, this, [this, fix] {
            if (showsUserLocation_) {
                onFix(fix);
            }
        });
    }
}

void MapView::setUserTrackingMode(UserTrackingMode mode, bool animated) {
    tracking_ = mode;
    // With a known position the map moves there now; otherwise the first valid fix moves it.
    if (mode != UserTrackingMode::None && user_.location()) {
        moveTo(mapPointForCoordinate(*user_.location()), scale_, animated);
    }
}

void MapView::onFix(const loc::Fix& fix) {
    // Such a fix has no valid position, so the last good one stays on the map.
    if (fix.horizontalAccuracy <= 0) {
        return;
    }
    const Coordinate at = loc::convertToMap(fix.coordinate);
    // Stored before the camera moves, because moveTo() places the views and reads this position.
    user_.location_ = at;
    user_.circle_.set(at, fix.horizontalAccuracy);
    if (tracking_ != UserTrackingMode::None) {
        // Calls moveTo() directly, since setCenterCoordinate() would switch tracking off.
        moveTo(mapPointForCoordinate(at), scale_, false);
    }
    // Needed when tracking is off, as no camera move has then placed the user's view.
    placeView(&user_);
    update();
    if (delegate_) {
        delegate_->mapViewDidUpdateUserLocation(this, &user_, true);
    }
}

// Records the heading and tells the delegate, with false where a new fix passes true. The map
// turns no view itself.
void MapView::onHeading(double heading) {
    user_.heading_ = heading;
    if (delegate_) {
        delegate_->mapViewDidUpdateUserLocation(this, &user_, false);
    }
}

void MapView::onPan() {
    auto* pan = static_cast<ui::PanGestureRecognizer*>(gestureRecognizers().constFirst());
    if (!options_.scrollEnabled) {
        return;
    }
    if (pan->state() == ui::GestureRecognizer::State::Began) {
        // The whole drag is measured from this centre, so steps do not add up rounding errors.
        panStart_ = center_;
        tracking_ = UserTrackingMode::None;
    }
    const QPointF moved = pan->translationInView(this);
    // Screen distance becomes map distance through the scale, and the centre moves against the
    // finger: at 0.5, a drag of 30 to the right lowers x by 60.
    moveTo({panStart_.x - moved.x() / scale_, panStart_.y - moved.y() / scale_}, scale_, false);
}

std::optional<OverlayRenderer> MapView::rendererFor(Overlay* overlay) {
    return delegate_ ? delegate_->mapViewRendererForOverlay(this, overlay) : std::nullopt;
}

// Painted from back to front: grid, overlays in the order they were added, the accuracy circle,
// then the compass and scale on top.
void MapView::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    drawGrid(painter);
    for (Overlay* overlay : std::as_const(overlays_)) {
        // An overlay for which the delegate gives no renderer is not drawn, so without a delegate
        // none are.
        if (const std::optional<OverlayRenderer> renderer = rendererFor(overlay)) {
            drawOverlay(painter, overlay, *renderer);
        }
    }
    if (showsUserLocation_ && user_.location()) {
        std::optional<OverlayRenderer> renderer =
            OverlayRenderer{1, QColor(30, 130, 240, 120), QColor(30, 130, 240, 40)};
        if (options_.customizeUserLocationAccuracyCircle) {
            // Once customised, the style comes from the delegate alone, and no answer means no
            // circle.
            renderer = rendererFor(user_.accuracyCircle());
        }
        if (renderer) {
            drawOverlay(painter, user_.accuracyCircle(), *renderer);
        }
    }
    drawCompassAndScale(painter);
}

void MapView::drawGrid(QPainter& painter) const {
    const QSizeF size = shownBounds().size();
    // Lines every power-of-two number of map points, 48 to 96 points apart on screen.
    double step = 1;
    // At a scale of 0.1 the step doubles up to 512, which is 51.2 points on screen, as 256 would
    // give 25.6. The scale must be above 0 for the loop to end.
    while (step * shownScale_ < 48) {
        step *= 2;
    }
    const double left = shownCenter_.x - size.width() / 2 / shownScale_;
    const double top = shownCenter_.y - size.height() / 2 / shownScale_;
    painter.setPen(QPen(QColor(222, 218, 210), 1));
    // Starts at the multiple of the step at or before the left edge, so the lines belong to the
    // map and move with it. With the edge at 1000 and a step of 512, the first line is at 512,
    // just outside.
    for (double x = std::floor(left / step) * step; (x - left) * shownScale_ < size.width();
         x += step) {
        const double sx = (x - left) * shownScale_;
        painter.drawLine(QPointF(sx, 0), QPointF(sx, size.height()));
    }
    for (double y = std::floor(top / step) * step; (y - top) * shownScale_ < size.height();
         y += step) {
        const double sy = (y - top) * shownScale_;
        painter.drawLine(QPointF(0, sy), QPointF(size.width(), sy));
    }
}

void MapView::drawOverlay(QPainter& painter, Overlay* overlay,
                          const OverlayRenderer& renderer) const {
    // A width of 0 or an invalid colour means no outline, which still lets a circle show its fill.
    painter.setPen(renderer.lineWidth > 0 && renderer.strokeColor.isValid()
                       ? QPen(renderer.strokeColor, renderer.lineWidth, Qt::SolidLine, Qt::RoundCap,
                              Qt::RoundJoin)
                       : QPen(Qt::NoPen));
    if (auto* line = qobject_cast<Polyline*>(overlay)) {
        const QList<Coordinate>& points = line->coordinates();
        if (points.isEmpty()) {
            return;
        }
        QPainterPath path(pointForCoordinate(points.first()));
        for (qsizetype i = 1; i < points.size(); ++i) {
            path.lineTo(pointForCoordinate(points[i]));
        }
        // With a brush set, the painter would fill the open line as if it were closed.
        painter.setBrush(Qt::NoBrush);
        // A path of one point has no segment to stroke, so the point is drawn by itself.
        if (points.size() == 1) {
            painter.drawPoint(path.currentPosition());
        } else {
            painter.drawPath(path);
        }
    } else if (auto* circle = qobject_cast<Circle*>(overlay)) {
        // Metres become map points at the circle's latitude, then screen points. A radius of 100
        // at 2 metres per map point and a scale of 0.5 gives 50, then 25.
        const double r =
            circle->radius() / metersPerMapPointAtLatitude(circle->center().latitude) * shownScale_;
        painter.setBrush(renderer.fillColor.isValid() ? QBrush(renderer.fillColor)
                                                      : QBrush(Qt::NoBrush));
        painter.drawEllipse(pointForCoordinate(circle->center()), r, r);
    }
}

void MapView::drawCompassAndScale(QPainter& painter) const {
    if (options_.showsCompass) {
        const QRectF dial(options_.compassOrigin, QSizeF(30, 30));
        painter.setPen(QPen(QColor(160, 160, 160), 1));
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawEllipse(dial);
        QPainterPath needle;
        // The needle points straight up at all times, as this camera has no rotation.
        needle.moveTo(dial.center() + QPointF(0, -11));
        needle.lineTo(dial.center() + QPointF(4, 0));
        needle.lineTo(dial.center() + QPointF(-4, 0));
        needle.closeSubpath();
        painter.fillPath(needle, QColor(220, 50, 50));
    }
    if (options_.showsScale) {
        // A bar of a round number of metres, about 60 points long.
        const double metresPerPoint =
            metersPerMapPointAtLatitude(coordinateForMapPoint(shownCenter_).latitude) / shownScale_;
        double metres = 1;
        for (const double m : {1., 2., 5., 10., 20., 50., 100., 200., 500., 1000., 2000., 5000.,
                               10000., 20000., 50000., 100000., 200000., 500000., 1000000.}) {
            // The list rises, so the last value that fits within 80 points wins. At 30 metres per
            // point the limit is 2400 metres, so 2000 is taken and the bar is about 67 points
            // long. If not even 1 metre fits, the bar stays at 1 metre and runs longer.
            if (m / metresPerPoint <= 80) {
                metres = m;
            }
        }
        const double length = metres / metresPerPoint;
        const QPointF o = options_.scaleOrigin;
        painter.setPen(QPen(QColor(60, 60, 60), 1.5));
        painter.drawLine(o + QPointF(0, 12), o + QPointF(length, 12));
        QFont font = painter.font();
        font.setPixelSize(9);
        painter.setFont(font);
        // From 1000 metres on, the label counts in kilometres: 2000 reads "2公里" and 500 reads
        // "500米".
        painter.drawText(o + QPointF(0, 9), metres >= 1000
                                                ? QStringLiteral("%1公里").arg(metres / 1000)
                                                : QStringLiteral("%1米").arg(metres));
    }
}

}  // namespace map

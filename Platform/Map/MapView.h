#pragma once

#include "MapViewDelegate.h"
#include "Projection.h"
#include "UserLocation.h"

#include "Core/WeakDelegate.h"
#include "UI/Views/View.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <memory>

namespace map {

class AnnotationView;

enum class UserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

// Settings the screens give the map. The stand-in draws the compass and the scale bar;
// labels, sky, traffic and buildings, tilt and the gestures other than dragging are kept
// as set and change nothing drawn.
struct MapOptions {
    bool showsLabels = true;
    bool skyModelEnabled = true;
    bool showsCompass = true;
    QPointF compassOrigin{5, 5};
    bool showsScale = true;
    QPointF scaleOrigin{5, 5};
    bool zoomEnabled = true;
    bool scrollEnabled = true;
    bool rotateEnabled = true;
    bool rotateCameraEnabled = true;
    double cameraDegree = 0;
    bool showTraffic = false;
    bool showsBuildings = false;
    // The delegate is asked how to draw the user's accuracy circle.
    bool customizeUserLocationAccuracyCircle = false;
};

// A map drawn by itself (a plain grid, no tiles): annotations with views asked from the
// delegate, overlays under them, the user's own mark fed by loc::Source. Moves of the
// centre and the region animate on the clock layer.
class MapView : public ui::View {
    Q_OBJECT
public:
    explicit MapView(const QRectF& frame = QRectF());
    ~MapView() override;

    MapViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(MapViewDelegate* delegate) { delegate_.reset(delegate); }

    const MapOptions& options() const { return options_; }
    void setOptions(const MapOptions& options);

    // Only what was added, in order of addition; the map owns them.
    QList<Annotation*> annotations() const { return annotations_; }
    void addAnnotation(Annotation* annotation);
    void addAnnotations(const QList<Annotation*>& annotations);
    // Removed annotations are deleted, and their views queued for reuse.
    void removeAnnotations(const QList<Annotation*>& annotations);
    // The view shown for an annotation; none while its point lies off the map.
    AnnotationView* viewForAnnotation(Annotation* annotation) const;
    // A view that left the map under that identifier, now the caller's; none when the
    // queue is empty.
    AnnotationView* dequeueReusableAnnotationView(const QString& identifier);

    // The map owns its overlays; removed ones are deleted.
    QList<Overlay*> overlays() const { return overlays_; }
    void addOverlay(Overlay* overlay);
    void removeOverlays(const QList<Overlay*>& overlays);

    // Where the map is going: a move that animates has its end here at once.
    Coordinate centerCoordinate() const;
    void setCenterCoordinate(const Coordinate& center, bool animated);
    CoordinateRegion region() const;
    void setRegion(const CoordinateRegion& region, bool animated);
    // The region the map would show for one asked: the same centre, the spans widened to
    // the view's proportions, and no nearer than the closest zoom (so a region of no span
    // shows the closest zoom around its centre).
    CoordinateRegion regionThatFits(const CoordinateRegion& region) const;
    // Whether the centre or the zoom is still on its way.
    bool isMoving() const;
    // Where a coordinate shows on the map now, in the map view's points.
    QPointF pointForCoordinate(const Coordinate& coordinate) const;

    bool showsUserLocation() const { return showsUserLocation_; }
    // On: the user's mark follows loc::Source; a fix known already arrives on the next
    // turn of the main loop.
    void setShowsUserLocation(bool shows);
    UserLocation* userLocation() { return &user_; }
    UserTrackingMode userTrackingMode() const { return tracking_; }
    // Following keeps the centre on each new fix, without animation; a drag of the map, or
    // a centre or region the app sets, ends it.
    void setUserTrackingMode(UserTrackingMode mode, bool animated);

    // Points per map point at the closest and the farthest zoom.
    static constexpr double kMaxScale = 0.5;
    static constexpr double kMinScale = 1.0 / 131072;

    // For AnnotationView: a tap on it selects it.
    void annotationViewTapped(AnnotationView* view);

protected:
    void draw(QPainter& painter) override;
    void layoutSubviews() override;

private:
    enum { CenterProperty = 200, ScaleProperty };
    double fitScale(const CoordinateRegion& region) const;
    CoordinateRegion regionAt(const MapPoint& center, double scale) const;
    void moveTo(const MapPoint& center, double scale, bool animated);
    void showCamera(const MapPoint& center, double scale);
    void placeViews();
    void placeView(Annotation* annotation);
    AnnotationView* makeView(Annotation* annotation);
    void retireView(Annotation* annotation);
    QPointF pointForMapPoint(const MapPoint& point) const;
    void onFix(const loc::Fix& fix);
    void onHeading(double heading);
    void onPan();
    std::optional<OverlayRenderer> rendererFor(Overlay* overlay);
    void drawGrid(QPainter& painter) const;
    void drawOverlay(QPainter& painter, Overlay* overlay, const OverlayRenderer& renderer) const;
    void drawCompassAndScale(QPainter& painter) const;

    core::WeakDelegate<MapViewDelegate> delegate_;
    MapOptions options_;
    QList<Annotation*> annotations_;
    QHash<Annotation*, QPointer<AnnotationView>> views_;
    QHash<QString, QList<AnnotationView*>> queue_;
    QList<Overlay*> overlays_;
    UserLocation user_;
    QPointer<AnnotationView> selected_;
    MapPoint center_;
    MapPoint shownCenter_;
    double scale_ = 1.0 / 64;
    double shownScale_ = 1.0 / 64;
    bool showsUserLocation_ = false;
    UserTrackingMode tracking_ = UserTrackingMode::None;
    MapPoint panStart_;
    QList<QMetaObject::Connection> sourceConnections_;
};

}  // namespace map

/*
 * Shows a walking route from the courier's position to a given destination. As the view loads, the
 * two points are fixed, both pins are placed and the route is requested; the answer comes back
 * through the route manager's delegate calls, which draw the line, set the region and tell the
 * courier how it went. The map in turn asks this controller how to draw the pins and the line.
 * Without a known position the start stays empty and neither pins nor a request are made, though
 * the map itself is still shown.
 */
#include "KROrderMapController.h"

#include "NavPointAnnotation.h"

#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Views/MessageHUD.h"
#include "Map/AnnotationView.h"
#include "UI/Views/Image.h"

#include <cmath>
#include <numbers>

namespace {
// Both pins share this identifier, so a view made for one may come back for the other.
const QString kRouteMapPinIdentifier = QStringLiteral("annotationReuseIndetifier");
constexpr qint64 kRouteMapStart = 0;
constexpr qint64 kRouteMapEnd = 2;
}  // namespace

map::MapView* KROrderMapController::mapView() {
    if (!mapView_) {
        const QRectF root = view()->bounds();
        mapView_ = new map::MapView(QRectF(0, 64, root.width(), root.height() - 64));
        mapView_->setDelegate(this);
        map::MapOptions options;
        options.showTraffic = true;
        options.showsBuildings = true;
        options.zoomEnabled = true;
        options.scrollEnabled = true;
        options.rotateEnabled = true;
        options.showsCompass = true;
        options.compassOrigin = QPointF(5, 5);
        options.showsScale = true;
        // On a map 375 wide the scale starts at 187.5 - 20 = 167.5, and 20 points above the bottom
        // edge.
        options.scaleOrigin =
            QPointF(mapView_->frame().width() * 0.5 - 20, mapView_->frame().height() - 20);
        mapView_->setOptions(options);
        mapView_->setShowsUserLocation(true);
        mapView_->setUserTrackingMode(map::UserTrackingMode::Follow, true);
    }
    return mapView_;
}

map::WalkRouteManager* KROrderMapController::naviManager() {
    if (!naviManager_) {
        naviManager_ = new map::WalkRouteManager(this);
        naviManager_->setDelegate(this);
    }
    return naviManager_;
}

void KROrderMapController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // With a known position this already makes the map, through the pins; adding it to the view
    // below then reuses that same map.
    initNaviPoints();
    setUpNavigationBar();
    view()->addSubview(mapView());
    // The bar stays over the map.
    view()->sendSubviewToBack(mapView());
}

bool KROrderMapController::locationEnable(const loc::Coordinate& coordinate) {
    return coordinate.latitude > 0 && coordinate.longitude > 0;
}

void KROrderMapController::initNaviPoints() {
    // The destination is set before the position is checked, so it holds even when the method
    // returns early.
    coord_end_ = {userCoor_.latitude, userCoor_.longitude};
    const KRCenterCoordinate::Coordinate mine = KRCenterCoordinate::getMyLocationCoordinate();
    if (!locationEnable({mine.latitude, mine.longitude})) {
        return;
    }
    // The pins and the request below read the start without checking it, so it must be set before
    // either.
    coord_start_ = map::NaviPoint{mine.latitude, mine.longitude};
    initAnnotations();
    routeCalculate();
}

void KROrderMapController::initAnnotations() {
    auto* end = new NavPointAnnotation;
    end->setCoordinate({coord_end_.latitude, coord_end_.longitude});
    end->setNavPointType(kRouteMapEnd);
    mapView()->addAnnotation(end);
    auto* start = new NavPointAnnotation;
    start->setCoordinate({coord_start_->latitude, coord_start_->longitude});
    start->setNavPointType(kRouteMapStart);
    mapView()->addAnnotation(start);
}

void KROrderMapController::setUpNavigationBar() {
    adaptNavBarWithBgTag(2, QStringLiteral("地图导航"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
}

void KROrderMapController::routeCalculate() {
    // Success is told when a route with points arrives, not when the request is taken.
    if (!naviManager()->calculateWalkRoute({*coord_start_}, {coord_end_})) {
        MessageHUD::showError(QStringLiteral("路径规划失败"));
    }
}

void KROrderMapController::walkManagerOnCalculateRouteSuccess(map::WalkRouteManager* manager) {
    const std::optional<map::NaviRoute> route = manager->naviRoute();
    // The region is set even when the route is missing or has no points, so the map still turns to
    // the courier and the order; only the message differs.
    showRouteWithNaviRoute(route);
    setUpMapWithCoordinate();
    if (route && !route->coordinates.isEmpty()) {
        MessageHUD::showSuccess(QStringLiteral("路径规划成功"));
    } else {
        MessageHUD::showError(QStringLiteral("路径规划失败"));
    }
}

void KROrderMapController::walkManagerOnCalculateRouteFailure(map::WalkRouteManager* manager,
                                                              int error) {
    Q_UNUSED(manager);
    Q_UNUSED(error);
    MessageHUD::showError(QStringLiteral("路径规划失败"));
}

void KROrderMapController::showRouteWithNaviRoute(const std::optional<map::NaviRoute>& route) {
    if (!route) {
        return;
    }
    // Old lines go first, so a recalculated route replaces the last one instead of lying over it.
    // A missing route returns above and leaves the old line in place.
    mapView()->removeOverlays(mapView()->overlays());
    mapView()->addOverlay(new map::Polyline(route->coordinates));
}

map::CoordinateRegion KROrderMapController::routeRegion(const map::NaviPoint& start,
                                                        const map::NaviPoint& end) {
    const double metres =
        map::metersBetweenMapPoints(map::mapPointForCoordinate({start.latitude, start.longitude}),
                                    map::mapPointForCoordinate({end.latitude, end.longitude}));
    const double km = metres / 1000;
    // Degrees are turned into radians for the cosine. At latitude 60 it is 0.5, so a distance of
    // 6.9 km gives a latitude span of 6.9 / 69 = 0.1 and a longitude span of 6.9 / 34.5 = 0.2.
    const double c = std::abs(std::cos(start.latitude * 2 * std::numbers::pi / 360));
    return {{start.latitude, start.longitude}, {km / 69, km / (c * 69)}};
}

void KROrderMapController::setUpMapWithCoordinate() {
    if (!coord_start_) {
        return;
    }
    map::MapView* map = mapView();
    map->setRegion(map->regionThatFits(routeRegion(*coord_start_, coord_end_)), true);
}

map::AnnotationView* KROrderMapController::mapViewViewForAnnotation(map::MapView* mapView,
                                                                    map::Annotation* annotation) {
    auto* pin = qobject_cast<NavPointAnnotation*>(annotation);
    if (!pin) {
        return nullptr;
    }
    // A reused view keeps what its last pin set, so the callout, dragging and picture are set
    // again on every path below, down to clearing the picture for an unknown type.
    map::AnnotationView* view = mapView->dequeueReusableAnnotationView(kRouteMapPinIdentifier);
    if (!view) {
        view = new map::AnnotationView(annotation, kRouteMapPinIdentifier);
    }
    view->setCanShowCallout(false);
    view->setDraggable(false);
    if (pin->navPointType() == kRouteMapStart) {
        view->setImage(ui::Image::named(QStringLiteral("order_nav_start")));
    } else if (pin->navPointType() == kRouteMapEnd) {
        view->setImage(ui::Image::named(QStringLiteral("order_nav_end")));
    } else {
        view->setImage({});
    }
    return view;
}

std::optional<map::OverlayRenderer> KROrderMapController::mapViewRendererForOverlay(
    map::MapView* mapView, map::Overlay* overlay) {
    Q_UNUSED(mapView);
    if (qobject_cast<map::Polyline*>(overlay)) {
        return map::OverlayRenderer{5.0, QColor(Qt::red), QColor()};
    }
    return std::nullopt;
}

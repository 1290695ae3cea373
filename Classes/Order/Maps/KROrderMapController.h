#pragma once

#include "Base/BaseViewController.h"
#include "Location/Fix.h"
#include "Map/MapView.h"
#include "Map/WalkRouteManager.h"

#include <optional>

// The walking route from the courier to an order's sender: a start and an end pin, the
// route as a red line, the map fitted around the courier.
class KROrderMapController : public BaseViewController,
                             public map::MapViewDelegate,
                             public map::WalkRouteManagerDelegate {
    Q_OBJECT
public:
    // The sender's point; given before the view loads.
    void setUserCoor(const loc::Coordinate& coordinate) { userCoor_ = coordinate; }
    loc::Coordinate userCoor() const { return userCoor_; }

    // Made on first use.
    map::MapView* mapView();
    map::WalkRouteManager* naviManager();

    // A position is known when both its latitude and longitude are above 0.
    static bool locationEnable(const loc::Coordinate& coordinate);
    // The region shown once a route is drawn, before the map fits it: centred on the
    // courier, its spans from the straight distance to the order (a degree of latitude
    // taken as 69 km; a degree of longitude as 69 km times the cosine of the latitude).
    static map::CoordinateRegion routeRegion(const map::NaviPoint& start,
                                             const map::NaviPoint& end);

    map::AnnotationView* mapViewViewForAnnotation(map::MapView* mapView,
                                                  map::Annotation* annotation) override;
    std::optional<map::OverlayRenderer> mapViewRendererForOverlay(map::MapView* mapView,
                                                                  map::Overlay* overlay) override;
    void walkManagerOnCalculateRouteSuccess(map::WalkRouteManager* manager) override;
    void walkManagerOnCalculateRouteFailure(map::WalkRouteManager* manager, int error) override;

protected:
    void viewDidLoad() override;

private:
    void initNaviPoints();
    void initAnnotations();
    void setUpNavigationBar();
    void routeCalculate();
    void showRouteWithNaviRoute(const std::optional<map::NaviRoute>& route);
    void setUpMapWithCoordinate();

    loc::Coordinate userCoor_;
    map::MapView* mapView_ = nullptr;
    map::WalkRouteManager* naviManager_ = nullptr;
    std::optional<map::NaviPoint> coord_start_;
    map::NaviPoint coord_end_;
};

#pragma once

#include "Overlay.h"

#include <optional>

namespace map {

class Annotation;
class AnnotationView;
class MapView;
class UserLocation;

// What a map view asks of the screen that shows it. Every answer is optional.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // The view of an annotation that came onto the map; none gives the map's own.
    virtual AnnotationView* mapViewViewForAnnotation(MapView* mapView, Annotation* annotation) {
        Q_UNUSED(mapView);
        Q_UNUSED(annotation);
        return nullptr;
    }
    // How to draw an overlay (the user's accuracy circle too, when customised); none
    // leaves it undrawn.
    virtual std::optional<OverlayRenderer> mapViewRendererForOverlay(MapView* mapView,
                                                                     Overlay* overlay) {
        Q_UNUSED(mapView);
        Q_UNUSED(overlay);
        return std::nullopt;
    }
    virtual void mapViewDidSelectAnnotationView(MapView* mapView, AnnotationView* view) {
        Q_UNUSED(mapView);
        Q_UNUSED(view);
    }
    // updatingLocation is false for a new heading.
    virtual void mapViewDidUpdateUserLocation(MapView* mapView, UserLocation* userLocation,
                                              bool updatingLocation) {
        Q_UNUSED(mapView);
        Q_UNUSED(userLocation);
        Q_UNUSED(updatingLocation);
    }
};

}  // namespace map

/*
 * Converts coordinates to map points and back, and measures ground distance from the result. The
 * two conversions undo each other only within the latitude cut-off. No state is kept between
 * calls.
 */
#include "Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

namespace {
constexpr double kProjectionMaxLatitude = 85.0511287798;
double projectionRadians(double deg) {
    return deg * std::numbers::pi / 180.0;
}
double projectionDegrees(double rad) {
    return rad * 180.0 / std::numbers::pi;
}
}  // namespace

MapPoint mapPointForCoordinate(const Coordinate& coordinate) {
    // Unclamped, a pole would send the tangent and secant towards infinity; latitude 90 lands at y
    // near 0 instead. Longitude is not wrapped, so 190 gives an x past kWorldSize.
    const double phi = projectionRadians(
        std::clamp(coordinate.latitude, -kProjectionMaxLatitude, kProjectionMaxLatitude));
    const double x = (coordinate.longitude + 180.0) / 360.0 * kWorldSize;
    const double y =
        (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 * kWorldSize;
    return {x, y};
}

Coordinate coordinateForMapPoint(const MapPoint& point) {
    const double longitude = point.x / kWorldSize * 360.0 - 180.0;
    const double n = std::numbers::pi * (1.0 - 2.0 * point.y / kWorldSize);
    const double latitude = projectionDegrees(std::atan(std::sinh(n)));
    return {latitude, longitude};
}

double metersBetweenMapPoints(const MapPoint& a, const MapPoint& b) {
    const Coordinate p = coordinateForMapPoint(a);
    const Coordinate q = coordinateForMapPoint(b);
    const double dLat = projectionRadians(q.latitude - p.latitude);
    const double dLon = projectionRadians(q.longitude - p.longitude);
    // The squared sine makes a longitude gap of 358 degrees count as 2, so points either side of
    // the 180 meridian measure close.
    const double h =
        std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(projectionRadians(p.latitude)) *
                                                      std::cos(projectionRadians(q.latitude)) *
                                                      std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the root just above 1 for opposite points, where asin would give NaN.
    return 2.0 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

double metersPerMapPointAtLatitude(double latitude) {
    // About 0.149 m at the equator and half that at latitude 60.
    return 2.0 * std::numbers::pi * kEarthRadius * std::cos(projectionRadians(latitude)) /
           kWorldSize;
}

}  // namespace map

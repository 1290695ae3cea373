#pragma once

#include "Location/Fix.h"

// Where the map puts a coordinate, and how far apart two of its points lie.
//
// Map points are spherical Mercator on a square world of kWorldSize points a side, x
// growing east from longitude -180 and y growing south from the northern cut-off
// (about 85.05°):
//   x = (lon + 180) / 360 · S
//   y = (1 − ln(tan φ + sec φ) / π) / 2 · S,   φ the latitude in radians.
// The distance between two map points takes both back to coordinates and measures the
// great circle between them on a sphere of radius kEarthRadius (haversine), so it is the
// ground distance whatever the latitude, not a distance on the flat projection.
namespace map {

using Coordinate = loc::Coordinate;

struct MapPoint {
    double x = 0;
    double y = 0;
};

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
};

constexpr double kWorldSize = 268435456.0;  // 2^28
constexpr double kEarthRadius = 6378137.0;

MapPoint mapPointForCoordinate(const Coordinate& coordinate);
Coordinate coordinateForMapPoint(const MapPoint& point);
double metersBetweenMapPoints(const MapPoint& a, const MapPoint& b);
// Ground metres one map point covers at a latitude.
double metersPerMapPointAtLatitude(double latitude);

}  // namespace map

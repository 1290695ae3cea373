/*
 * Holds one process-wide coordinate and computes distances with the haversine formula; the stored
 * coordinate plays no part in them.
 */
#include "KRCenterCoordinate.h"

#include <cmath>

namespace {

KRCenterCoordinate::Coordinate current;

constexpr double kEarthRadius = 6378137;

}  // namespace

void KRCenterCoordinate::setCenterCoordinateWithCoor(const Coordinate& coor) {
    current = coor;
}

KRCenterCoordinate::Coordinate KRCenterCoordinate::getMyLocationCoordinate() {
    return current;
}

double KRCenterCoordinate::radWithR(double degrees) {
    return degrees * (3.1415926 / 180.0);
}

double KRCenterCoordinate::getDistanceWithLon1(double lon1, double lat1, double lon2, double lat2) {
    const double a = radWithR(lat1) - radWithR(lat2);
    const double b = radWithR(lon1) - radWithR(lon2);
    const double sa = std::sin(a / 2);
    const double sb = std::sin(b / 2);
    // The cosines shrink the longitude difference away from the equator. One degree of longitude
    // on the equator comes to about 111319.49 m.
    const double s = 2 * std::asin(std::sqrt(sa * sa + std::cos(radWithR(lat1)) *
                                                           std::cos(radWithR(lat2)) * sb * sb));
    return std::round(s * kEarthRadius * 10000) / 10000;
}

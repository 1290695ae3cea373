#pragma once

// The courier's current coordinate for the whole process, and distances between points.
// Main thread only.
class KRCenterCoordinate {
public:
    struct Coordinate {
        double latitude = 0;
        double longitude = 0;
    };

    // Stores the coordinate as given; the location callback passes only fixes whose
    // latitude and longitude are both above 0.
    static void setCenterCoordinateWithCoor(const Coordinate& coor);
    // The last stored coordinate; (0, 0) before the first.
    static Coordinate getMyLocationCoordinate();

    // Great-circle distance in metres on a sphere of radius 6378137 m, rounded to 1/10000 m
    // (halves away from zero). Arguments in degrees, in this order.
    static double getDistanceWithLon1(double lon1, double lat1, double lon2, double lat2);

    // Degrees to radians with pi taken as 3.1415926 (the figure every distance uses).
    static double radWithR(double degrees);
};

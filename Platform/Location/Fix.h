#pragma once

#include <QtGlobal>

// What the phone's location service deals in.
namespace loc {

// Degrees; GPS (WGS-84) unless said otherwise.
struct Coordinate {
    double latitude = 0;
    double longitude = 0;
};

struct Fix {
    Coordinate coordinate;
    // Radius of uncertainty in metres; not above 0 means the fix has no valid position.
    double horizontalAccuracy = 0;
    // Milliseconds since the epoch on the clock layer; 0 when fed means "now".
    qint64 timestampMs = 0;
};

enum class AuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    AuthorizedAlways = 3,
    AuthorizedWhenInUse = 4,
};

// Codes of the errors a manager reports to its delegate.
enum ErrorCode { LocationUnknown = 0, ErrorDenied = 1, ErrorNetwork = 2 };

// Desired-accuracy values and the "no filter" distance, as the service's settings take them.
constexpr double kAccuracyBestForNavigation = -2;
constexpr double kAccuracyBest = -1;
constexpr double kDistanceFilterNone = -1;

}  // namespace loc

#pragma once

#include "Fix.h"

#include <functional>

// The map's coordinate conversion: a GPS coordinate into the coordinate system the map draws
// in. The stand-in map draws in GPS coordinates, so the conversion keeps a coordinate as it
// is unless a conversion is installed (a test scripting an offset, or a map that needs one).
namespace loc {

using MapConversion = std::function<Coordinate(const Coordinate& gps)>;

Coordinate convertToMap(const Coordinate& gps);

// Installs the conversion for the whole process; an empty one goes back to keeping
// coordinates as they are.
void setMapConversion(MapConversion conversion);

}  // namespace loc

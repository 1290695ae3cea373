/*
 * Holds one process-wide conversion that both functions share; without one, coordinates pass
 * through unchanged.
 */
#include "MapConversion.h"

namespace loc {

namespace {
MapConversion installed;
}

Coordinate convertToMap(const Coordinate& gps) {
    return installed ? installed(gps) : gps;
}

void setMapConversion(MapConversion conversion) {
    installed = std::move(conversion);
}

}  // namespace loc

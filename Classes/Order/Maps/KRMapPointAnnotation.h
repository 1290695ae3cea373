#pragma once

#include "Map/PointAnnotation.h"
#include "Order/Maps/MapResult.h"

// An order's pin on the map of orders awaiting pick-up.
class KRMapPointAnnotation : public map::PointAnnotation {
    Q_OBJECT
public:
    const MapResult& result() const { return result_; }
    // Also puts the pin at the result's point.
    void setResult(const MapResult& result);

private:
    MapResult result_;
};

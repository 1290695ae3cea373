#pragma once

#include "Annotation.h"
#include "Overlay.h"

#include <optional>

namespace map {

// The user's own mark: where the phone is, which way it points, and the circle of the
// fix's uncertainty. It is never in the map view's list of annotations.
class UserLocation : public Annotation {
    Q_OBJECT
public:
    Coordinate coordinate() const override { return location_.value_or(Coordinate{}); }
    // None until the first fix.
    std::optional<Coordinate> location() const { return location_; }
    // Magnetic heading in degrees clockwise from north; none until the compass spoke.
    std::optional<double> heading() const { return heading_; }
    Circle* accuracyCircle() { return &circle_; }

private:
    friend class MapView;
    std::optional<Coordinate> location_;
    std::optional<double> heading_;
    Circle circle_;
};

}  // namespace map

#pragma once

#include "LayoutConstraint.h"

#include <QList>

namespace ui {

class View;

// The constraints a view holds for itself and its subviews, and the frames they give. Each
// constraint is an equality; values spread from the container (in its own coordinates) and
// from views that keep their frames, through the constraints and across each view's edges,
// size and centre, until nothing changes. A view with two known values on an axis gets that
// axis of its frame; what stays undetermined keeps the frame's current value. A constraint
// that disagrees with the ones before it is left out and reported once.
class ConstraintLayout {
public:
    explicit ConstraintLayout(View* container) : container_(container) {}

    void add(const QList<LayoutConstraint>& constraints);
    const QList<LayoutConstraint>& constraints() const { return constraints_; }
    // Sets the frames of the subviews the constraints place.
    void apply();

private:
    View* container_;
    QList<LayoutConstraint> constraints_;
    QList<bool> reported_;
    bool applying_ = false;
};

}  // namespace ui

#pragma once

#include "PanGestureRecognizer.h"

namespace ui {

// A drag that starts at the left edge of its view and moves mostly rightwards.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
    Q_OBJECT
public:
    explicit ScreenEdgePanGestureRecognizer(Action action = {});

    static constexpr qreal kEdgeWidth = 20;

protected:
    bool wouldBegin() const override;
};

}  // namespace ui

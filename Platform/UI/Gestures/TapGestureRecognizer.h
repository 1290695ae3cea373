#pragma once

#include "GestureRecognizer.h"

namespace ui {

// A single tap: the touch goes up within a few points of where it went down. Taps never
// take the touch from the touched view.
class TapGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit TapGestureRecognizer(Action action = {});

protected:
    void touchMoved(const QPointF& point) override;
    void touchEnded(const QPointF& point) override;
};

}  // namespace ui

#pragma once

namespace ui {
class GradientLayer;
class View;
}  // namespace ui

// The background of the courier's centre: the upper half dark blue, blending lighter
// towards the bottom.
class KRMyCenterGradient {
public:
    // Behind everything else in view, over its bounds.
    static ui::GradientLayer* addTo(ui::View* view);
};

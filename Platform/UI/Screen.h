#pragma once

#include <QRectF>

namespace ui {

enum Orientation : unsigned {
    OrientationPortrait = 1,
    OrientationPortraitUpsideDown = 2,
    OrientationLandscapeLeft = 4,
    OrientationLandscapeRight = 8,
};
using Orientations = unsigned;
constexpr Orientations kAllButUpsideDown =
    OrientationPortrait | OrientationLandscapeLeft | OrientationLandscapeRight;

// The phone's screen: 375 x 667 points in portrait, two pixels to the point. One point is
// one logical pixel of the host.
class Screen {
public:
    static QRectF bounds() { return QRectF(0, 0, 375, 667); }
    static qreal width() { return bounds().width(); }
    static qreal height() { return bounds().height(); }
    static qreal scale() { return 2.0; }
};

}  // namespace ui

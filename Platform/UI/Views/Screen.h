#pragma once

#include <QRectF>
#include <QString>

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

// The phone's screen: 375 x 667 points in portrait. One point is one logical pixel of the
// host. Pictures are drawn at the phone's two pixels to the point unless the app, once at
// start, says what the host's display has: a picture finer than the display costs memory and
// is scaled down every time it is painted.
class Screen {
public:
    static QRectF bounds() { return QRectF(0, 0, 375, 667); }
    static qreal width() { return bounds().width(); }
    static qreal height() { return bounds().height(); }
    static qreal scale() { return scale_; }
    static void setScale(qreal scale) { scale_ = scale > 0 ? scale : 2.0; }
    // The screen as the interface sees it in that orientation (sideways is wider than high).
    static QRectF bounds(Orientation orientation) {
        const QRectF portrait = bounds();
        const bool sideways =
            orientation == OrientationLandscapeLeft || orientation == OrientationLandscapeRight;
        return sideways ? QRectF(0, 0, portrait.height(), portrait.width()) : portrait;
    }

    // Posted on the default notification centre after the key window's interface turned,
    // with the new Orientation (unsigned) under OrientationKey.
    static inline const QString OrientationDidChangeNotification =
        QStringLiteral("ui.interfaceOrientationDidChange");
    static inline const QString OrientationKey = QStringLiteral("orientation");

private:
    static inline qreal scale_ = 2.0;
};

}  // namespace ui

#pragma once

#include "UI/Lists/ScrollView.h"

namespace ui {
class GestureRecognizer;
}  // namespace ui

// A scroll view that lets its drag run together with the navigation stack's swipe back
// while it rests at its left edge, and with any other gesture once it has scrolled a
// screen's width or more.
class KRNotificationScrollView : public ui::ScrollView {
    Q_OBJECT
public:
    explicit KRNotificationScrollView(const QRectF& frame = QRectF());

    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer* other) const;
};

#pragma once

#include "UI/Views/View.h"

namespace ui {

// The view of a navigation controller, holding the shown screen. Its own type, so that
// views riding on a screen can tell the stack's gestures (the edge swipe back) from others.
class NavigationContainerView : public View {
    Q_OBJECT
public:
    using View::View;
};

}  // namespace ui

#pragma once

#include "Base/Views/UIButtonRightBottom.h"

// The same draggable button, kept under its own name for the corner it is meant for.
class UIButtonLeftTop : public UIButtonRightBottom {
    Q_OBJECT
public:
    using UIButtonRightBottom::UIButtonRightBottom;
};

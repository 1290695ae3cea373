#pragma once

#include <functional>

namespace ui {
class View;
}

// How the pop-ups come and go: a fade, and out of the way of touches once faded out.
class ViewFade {
public:
    static void fadeIn(ui::View* view, double seconds);
    // Hidden at the end unless something stopped the fade (a show during it). then runs
    // when the fade has ended either way, unless the view is gone by then.
    static void fadeOutAndHide(ui::View* view, double seconds, std::function<void()> then = {});
};

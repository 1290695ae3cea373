#pragma once

namespace ui {
class View;
}

// How the pop-ups come and go: a fade, and out of the way of touches once faded out.
class ViewFade {
public:
    static void fadeIn(ui::View* view, double seconds);
    // Hidden at the end unless something stopped the fade (a show during it).
    static void fadeOutAndHide(ui::View* view, double seconds);
};

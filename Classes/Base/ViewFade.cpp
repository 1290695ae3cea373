/*
 * Fades a view in or out through its alpha, with the hidden flag set around the animation.
 */
#include "ViewFade.h"

#include "UI/Views/View.h"

#include <QPointer>

void ViewFade::fadeIn(ui::View* view, double seconds) {
    view->setHidden(false);
    ui::View::animate(seconds, [view] { view->setAlpha(1); });
}

void ViewFade::fadeOutAndHide(ui::View* view, double seconds, std::function<void()> then) {
    // The completion may run after the view is destroyed; QPointer is null by then, where the raw
    // pointer would dangle.
    QPointer<ui::View> target(view);
    ui::View::animate(
        seconds, [view] { view->setAlpha(0); },
        [target, then = std::move(then)](bool finished) {
            if (!target) {
                return;
            }
            if (finished) {
                target->setHidden(true);
            }
            if (then) {
                then();
            }
        });
}

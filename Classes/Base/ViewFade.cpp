#include "ViewFade.h"

#include "UI/View.h"

#include <QPointer>

void ViewFade::fadeIn(ui::View* view, double seconds) {
    view->setHidden(false);
    ui::View::animate(seconds, [view] { view->setAlpha(1); });
}

void ViewFade::fadeOutAndHide(ui::View* view, double seconds) {
    QPointer<ui::View> target(view);
    ui::View::animate(
        seconds, [view] { view->setAlpha(0); },
        [target](bool finished) {
            if (target && finished) {
                target->setHidden(true);
            }
        });
}

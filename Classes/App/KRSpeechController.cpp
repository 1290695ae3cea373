/*
 * Covers the screen with a plain white view, then docks a full-width speech panel to its bottom
 * edge: on a screen 667 high the panel's top is at 451.
 */
#include "App/KRSpeechController.h"

#include "App/KRSpeechToTextView.h"
#include "UI/Views/Screen.h"

void KRSpeechController::loadView() {
    auto* view = new ui::View(ui::Screen::bounds());
    view->setBackgroundColor(Qt::white);
    setView(view);
}

void KRSpeechController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const QRectF screen = ui::Screen::bounds();
    speechView_ = new KRSpeechToTextView(
        QRectF(0, screen.height() - kPanelHeight, screen.width(), kPanelHeight));
    view()->addSubview(speechView_);
}

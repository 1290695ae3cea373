/*
 * Puts a progress HUD over a view in two ways. The timed forms, with or without an icon, go
 * through briefly(), which hides the HUD by itself; showMessage() leaves it up until hideHUD(),
 * hideHUDForView() or the holder of the returned pointer hides it. A null view is resolved by
 * orLastWindow() in both showing and hiding, so the two meet on the same window as long as the
 * last window in the list has not changed.
 */
#include "MessageHUD.h"

#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

namespace {

ui::View* orLastWindow(ui::View* view) {
    if (view) {
        return view;
    }
    const QList<ui::Window*> windows = ui::Window::windows();
    return windows.isEmpty() ? nullptr : windows.last();
}

ui::ProgressHUD* briefly(const QString& text, ui::View* custom, ui::View* view) {
    ui::ProgressHUD* hud = ui::ProgressHUD::showHUDAddedTo(orLastWindow(view), true);
    if (!hud) {
        // No HUD was made to take the icon view, so it is freed here; deleting null, as for
        // showPrompt(), does nothing.
        delete custom;
        return nullptr;
    }
    hud->setLabelText(text);
    hud->setCustomView(custom);
    hud->setMode(ui::ProgressHUD::Mode::CustomView);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, MessageHUD::kShowSeconds);
    return hud;
}

}  // namespace

void MessageHUD::show(const QString& text, const QString& icon, ui::View* view) {
    // The icons live in the HUD's own folder of the resources.
    briefly(text, new ui::ImageView(ui::Image::named("MessageHUD/" + icon)), view);
}

void MessageHUD::showError(const QString& text, ui::View* view) {
    show(text, "error.png", view);
}

void MessageHUD::showSuccess(const QString& text, ui::View* view) {
    show(text, "success.png", view);
}

void MessageHUD::showError(const QString& text) {
    showError(text, nullptr);
}

void MessageHUD::showSuccess(const QString& text) {
    showSuccess(text, nullptr);
}

ui::ProgressHUD* MessageHUD::showMessage(const QString& text, ui::View* view) {
    ui::ProgressHUD* hud = ui::ProgressHUD::showHUDAddedTo(orLastWindow(view), true);
    if (hud) {
        hud->setLabelText(text);
        hud->setRemoveFromSuperViewOnHide(true);
        hud->setDimBackground(true);
    }
    return hud;
}

ui::ProgressHUD* MessageHUD::showMessage(const QString& text) {
    return showMessage(text, nullptr);
}

void MessageHUD::hideHUDForView(ui::View* view) {
    ui::ProgressHUD::hideHUDForView(orLastWindow(view), true);
}

void MessageHUD::hideHUD() {
    hideHUDForView(nullptr);
}

void MessageHUD::showPrompt(const QString& text) {
    briefly(text, nullptr, nullptr);
}

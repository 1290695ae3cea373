#pragma once

#include <QString>

namespace ui {
class ProgressHUD;
class View;
}  // namespace ui

// Short texts over a view: with a success or error icon for a second, or with a spinner
// until hidden. A null view means the last window.
class MessageHUD {
public:
    static void show(const QString& text, const QString& icon, ui::View* view);
    static void showError(const QString& text, ui::View* view);
    static void showSuccess(const QString& text, ui::View* view);
    static void showError(const QString& text);
    static void showSuccess(const QString& text);
    static ui::ProgressHUD* showMessage(const QString& text, ui::View* view);
    static ui::ProgressHUD* showMessage(const QString& text);
    static void hideHUDForView(ui::View* view);
    static void hideHUD();
    static void showPrompt(const QString& text);

    // How long the icon and prompt forms stay.
    static constexpr double kShowSeconds = 1.0;
};

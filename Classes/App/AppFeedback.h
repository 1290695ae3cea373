#pragma once

#include <QString>
#include <functional>

namespace ui {
class View;
class Window;
}  // namespace ui

// What the shell shows the courier while the shared alert view, the HUD and the
// guide pages are not in the app yet: each is one call here, so
// swapping in the real one touches nothing else.
class AppFeedback {
public:
    // One alert on the key window with a single button; tapping it removes the alert and
    // then calls dismissed. The alert view carries tag.
    static ui::View* alert(const QString& title, const QString& message, const QString& button,
                           qint64 tag, std::function<void()> dismissed = {});
    static void showError(const QString& text);
    // The first-launch guide over everything on window; it goes when tapped.
    static ui::View* showGuide(ui::Window* window, int pageCount);

    // Object names the views carry, for whoever looks for them on the window.
    static constexpr const char* kAlertName = "appAlert";
    static constexpr const char* kGuideName = "appGuide";
};

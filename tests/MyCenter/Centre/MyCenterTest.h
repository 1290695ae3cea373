#pragma once

#include "../../Home/HomeTest.h"

#include "App/FenWarloAppDelegate.h"
#include "Base/BaseNavController.h"

#include <QStringList>

class KRMyCenterController;
class KRMyCenterCell;
namespace ui {
class ActionSheet;
class AlertView;
class Button;
class PopupPanel;
}  // namespace ui

namespace krtest {

// The courier's centre against devservice: a seeded courier logged in on the home screen
// opens the "my" page from home's left bar item, as on the phone.
class MyCenterTest : public HomeTest {
protected:
    void TearDown() override;

    // The "my" page on top with its first answer in; null (a failure) otherwise.
    KRMyCenterController* openMyCenter();
    // The menu row of the page at index 0 to 5.
    KRMyCenterCell* menuCell(KRMyCenterController* page, int index);
    // Pushes screen on the courier's stack and lets it settle with its requests answered.
    template <class T>
    T* push(T* screen) {
        stack->pushViewController(screen, false);
        settle();
        answeredSoFar();
        return top<T>();
    }
    // The popup (alert or sheet) shown on the window, once one is.
    ui::PopupPanel* shownPopup();
    // Taps the popup's button with this title.
    void tapPopupButton(const QString& title);
    // Comments devservice kept, oldest first.
    QStringList feedbackReceived();
};

}  // namespace krtest

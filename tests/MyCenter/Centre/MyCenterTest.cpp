/*
 * Carries the steps the courier's centre tests share: opening the my page, finding a menu cell,
 * answering a popup and reading back the feedback the service kept. Popup taps poll the window
 * first.
 */
#include "MyCenterTest.h"

#include "Base/BaseNavController.h"
#include "MyCenter/Centre/KRMyCenterCell.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "MyCenter/Centre/KRMyCenterTableView.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Overlays/AlertView.h"

#include <gtest/gtest.h>

namespace krtest {

void MyCenterTest::TearDown() {
    HomeTest::TearDown();
}

KRMyCenterController* MyCenterTest::openMyCenter() {
    tapBarLeft();
    settle();
    answeredSoFar();
    auto* page = top<KRMyCenterController>();
    if (!page) {
        // The failure is recorded without ending the test, so callers still have to assert on the
        // pointer before using it.
        ADD_FAILURE() << "the my page is not on top";
    }
    return page;
}

KRMyCenterCell* MyCenterTest::menuCell(KRMyCenterController* page, int index) {
    // Indexes 0 to 4 are rows of section 0; index 5 becomes row 0 of section 1.
    const ui::IndexPath path = index < 5 ? ui::IndexPath{0, index} : ui::IndexPath{1, index - 5};
    const ui::TableView* table = page->myCenterTableView();
    return qobject_cast<KRMyCenterCell*>(table->cellForRowAtIndexPath(path));
}

ui::PopupPanel* MyCenterTest::shownPopup() {
    ui::PopupPanel* shown = nullptr;
    const bool found = waitUntil([&] {
        // The loop runs on after a match, so with several visible panels the last one found is
        // returned.
        for (ui::PopupPanel* panel : stack->findChildren<ui::PopupPanel*>()) {
            if (panel->isVisible()) {
                shown = panel;
            }
        }
        return shown != nullptr;
    });
    return found ? shown : nullptr;
}

void MyCenterTest::tapPopupButton(const QString& title) {
    ui::PopupPanel* popup = shownPopup();
    // This assertion leaves only this helper; the calling test carries on after it.
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < popup->numberOfButtons(); ++i) {
        if (popup->buttonTitleAtIndex(i) == title) {
            tapOn(popup->buttonAtIndex(i));
            settle();
            settle();
            return;
        }
    }
    ADD_FAILURE() << "no button " << title.toStdString();
}

QStringList MyCenterTest::feedbackReceived() {
    QStringList comments;
    for (const QJsonValue& kept : service->control("GET", "feedback")["feedback"].toArray()) {
        comments << kept["feed"].toString();
    }
    return comments;
}

}  // namespace krtest

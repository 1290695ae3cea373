/*
 * Drives a picker panel with simulated taps and flicks on a real window and checks what its
 * delegate hears. The fixture places the picker on a key window with a recorder as delegate, and
 * the recorder's list of calls is compared after each act. A second owner also feeds the wheel and
 * logs its rows into that same list, so the order of rows and taps can be checked. The last test
 * covers layout under resizing.
 */
#include "Base/Views/KRSelectPickerView.h"

#include "Clock/ManualClock.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/PickerView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Being a QObject matters to the last tap case, which destroys the recorder while the picker still
// has it as delegate and expects the next tap to pass quietly.
class PickerRecorder : public QObject, public KRSelectPickerViewDelegate {
public:
    QStringList calls;
    void cancelPickerView(KRSelectPickerView*) override { calls << "cancel"; }
    void savePickerView(KRSelectPickerView*) override { calls << "save"; }
    void changeToInputViewFromPickerView(KRSelectPickerView*) override { calls << "input"; }
};

// The site choice's placement: 280 points taller than the panel, raised into view.
class SelectPickerViewTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    std::unique_ptr<PickerRecorder> recorder = std::make_unique<PickerRecorder>();
    KRSelectPickerView* picker = new KRSelectPickerView(QRectF(0, 0, 375, 667));

    void SetUp() override {
        window->makeKeyAndVisible();
        picker->setDelegate(recorder.get());
        window->addSubview(picker);
    }
    // Takes the window down while the recorder and clock still exist. Left to member destruction,
    // which runs in reverse order, the recorder would go before the window.
    void TearDown() override { window.reset(); }
    void tapOn(ui::View* view) { krtest::tapOn(window.get(), view); }
};

// The cases share one picker and run in order, each building on the state left before it: the
// switch button set up in the fifth is still there to be tapped in the sixth. The case that
// destroys the recorder has to come last.
TEST_F(SelectPickerViewTest, TapsReachTheDelegateOnlyWhereThereIsSomethingToTap) {
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList calls;
    };
    const Case cases[] = {
        {"cancel", [&] { tapOn(picker->cancelButton()); }, {"cancel"}},
        {"save", [&] { tapOn(picker->saveButton()); }, {"save"}},
        {"the backdrop above the panel, dimmed by its owner",
         [&] {
             // The backdrop starts at alpha 0, so the owner's dimming is imitated first. The tap
             // at y 100 is well above the panel, whose top is at 667 - 262 = 405.
             picker->backView()->setAlpha(0.2);
             krtest::tap(window.get(), QPointF(187, 100));
         },
         {"cancel"}},
        {"the hidden switch button",
         [&] { krtest::tap(window.get(), QPointF(375 - 55, 667 - 15)); },
         {}},
        {"the switch button once set up",
         [&] {
             picker->setUpExchangeButtonWithTitle("手动输入网点", "personal_uparrow");
             tapOn(picker->changeStatusButton());
         },
         {"input"}},
        {"no delegate, no calls",
         [&] {
             picker->setDelegate(nullptr);
             tapOn(picker->cancelButton());
             tapOn(picker->saveButton());
             tapOn(picker->changeStatusButton());
         },
         {}},
        {"a gone delegate, no calls",
         [&] {
             picker->setDelegate(recorder.get());
             recorder.reset();
             tapOn(picker->saveButton());
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (recorder) {
            recorder->calls.clear();
        }
        c.act();
        // With the recorder destroyed there is no list left to read, so an empty one stands in;
        // that case shows only that the tap does no harm.
        EXPECT_EQ(recorder ? recorder->calls : QStringList(), c.calls);
    }
}

// The owner feeds the wheel and hears its rows, in one list with the taps.
class WheelOwner : public PickerRecorder,
                   public ui::PickerViewDataSource,
                   public ui::PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(ui::PickerView*) override { return 1; }
    int numberOfRowsInComponent(ui::PickerView*, int) override { return 10; }
    void didSelectRow(ui::PickerView*, int row, int) override {
        calls << QStringLiteral("row %1").arg(row);
    }
};

// 保存 or 取消 tapped while a flicked wheel still glides: the owner hears the row the wheel
// shows before the tap, and nothing once the panel is closed.
TEST_F(SelectPickerViewTest, TheOwnerHearsTheWheelsRowBeforeTheTapThatClosesThePanel) {
    struct Case {
        const char* what;
        std::function<void()> tap;
        QString call;
    };
    const Case cases[] = {
        {"保存", [&] { tapOn(picker->saveButton()); }, "save"},
        {"取消", [&] { tapOn(picker->cancelButton()); }, "cancel"},
        {"the backdrop", [&] { krtest::tap(window.get(), QPointF(187, 100)); }, "cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one case only while the picker outlasts it, hence the three pointers cleared
        // at the end of the loop body.
        WheelOwner owner;
        picker->setDelegate(&owner);
        picker->pickerView()->setDataSource(&owner);
        picker->pickerView()->setDelegate(&owner);
        // The previous case left the wheel on row 3, so it goes back to row 0 for the same flick
        // to end on row 3 again.
        picker->pickerView()->selectRow(0, 0, false);
        picker->backView()->setAlpha(0.2);
        krtest::flickWheel(window.get(), picker->pickerView(), 0, 3);
        clock->advance(100);
        c.tap();
        // The whole list is compared, so the row must come first and be told once. 100 ms after
        // the flick it has not been reported yet; the tap brings it out.
        EXPECT_EQ(owner.calls, (QStringList{"row 3", c.call}));
        // Time enough for a glide still running to report its row a second time, which would
        // lengthen the list.
        clock->advance(400);
        EXPECT_EQ(owner.calls, (QStringList{"row 3", c.call})) << "nothing after the close";
        EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), 3);
        picker->pickerView()->setDataSource(nullptr);
        picker->pickerView()->setDelegate(nullptr);
        picker->setDelegate(nullptr);
    }
}

TEST_F(SelectPickerViewTest, PanelKeepsToTheBottomAsTheOwnerResizes) {
    picker->setTitle("选择网点");
    // A plain screen, exactly the panel's height, and 667 + 280 = 947 for the raised placement.
    // The panel's top follows as height - 262: 405, 0 and 685, while the controls inside it keep
    // the same frames.
    for (qreal height : {667.0, 262.0, 947.0}) {
        SCOPED_TRACE(height);
        picker->setFrame(QRectF(0, 0, 320, height));
        EXPECT_EQ(picker->backView()->frame(), QRectF(0, 0, 320, height));
        EXPECT_EQ(picker->pickerBackView()->frame(), QRectF(0, height - 262, 320, 262));
        EXPECT_EQ(picker->pickerView()->frame(), QRectF(0, 46, 320, 216));
        EXPECT_EQ(picker->saveButton()->frame(), QRectF(260, 0, 60, 46));
        EXPECT_EQ(picker->changeStatusButton()->frame(), QRectF(210, 232, 110, 30));
    }
    // Resizing leaves the dimming alone; the backdrop stays clear until its owner changes it.
    EXPECT_EQ(picker->backView()->alpha(), 0);
}

}  // namespace

/*
 * Puts one form cell into a table in a visible window, taps its field and checks whether the field
 * or the table got the tap. OneRow serves the table as data source and delegate: it builds the
 * cell, lets the case configure it and logs selected rows. Each case gets its own clock, window
 * and table, so nothing selected or typed carries over.
 */
#include "Account/Certification/KRCompleteInfoCell.h"

#include "Clock/ManualClock.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace completeinfocelltest {

// One form row in a table, set up by the case, and the rows the table selected.
class OneRow : public QObject, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::function<void(KRCompleteInfoCell*)> setUp;
    // The cell built last. It is not deleted here, and must not be used once the window is reset.
    KRCompleteInfoCell* cell = nullptr;
    QList<ui::IndexPath> selected;

    int numberOfRowsInSection(ui::TableView*, int) override { return 1; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override {
        cell = new KRCompleteInfoCell;
        setUp(cell);
        return cell;
    }
    void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override { selected << p; }
};

// A tap on the middle of the row's field: an open field takes it and brings the keyboard up,
// a settled one lets it through to the table, which selects the row without greying it.
TEST(KRCompleteInfoCell, SettledFieldLetsATapThroughToTheTable) {
    struct Case {
        const char* name;
        std::function<void(KRCompleteInfoCell*)> setUp;
        bool fieldTakesTap;
        QString text;
        bool markShown;
    } cases[] = {
        {"open field with a hint", [](KRCompleteInfoCell* c) { c->setPlaceHolder("请输入工号"); },
         true, "", false},
        {"settled value",
         [](KRCompleteInfoCell* c) {
             c->changeTextFieldStatus(false, "home_rightarrow", "顺达快递");
         },
         false, "顺达快递", true},
        {"status true changes nothing but the selection look",
         [](KRCompleteInfoCell* c) {
             c->centerTextField()->setText("SD1001");
             // Same image and text as the settled case, yet the field keeps SD1001 and no mark
             // appears: with true, both arguments are ignored.
             c->changeTextFieldStatus(true, "home_rightarrow", "顺达快递");
         },
         true, "SD1001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clk::ManualClockScope clock;
        auto window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        OneRow row;
        // Must be set before the data source: the table asks for its cell during setDataSource, as
        // the assertion below relies on, and calling an empty std::function throws.
        row.setUp = c.setUp;
        auto* table = new ui::TableView(QRectF(0, 0, 375, 300));
        window->addSubview(table);
        table->setDelegate(&row);
        table->setDataSource(&row);
        ASSERT_NE(row.cell, nullptr);

        krtest::tapOn(window.get(), row.cell->centerTextField());
        clock->advance(1000);

        EXPECT_EQ(row.cell->centerTextField()->isFirstResponder(), c.fieldTakesTap);
        EXPECT_EQ(row.selected.size(), c.fieldTakesTap ? 0 : 1);
        EXPECT_EQ(row.cell->centerTextField()->text(), c.text);
        EXPECT_EQ(row.cell->cellButton()->image().isNull(), !c.markShown);
        EXPECT_EQ(row.cell->selectionStyle(), ui::CellSelectionStyle::None);
        // The first responder is looked up statically, not per window, so focus left by an open
        // field is given up before its window goes.
        if (ui::View* responder = ui::Keyboard::firstResponder()) {
            responder->resignFirstResponder();
        }
        // Locals die in reverse order, so row would go before window. Resetting here ends the
        // window while the table's delegate and data source still exist.
        window.reset();
        krtest::flushDeletes();
    }
}

}  // namespace completeinfocelltest

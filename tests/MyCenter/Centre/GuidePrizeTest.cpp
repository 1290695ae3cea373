/*
 * Drives two screens pushed straight onto the fixture's stack. One test taps the guide screen's
 * single button and checks the web page that comes up on top. The other feeds the prize list a
 * predictable number source, reads its rows back both from the held data and from the visible
 * cells, and taps the two tab buttons to see that only their colours change.
 */
#include "MyCenterTest.h"

#include "Base/KRWebViewController.h"
#include "MyCenter/Centre/KRGuideController.h"
#include "MyCenter/Centre/KRPrizeListController.h"
#include "MyCenter/Centre/KRPrizeTableViewCell.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"

#include <gtest/gtest.h>

namespace guideprizetest {

class GuidePrizeTest : public krtest::MyCenterTest {};

TEST_F(GuidePrizeTest, NewcomersHandbookOpensTheGuidePageUnderItsTitle) {
    KRGuideController* guide = push(new KRGuideController);
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->itemButtons().size(), 1);
    tapOn(guide->itemButtons().first());
    settle();
    auto* page = top<KRWebViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navTitle, "新人手册");
    EXPECT_TRUE(page->URLString.endsWith("/res/b/guide/guide.html"))
        << page->URLString.toStdString();
}

TEST_F(GuidePrizeTest, TabsSwapTheirLooksAndTheRowsStay) {
    // Amounts by the lowest bit of each number drawn: 1, 2, 3, ... alternate 20 and 15.
    quint32 next = 1;
    // The lambda holds next by reference, so next has to outlive any draw the controller makes.
    KRPrizeListController* prizes = push(new KRPrizeListController([&next] { return next++; }));
    ASSERT_NE(prizes, nullptr);
    // The ten rows as the list holds them; the cells on screen show the same.
    auto rows = [prizes] {
        QStringList held;
        for (const QJsonValue& prize : prizes->arrayPrize()) {
            held << prize["title"].toString() + "|" + prize["state"].toString();
        }
        // Only the first five rows are compared with cells. A missing cell or a differing text
        // overwrites the held entry, so the later comparison with expected fails and names the
        // row.
        for (int row = 0; row < 5; ++row) {
            const ui::TableView* table = prizes->prizeTableView();
            auto* cell = qobject_cast<KRPrizeTableViewCell*>(
                table->cellForRowAtIndexPath(ui::IndexPath{0, row}));
            if (!cell || cell->lblTitle()->text() + "|" + cell->lblState()->text() != held[row]) {
                held[row] = "not shown";
            }
        }
        return held;
    };
    QStringList expected;
    for (int row = 0; row < 10; ++row) {
        // Row 0 draws 1, which is odd and gives 20元; row 1 draws 2 and gives 15元.
        expected << QString("新人接单奖|") + (row % 2 == 0 ? "20元" : "15元");
    }
    ASSERT_EQ(prizes->prizeTableView()->numberOfRowsInSection(0), 10);
    EXPECT_EQ(rows(), expected);

    ui::Button* ongoing = prizes->arrayButtons().at(0);
    ui::Button* past = prizes->arrayButtons().at(1);
    const QColor orange(255, 91, 17);
    struct Step {
        ui::Button* tapped;
        bool ongoingSelected;
    };
    // Past is tapped twice in a row to show that a tap on the selected tab leaves it selected
    // instead of toggling it.
    const Step steps[] = {{ongoing, true}, {past, false}, {past, false}, {ongoing, true}};
    for (const Step& step : steps) {
        tapOn(step.tapped);
        settle();
        EXPECT_EQ(ongoing->backgroundColor() == orange, step.ongoingSelected);
        EXPECT_EQ(past->backgroundColor() == orange, !step.ongoingSelected);
        EXPECT_EQ(ongoing->titleColor(),
                  step.ongoingSelected ? QColor(Qt::white) : QColor(51, 51, 51));
        EXPECT_EQ(rows(), expected);
    }
}

}  // namespace guideprizetest

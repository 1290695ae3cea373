/*
 * Tests parcel record screens and cells directly, without login or service. The mail box
 * controller's sample rows and the mail box cell's layout are read with no window at all, while
 * the unsigned list is placed under a navigation controller in a visible window before its table
 * is asked for cells.
 */
#include "Parcel/Records/KRMailBoxesController.h"
#include "Parcel/Records/KRMailBoxesTableViewCell.h"
#include "Parcel/Records/KRNotForSignController.h"
#include "Parcel/Records/KRNotForSignViewCell.h"

#include "Base/BaseNavController.h"
#include "TestSupport.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonObject>

namespace unreferencedparceltest {

TEST(UnreferencedParcelScreens, BoxesAreFifteenSamplesDrawnBySeed) {
    KRMailBoxesController first(7);
    KRMailBoxesController again(7);
    ASSERT_EQ(first.arrayContent().size(), 15);
    EXPECT_EQ(first.arrayContent(), again.arrayContent());
    QSet<QString> couriers;
    for (const QJsonValue& row : first.arrayContent()) {
        const QJsonObject box = row.toObject();
        EXPECT_EQ(box.value("distance").toString(), "距150M");
        EXPECT_EQ(box.value("area"), first.arrayContent().at(0).toObject().value("area"));
        EXPECT_EQ(box.value("address"), first.arrayContent().at(0).toObject().value("address"));
        couriers << box.value("courier").toString();
    }
    // Given a set, contains is a subset test: each courier drawn must be one of these three, but a
    // seed need not draw all of them.
    EXPECT_TRUE(QSet<QString>({"顺丰", "申通", "邮政"}).contains(couriers));
}

TEST(UnreferencedParcelScreens, TheAreaEndsTenPointsBeforeTheDistance) {
    for (const QString& distance :
         {QStringLiteral("距150M"), QStringLiteral("距离您约1500000米")}) {
        KRMailBoxesTableViewCell cell(QStringLiteral("mailBoxesTableViewCell"));
        cell.setCellForMailBoxes({{"area", "张江"}, {"distance", distance}, {"courier", "申通"}});
        // The right edge is x plus width, so the gap stays 10 points for the short distance text
        // as well as for the long one.
        EXPECT_EQ(cell.lblArea()->frame().right() + 10, cell.lblDistance()->frame().x());
        EXPECT_EQ(cell.lblDistance()->frame().right(), cell.lblCourier()->frame().right() + 5);
    }
}

TEST(UnreferencedParcelScreens, TheNotSignedListShowsFiveEmptyNumbers) {
    ui::Window window;
    auto* screen = new KRNotForSignController;
    window.setRootViewController(new BaseNavController(screen));
    window.makeKeyAndVisible();
    krtest::flushDeletes();
    ASSERT_EQ(screen->signTableView()->numberOfRowsInSection(0), 5);
    for (int row = 0; row < 5; ++row) {
        auto* cell = qobject_cast<KRNotForSignViewCell*>(
            screen->signTableView()->cellForRowAtIndexPath({0, row}));
        // Stops the test at a missing or differently typed cell, since the next line dereferences
        // it.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->lblNumber()->text(), "单号：");
    }
}

}  // namespace unreferencedparceltest

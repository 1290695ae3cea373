/*
 * Drives the scanning hub through the shared fixture: its grid geometry, the courier's header
 * lines and the screen behind each of its nine entries. Tests that open the hub do so by pushing a
 * new one over the stack, so the header reflects the user record stored before that push. Leaving
 * an opened screen has to bring the hub back on top before the next entry can be tapped.
 */
#include "ScanDriver.h"

#include "Parcel/Records/KRHaveSentNoSignController.h"
#include "Parcel/Records/KRScanListViewController.h"
#include "Parcel/Scanning/KRScanCameraController.h"
#include "Parcel/Scanning/KRScanController.h"
#include "Parcel/Scanning/KRScanUploadController.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Defaults/Defaults.h"
#include "QtPrinters.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"

#include <gtest/gtest.h>

namespace scanhubtest {

class ScanHubTest : public krtest::scan::ScanFlowTest {};

// The height is the whole part of a third and the width is one more: 320 / 3 gives 106 and 107,
// while 375 / 3 gives 125 and 126.
TEST_F(ScanHubTest, EntriesAreAThirdOfTheWidthAndOnePointWider) {
    const struct {
        qreal width;
        QSizeF item;
    } cases[] = {{320, {107, 106}}, {375, {126, 125}}, {414, {139, 138}}};
    for (const auto& c : cases) {
        EXPECT_EQ(KRScanController::sizeItemWH(c.width), c.item) << c.width;
    }
    // On the phone's screen: three rows of three, the grid 10 points under the header.
    KRScanController* hub = openHub();
    EXPECT_EQ(hub->viewDetail()->frame(), QRectF(0, 110, 375, 3 * 125));
    // Indexes run row by row, so entry 4 is the middle one at (126, 125). The extra point per
    // column makes entry 8 end at 378, three points past the 375 wide screen.
    const struct {
        int index;
        QRectF frame;
    } entries[] = {{0, {0, 0, 126, 125}}, {4, {126, 125, 126, 125}}, {8, {252, 250, 126, 125}}};
    for (const auto& e : entries) {
        ui::View* entry = hub->viewDetail()->viewWithTag(KRScanController::kFirstTag + e.index);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->frame(), e.frame) << e.index;
    }
    EXPECT_EQ(hub->detailScroll()->contentSize().height(), hub->detailScroll()->bounds().height());
}

TEST_F(ScanHubTest, HeaderLeavesOutWhatIsBlank) {
    struct Case {
        const char* name;
        QJsonObject record;
        QString title;
        QString address;
    } const cases[] = {
        {"everything",
         {{"name", "张三"}, {"corId", "SD1001"}, {"cor", "顺达快递"}, {"site", "张江站"}},
         "张三   NO.SD1001",
         "所在网点：顺达快递张江站"},
        {"no name",
         {{"name", " "}, {"corId", "SD1001"}, {"cor", "顺达快递"}, {"site", ""}},
         "NO.SD1001",
         "所在网点：顺达快递"},
        {"no number",
         {{"name", "张三"}, {"corId", "(null)"}, {"cor", ""}, {"site", "张江站"}},
         "张三   ",
         "张江站"},
        {"numbers, not texts", {{"name", 5}, {"corId", 7}, {"cor", 3}}, "", "张江站"},
    };
    // Read once before the loop, so each case overrides the login record and not the leftovers of
    // the case before. The last case sets no site and therefore still shows the logged in one.
    const QJsonObject loggedIn = defaults::value("localUserInfo").toObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject record = loggedIn;
        for (auto it = c.record.begin(); it != c.record.end(); ++it) {
            record[it.key()] = it.value();
        }
        defaults::setValue("localUserInfo", record);
        KRScanController* hub = openHub();
        EXPECT_EQ(hub->lblTitle()->text(), c.title);
        EXPECT_EQ(hub->lblPhone()->text(), "手机号：13800000000");
        EXPECT_EQ(hub->lblAddress()->text(), c.address);
        // Takes this hub off the stack; the next case pushes a new one that reads the changed
        // record.
        tapBackOnBar();
    }

    KRLocalUserInfoUtils::removeLocalUserInfo();
    KRScanController* hub = openHub();
    // With no record the lines are wholly empty, without even the fixed prefix of the phone line.
    for (ui::Label* line : {hub->lblTitle(), hub->lblPhone(), hub->lblAddress()}) {
        EXPECT_EQ(line->text(), "");
    }
    EXPECT_TRUE(hub->imageIcon()->image().isNull());
    // The grid works all the same.
    EXPECT_TRUE(qobject_cast<KRScanUploadController*>(tapEntry(7)));
}

TEST_F(ScanHubTest, EachEntryOpensItsScreen) {
    openHub();
    for (int index = 0; index < 9; ++index) {
        SCOPED_TRACE(index);
        ui::ViewController* opened = tapEntry(index);
        // Entries 0 to 5 share one scanner class and differ by type, which is the index plus one:
        // entry 3 opens type 4. The scanner is left by its own button, the other screens by the
        // bar.
        if (index < 6) {
            auto* scanner = qobject_cast<KRScanCameraController*>(opened);
            ASSERT_NE(scanner, nullptr);
            EXPECT_EQ(scanner->typeForTitle(), index + 1);
            tapOn(scanner->btnBack());
            settle();
        } else {
            EXPECT_TRUE(index == 6 ? qobject_cast<KRScanListViewController*>(opened) != nullptr
                        : index == 7
                            ? qobject_cast<KRScanUploadController*>(opened) != nullptr
                            : qobject_cast<KRHaveSentNoSignController*>(opened) != nullptr);
            tapBackOnBar();
        }
        EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
    }
}

}  // namespace scanhubtest

/*
 * Drives the upload screen from a saved scan file to the service's answer and back to that file.
 * Each test writes the records first, then opens the screen from the hub and works it by taps and
 * swipes, because the screen takes its rows from the file as it opens. Expectations are checked in
 * several places that have to agree: the rows and dots on the screen, the local file, the batches
 * the service received and the messages shown. Several tests keep an answer back with a service
 * fault, so that tabs, Back or a second visit can come between sending a batch and its outcome.
 */
#include "ScanDriver.h"

#include "Parcel/Scanning/KRScanUploadController.h"
#include "Parcel/Scanning/KRScanUploadViewCell.h"
#include "Store/KRGlobalVariables.h"

#include "Base/BaseNavController.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Files/Files.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>

namespace uploadtest {

using krtest::scan::numbered;
using krtest::scan::numbersOf;
using krtest::scan::scanRecord;

// "数据上传" over the saved scan file, opened from the hub.
class ScanUploadTest : public krtest::scan::ScanFlowTest {
protected:
    // The file has to be written before the screen opens. A failed write is reported with EXPECT,
    // since gtest's ASSERT macros cannot be used in a function that returns a value. The cast
    // gives null if the entry opened some other screen.
    KRScanUploadController* open(const QJsonArray& saved) {
        EXPECT_TRUE(KRGlobalVariables::setLocalScanNumberList(saved));
        openHub();
        return qobject_cast<KRScanUploadController*>(tapEntry(7));
    }
    void tapTab(KRScanUploadController* screen, int tab) {
        tapOn(screen->buttons().at(tab));
        settle();
    }
    // With waitForAnswer false it returns straight after the tap, while the batch may still be
    // out, so a test can act before the answer. The ASSERT inside leaves only this helper; the
    // calling test runs on after a timeout, with the failure recorded.
    void upload(KRScanUploadController* screen, bool waitForAnswer = true) {
        tapOn(screen->btnSubmit());
        if (waitForAnswer) {
            ASSERT_TRUE(krtest::waitUntil([&] { return !screen->isUploading(); }));
            settle();
        }
    }
    // A swipe to the left on the row, then a tap on its "删除".
    void swipeDelete(KRScanUploadController* screen, int row) {
        // The middle of the row: rows are 66 high and start at 64 + 40 = 104, so row 0 is touched
        // at y 137 and row 1 at y 203.
        const qreal rowY = 64 + 40 + row * 66 + 33;
        krtest::drag(window.get(), QPointF(300, rowY), QPointF(120, rowY));
        settle(300);
        // Makes sure this very row stands open before the tap at x 335; otherwise the tap would
        // land on a closed row and the test would fail later for a less clear reason.
        ASSERT_EQ(screen->scanTableView()->swipedIndexPath(), (ui::IndexPath{0, row}));
        krtest::tap(window.get(), QPointF(375 - 40, rowY));
        settle(300);
    }
    // One value per tab in tab order, true where the dot is visible.
    QList<bool> dots(KRScanUploadController* screen) {
        QList<bool> shown;
        for (ui::View* dot : screen->redDots()) {
            shown << !dot->hidden();
        }
        return shown;
    }
    bool emptyPageShown(KRScanUploadController* screen) {
        return !TableViewDefaultPage::defaultPageView(screen->scanTableView())->hidden();
    }
    // Reads the list behind the selected tab, not the drawn cells, so rows scrolled out of view
    // count as well.
    QStringList shownRows(KRScanUploadController* screen) {
        return numbersOf(screen->arrayScan().at(int(screen->scanUploadStyle())));
    }
    // Expected batches go through the same text conversion as the records the service reports in
    // uploadsReceived; the local file is compared with the raw records instead.
    QJsonArray texts(const QJsonArray& records) {
        QJsonArray list;
        for (const QJsonValue& value : records) {
            list.append(text(value.toObject()));
        }
        return list;
    }
    static QJsonArray joined(std::initializer_list<QJsonArray> parts) {
        QJsonArray all;
        for (const QJsonArray& part : parts) {
            for (const QJsonValue& value : part) {
                all.append(value);
            }
        }
        return all;
    }
    // The count must not exceed the size: QJsonArray::at gives an undefined value past the end
    // instead of stopping, and the expected list would be wrong. Callers with a varying size clamp
    // it first.
    static QJsonArray firstOf(const QJsonArray& records, int count) {
        QJsonArray part;
        for (int i = 0; i < count; ++i) {
            part.append(records.at(i));
        }
        return part;
    }
    // Matches by whole value and keeps the order of the rest. Every record equal to one in gone is
    // dropped, so the records of a test have to differ from each other.
    static QJsonArray without(const QJsonArray& records, const QJsonArray& gone) {
        QJsonArray kept;
        for (const QJsonValue& value : records) {
            if (!gone.contains(value)) {
                kept.append(value);
            }
        }
        return kept;
    }

    // Start of the manual clock, used as the scan time of the records so that the expected time
    // text can be worked out from it.
    const qint64 t0 = clk::ManualClock::defaultStartMs();
};

// The widths agree with a sixth of the screen, cut to a whole number: 414 / 6 = 69 and 375 / 6 =
// 62.5, giving 62. For 320 a sixth would be about 53, so the floor applies.
TEST_F(ScanUploadTest, TabWidthFollowsTheScreenWithAFloorOf62) {
    const struct {
        qreal width;
        qreal tab;
    } cases[] = {{320, 62}, {375, 62}, {414, 69}};
    for (const auto& c : cases) {
        EXPECT_EQ(KRScanUploadController::scrollForSize(c.width), c.tab) << c.width;
    }
}

TEST_F(ScanUploadTest, SavedRecordsSortIntoTabsByKind) {
    QJsonObject untyped = scanRecord(1, "NOTYPE", t0);
    untyped.remove("type");
    const QJsonArray kind1 = numbered(1, 5, t0, "A");
    const QJsonArray kind2 = numbered(2, 30, t0, "B");
    KRScanUploadController* screen = open(
        joined({kind1, kind2, {scanRecord(0, "ZERO", t0), untyped, scanRecord(7, "SEVEN", t0)}}));
    ASSERT_NE(screen, nullptr);
    // Kinds 1 and 2 light the first two tabs, and the records of kind 0 and without a kind light
    // the fourth. Kind 7 lights no dot of its own.
    EXPECT_EQ(dots(screen), QList<bool>({true, true, false, true, false, false}));
    // Kind 7 falls into the first tab, after the five records of kind 1, in the order of the file.
    EXPECT_EQ(shownRows(screen), numbersOf(joined({kind1, {scanRecord(7, "SEVEN", t0)}})));
    EXPECT_FALSE(emptyPageShown(screen));
    tapTab(screen, 3);  // 派件: kind 0 and no kind at all
    EXPECT_EQ(shownRows(screen), QStringList({"ZERO", "NOTYPE"}));
    tapTab(screen, 2);
    EXPECT_TRUE(shownRows(screen).isEmpty());
    EXPECT_TRUE(emptyPageShown(screen));
    EXPECT_TRUE(screen->buttons().at(2)->isSelected());
    EXPECT_FALSE(screen->buttons().at(0)->isSelected());
    EXPECT_EQ(screen->lineView()->frame().x(), screen->buttons().at(2)->frame().x());

    // A row: number, the courier's name and the minute of the scan, cut down, not rounded.
    auto* cell =
        qobject_cast<KRScanUploadViewCell*>(screen->scanTableView()->cellForRowAtIndexPath({0, 0}));
    // The third tab is still selected and has no rows, so the table has no cell to give. The same
    // lookup succeeds once the first tab is back.
    EXPECT_EQ(cell, nullptr);
    tapTab(screen, 0);
    cell =
        qobject_cast<KRScanUploadViewCell*>(screen->scanTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lblNumber()->text(), "单号：A1");
    EXPECT_EQ(cell->lblNickname()->text(), "收件员：张三");
    EXPECT_EQ(cell->lblTime()->text(),
              QDateTime::fromMSecsSinceEpoch(t0).toString("yyyy-MM-dd HH:mm"));
}

TEST_F(ScanUploadTest, UploadSendsTheFirstTwentyOfTheShownTab) {
    const QJsonArray kind1 = numbered(1, 5, t0, "A");
    const QJsonArray kind2 = numbered(2, 30, t0, "B");
    KRScanUploadController* screen = open(joined({kind1, kind2}));
    tapTab(screen, 1);
    upload(screen);
    EXPECT_EQ(uploadsReceived(), QList<QJsonArray>({texts(firstOf(kind2, 20))}));
    EXPECT_EQ(hudTexts(), QStringList({"上传成功！"}));
    // Of 30 records 20 went out, so ten stay listed and the tab keeps its dot. The first tab's
    // records stay in the file ahead of them, untouched.
    EXPECT_EQ(shownRows(screen), numbersOf(without(kind2, firstOf(kind2, 20))));
    EXPECT_EQ(dots(screen), QList<bool>({true, true, false, false, false, false}));
    EXPECT_EQ(KRGlobalVariables::localScanNumberList(),
              joined({kind1, without(kind2, firstOf(kind2, 20))}));
    EXPECT_EQ(keptByService().size(), 20);
}

TEST_F(ScanUploadTest, TheAnswerUpdatesTheTabTheBatchCameFrom) {
    const QJsonArray kind1 = numbered(1, 5, t0, "A");
    const QJsonArray kind2 = numbered(2, 30, t0, "B");
    KRScanUploadController* screen = open(joined({kind1, kind2}));
    tapTab(screen, 1);
    service->fault(3057, "hold", {{"count", 1}});
    upload(screen, false);
    ASSERT_TRUE(krtest::waitUntil([&] { return uploadsReceived().size() == 1; }));
    tapTab(screen, 0);
    // Counted after the change of tab, so that only the tap on the submit button could raise it.
    const qint64 sent = requestsSent();
    tapOn(screen->btnSubmit());  // no touches while the batch is out
    EXPECT_EQ(requestsSent(), sent);
    // Sent through an interface of its own, as the screen's button takes no touches now. It must
    // not count as an upload, which the size check below confirms.
    KRInterface other(&recorder);
    other.interfaceWithType(0x62, {{"page", 1}, {"type", 2}});
    ASSERT_TRUE(krtest::waitUntil([&] { return !screen->isUploading(); }));
    settle();
    EXPECT_EQ(uploadsReceived().size(), 1);
    EXPECT_EQ(shownRows(screen), numbersOf(kind1));
    // The batch's tab is not the selected one, so its list is read by index; shownRows would give
    // the first tab.
    EXPECT_EQ(numbersOf(screen->arrayScan().at(1)), numbersOf(without(kind2, firstOf(kind2, 20))));
    EXPECT_EQ(KRGlobalVariables::localScanNumberList(),
              joined({kind1, without(kind2, firstOf(kind2, 20))}));
}

// Back while a batch is out: the answer that comes after still takes the batch out of the
// file, so the next visit does not offer those records for a second upload.
TEST_F(ScanUploadTest, ABatchAnsweredAfterBackLeavesTheFile) {
    const QJsonArray kind1 = numbered(1, 25, t0, "A");
    KRScanUploadController* screen = open(kind1);
    service->fault(3057, "wait", {{"count", 1}});
    upload(screen, false);
    ASSERT_TRUE(krtest::waitUntil([&] { return uploadsReceived().size() == 1; }));
    tapBackOnBar();
    EXPECT_EQ(releaseAwaited(), 1);
    // The answer has to be worked through before the file is read, or the check below would still
    // see all 25 records.
    ASSERT_TRUE(replyHandled(3057));
    settle();
    EXPECT_EQ(KRGlobalVariables::localScanNumberList(), without(kind1, firstOf(kind1, 20)));
    // What the answer shows was the screen's, and the screen has gone.
    EXPECT_TRUE(hudTexts().isEmpty());

    screen = qobject_cast<KRScanUploadController*>(tapEntry(7));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownRows(screen), numbersOf(without(kind1, firstOf(kind1, 20))));
}

// "立即上传", back, and the screen opened again while the batch is out: it lists only what the
// batch does not hold, and follows the answer: sent, the batch is gone for good; refused, it
// is listed again. What the second visit uploads never holds the batch.
TEST_F(ScanUploadTest, RecordsOutWithAnUploadAreNotOfferedOnTheNextVisit) {
    const QJsonArray kind1 = numbered(1, 25, t0, "A");
    const QJsonArray rest = without(kind1, firstOf(kind1, 20));
    struct Case {
        const char* name;
        bool refused;
        QJsonArray after;  // listed, and in the file, once the answer is in
    };
    const Case cases[] = {
        {"sent", false, rest},
        {"refused", true, kind1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from the root, because open goes through the hub again. The service's
        // list of uploads is not cleared between passes, hence the count taken as a baseline.
        stack->popToRootViewController(false);
        settle();
        const qsizetype uploads = uploadsReceived().size();
        KRScanUploadController* screen = open(kind1);
        QJsonObject held{{"count", 1}};
        if (c.refused) {
            held["body"] = QJsonObject{{"code", 202}, {"msg", "扫描数据有误"}};
        }
        service->fault(3057, "wait", held);
        upload(screen, false);
        ASSERT_TRUE(krtest::waitUntil([&] { return uploadsReceived().size() == uploads + 1; }));
        tapBackOnBar();

        screen = qobject_cast<KRScanUploadController*>(tapEntry(7));
        ASSERT_NE(screen, nullptr);
        // The answer is still kept back here: of 25 records the 20 in the batch are left out and
        // five are listed.
        EXPECT_EQ(shownRows(screen), numbersOf(rest));
        EXPECT_EQ(releaseAwaited(), 1);
        // Replies are numbered across both passes. The first pass makes two uploads, so in the
        // second one the awaited reply is the third.
        ASSERT_TRUE(replyHandled(3057, int(uploads) + 1));
        settle();
        // The screen opened on the second visit is the one that changes, without being opened
        // again: five rows stay after a success, and all 25 are back after a refusal.
        EXPECT_EQ(shownRows(screen), numbersOf(c.after));
        EXPECT_EQ(KRGlobalVariables::localScanNumberList(), c.after);

        upload(screen);
        // After a success only five records are left and all go out; after a refusal the first 20
        // of 25 go out again.
        EXPECT_EQ(uploadsReceived().last(),
                  texts(firstOf(c.after, std::min(20, int(c.after.size())))));
        settle(1500);
    }
}

TEST_F(ScanUploadTest, ASwipedRecordLeavesTheFileAtOnce) {
    const QJsonArray kind4 = numbered(4, 2, t0, "D");
    KRScanUploadController* screen = open(kind4);
    tapTab(screen, 3);
    swipeDelete(screen, 0);
    EXPECT_EQ(shownRows(screen), QStringList({"D2"}));
    EXPECT_EQ(KRGlobalVariables::localScanNumberList(), QJsonArray({kind4.at(1)}));
    swipeDelete(screen, 0);
    EXPECT_TRUE(shownRows(screen).isEmpty());
    EXPECT_TRUE(emptyPageShown(screen));
    // The dot goes out with the last row of its tab, while the title of the tab stays as it was.
    EXPECT_FALSE(dots(screen).at(3));
    EXPECT_EQ(screen->buttons().at(3)->title(), "派件");

    // Opened again, the screen reads the file anew: nothing comes back.
    tapBackOnBar();
    screen = qobject_cast<KRScanUploadController*>(tapEntry(7));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->arrayScan().at(3).isEmpty());
}

TEST_F(ScanUploadTest, ASwipedEntryThatIsNoRecordLeavesTheFileToo) {
    // Entries without a kind are listed under 派件, after the record of that kind.
    const QJsonObject kept = scanRecord(4, "D1", t0);
    const struct {
        const char* name;
        QJsonValue entry;
    } cases[] = {
        {"text", "SD2026030100101"},
        {"number", 42},
        {"list", QJsonArray{"SD2026030100101"}},
        {"empty record", QJsonObject()},
    };
    // Opened once for all cases: each pass ends with Back, which returns to the hub, and the next
    // pass taps the entry from there.
    openHub();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(KRGlobalVariables::setLocalScanNumberList({kept, c.entry}));
        auto* screen = qobject_cast<KRScanUploadController*>(tapEntry(7));
        ASSERT_NE(screen, nullptr);
        tapTab(screen, 3);
        // The odd entry has to be listed, as row 1 under the valid record, or the swipe below
        // would have nothing to delete.
        ASSERT_EQ(screen->arrayScan().at(3).size(), 2);
        swipeDelete(screen, 1);
        EXPECT_TRUE(hudTexts().isEmpty());
        EXPECT_EQ(screen->arrayScan().at(3), QJsonArray({kept}));
        EXPECT_EQ(KRGlobalVariables::localScanNumberList(), QJsonArray({kept}));
        tapBackOnBar();
        settle(1500);  // any message has gone
    }
}

TEST_F(ScanUploadTest, AnEmptyFileSendsAnEmptyBatchAndChangesNothing) {
    KRScanUploadController* screen = open({});
    EXPECT_EQ(dots(screen), QList<bool>(6, false));
    EXPECT_TRUE(emptyPageShown(screen));
    upload(screen);
    // One batch with nothing in it, which differs from no batch at all: the tap still sends a
    // request.
    EXPECT_EQ(uploadsReceived(), QList<QJsonArray>({QJsonArray()}));
    EXPECT_EQ(hudTexts(), QStringList({"上传成功！"}));
    EXPECT_TRUE(KRGlobalVariables::localScanNumberList().isEmpty());
}

TEST_F(ScanUploadTest, AFailedRewriteIsShownAndTheTabShowsTheFile) {
    const QJsonArray kind1 = numbered(1, 3, t0, "A");
    KRScanUploadController* screen = open(kind1);
    {
        // Writes fail as long as this object lives. The upload waits for its answer inside the
        // block, so the rewrite that follows a successful answer falls within it.
        files::InterruptWritesScope fullDisk;
        upload(screen);
    }
    EXPECT_EQ(hudTexts(), QStringList({"上传成功！", "本地记录写入失败，请勿重复上传"}));
    // The service accepted the batch but the file still holds all three records, and the tab lists
    // what the file holds.
    EXPECT_EQ(shownRows(screen), numbersOf(kind1));
    EXPECT_EQ(KRGlobalVariables::localScanNumberList(), kind1);
    // Lets both messages go, since the check after the swipe expects exactly one.
    settle(1500);

    // A swipe that cannot rewrite the file brings the row back.
    const qreal rowY = 64 + 40 + 33;
    krtest::drag(window.get(), QPointF(300, rowY), QPointF(120, rowY));
    settle(300);
    {
        // The steps of swipeDelete are written out here so that writes fail only around the tap
        // that deletes; the row is already open by then.
        files::InterruptWritesScope fullDisk;
        krtest::tap(window.get(), QPointF(375 - 40, rowY));
        settle(300);
    }
    EXPECT_EQ(hudTexts(), QStringList({"本地记录写入失败，已按文件重新显示"}));
    EXPECT_EQ(shownRows(screen), numbersOf(kind1));
}

TEST_F(ScanUploadTest, AnUploadErrorChangesNothing) {
    const QJsonArray kind6 = numbered(6, 2, t0, "F");
    KRScanUploadController* screen = open(kind6);
    tapTab(screen, 5);
    // The refusal carries an empty message, so the screen shows its general text. Both records
    // stay in the tab and in the file, ready for another try.
    service->fault(3057, "body", {{"count", 1}, {"body", QJsonObject{{"code", 202}, {"msg", ""}}}});
    upload(screen);
    EXPECT_EQ(hudTexts(), QStringList({"数据异常"}));
    EXPECT_EQ(shownRows(screen), numbersOf(kind6));
    EXPECT_TRUE(dots(screen).at(5));
    EXPECT_EQ(KRGlobalVariables::localScanNumberList(), kind6);
}

}  // namespace uploadtest

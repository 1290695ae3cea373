/*
 * Checks what a scanner screen takes into its number list, and what becomes of that list when
 * numbers are deleted, handed on or left behind. Numbers come in as drawn frames shown to the
 * camera or as typed text, and land in an array the tests read directly, beside what the table and
 * buttons show. 完成 shares that array with the result list through KRGlobalVariables, so some tests
 * follow one array from screen to screen. Time is the fixture's manual clock: slides, fades and
 * timers move when a test settles or advances it, so the order of tap, settle and check matters.
 */
#include "ScanDriver.h"

#include "Base/Views/KRAlertView.h"
#include "Base/Views/KRTextAlertView.h"
#include "Parcel/Scanning/KRScanCameraController.h"
#include "Parcel/Scanning/KRScanCameraPipeline.h"
#include "Parcel/Scanning/KRScanController.h"
#include "Parcel/Scanning/KRScanNumberViewCell.h"
#include "Parcel/Scanning/KRScanResultCell.h"
#include "Parcel/Scanning/KRScanResultListController.h"
#include "Store/KRGlobalVariables.h"

#include "Base/BaseNavController.h"
#include "Camera/CaptureSession.h"
#include "Camera/Device.h"
#include "Camera/PreviewLayer.h"
#include "CodeFrames.h"
#include "QtPrinters.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Animator.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QPointer>

namespace scannertest {

using cam::CodeKind;
using krtest::scan::numbersOf;
using krtest::scan::scanRecord;

// The batch scanner driven through the hub, the camera and the manual entry.
class ScannerTest : public krtest::scan::ScanFlowTest {
protected:
    QStringList numbers(KRScanCameraController* scanner) {
        return numbersOf(*scanner->arrayNumber());
    }
    // A pipeline without a session counts as not running, so this can be asked before a session
    // exists.
    bool sessionRunning(KRScanCameraController* scanner) {
        return scanner->pipeline()->session() && scanner->pipeline()->session()->isRunning();
    }
    // Settles after the tap, so the table has finished changing on return and the next call's row
    // counts from the shortened list. A test that needs the slide still under way has to tap the
    // button itself.
    void tapDelete(KRScanCameraController* scanner, int row) {
        auto* cell = qobject_cast<KRScanNumberViewCell*>(
            scanner->numberTableView()->cellForRowAtIndexPath({0, row}));
        // A fatal failure here returns from this helper alone; the calling test runs on and fails
        // at its own checks.
        ASSERT_NE(cell, nullptr) << row;
        tapOn(cell->deleteButton());
        settle();
    }
};

// All the frames go to one scanner, so the list builds up from case to case. A refused frame has
// to leave both the list and the sound count exactly as the case before left them.
TEST_F(ScannerTest, ReadsEachBarcodeKindInTheFrameAndNothingElse) {
    openHub();
    KRScanCameraController* scanner = openScanner(1);  // 发件扫描
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(scanner->titleLabel()->text(), "发件扫描");
    // Taken before the first frame, because the first record is compared whole at the end, with
    // this time in it. A step that lets time pass does not belong between here and that frame.
    const qint64 now = clock.clock().nowMs();
    struct Case {
        const char* name;
        QImage frame;
        QString added;  // empty: nothing added
    };
    // A code 128 would be taken inside the frame, so this look changes nothing but the place: the
    // refusal then comes from where the code lies, not from its kind.
    krtest::CodeFrameLook below;
    below.centre = krtest::CodeFrameLook::kBelowScanFrame;
    const Case cases[] = {
        {"code 128", code(CodeKind::Code128, "7310012345678"), "7310012345678"},
        {"EAN-8", code(CodeKind::EAN8, "96385074"), "96385074"},
        {"UPC-E", code(CodeKind::UPCE, "01234565"), "01234565"},
        {"code 39", code(CodeKind::Code39, "123456789"), "123456789"},
        {"PDF417", code(CodeKind::PDF417, "880012345678"), "880012345678"},
        {"Aztec", code(CodeKind::Aztec, "661234567890"), "661234567890"},
        {"code 93", code(CodeKind::Code93, "5550001234"), "5550001234"},
        {"EAN-13", code(CodeKind::EAN13, "6901234567892"), "6901234567892"},
        // The check character F of 12345 is no part of the number.
        {"code 39 with its check", code(CodeKind::Code39Mod43, "12345F"), "12345"},
        {"a QR code", code(CodeKind::QR, "987654321"), ""},
        {"a code under the frame", krtest::codeFrame(CodeKind::Code128, "1122334455", below), ""},
        {"interleaved 2 of 5", krtest::interleavedTwoOfFiveFrame("12345678"), ""},
        {"nothing", krtest::emptyFrame(), ""},
    };
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.frame.isNull());
        // True means that a running scanner read the frame. Without this check, a refused kind
        // would pass just as well with a camera that had stopped.
        ASSERT_TRUE(show(scanner, c.frame));
        if (!c.added.isEmpty()) {
            expected << c.added;
        }
        EXPECT_EQ(numbers(scanner), expected);
        // One sound for each number added: after the nine accepted cases both counts are nine, and
        // the four refused ones stay silent.
        EXPECT_EQ(scanSounds(), expected.size());
    }
    // The hub's buttons count from 0 and the kinds from 1, so openScanner(1) gives records of kind
    // 2. Whole objects are compared, so a field too many fails as well as a wrong one.
    EXPECT_EQ(scanner->arrayNumber()->at(0).toObject(), scanRecord(2, "7310012345678", now));
    EXPECT_EQ(scanner->numberTableView()->numberOfRowsInSection(0), expected.size());
    EXPECT_FALSE(scanner->numberTableView()->hidden());
    EXPECT_FALSE(scanner->btnFinish()->hidden());
}

// Covers both orders of a duplicate: 6901234567892 is read and then typed, 5550001234 is typed and
// then read. Each ends up in the list once, in the order of its first arrival.
TEST_F(ScannerTest, ANumberIsTakenOnceWhetherHeldInViewOrTyped) {
    openHub();
    KRScanCameraController* scanner = openScanner(0);
    const QImage held = code(CodeKind::EAN13, "6901234567892");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(show(scanner, held));
    }
    EXPECT_EQ(numbers(scanner), QStringList({"6901234567892"}));
    EXPECT_EQ(scanSounds(), 1);

    typeNumber(scanner, "6901234567892");  // already there: silently ignored
    typeNumber(scanner, "");               // nothing typed: nothing at all
    typeNumber(scanner, "5550001234");
    ASSERT_TRUE(show(scanner, code(CodeKind::Code93, "5550001234")));
    EXPECT_EQ(numbers(scanner), QStringList({"6901234567892", "5550001234"}));
    // One more sound than before the typing: 5550001234 typed and then shown makes one sound
    // between the two, and the ignored entries make none.
    EXPECT_EQ(scanSounds(), 2);
    EXPECT_TRUE(hudTexts().isEmpty());
    EXPECT_EQ(shownAlert(), nullptr);
    // The camera runs on while the courier types.
    EXPECT_TRUE(sessionRunning(scanner));
}

// A refused code takes the scanner through a full round: alert up, session stopped and preview off
// the screen, then all of it back on the alert's button. Two rounds on one scanner show that the
// restart leaves it able to stop again.
TEST_F(ScannerTest, LettersStopTheCameraUntilTheCourierConfirms) {
    openHub();
    KRScanCameraController* scanner = openScanner(0);
    // The second text has digits and a blank but no letter, so it is refused for not being digits
    // throughout, although the alert is the same.
    for (const QString& refused : {QStringLiteral("SF1234"), QStringLiteral("12 34")}) {
        SCOPED_TRACE(refused.toStdString());
        const int soundsBefore = scanSounds();
        ASSERT_TRUE(show(scanner, code(CodeKind::Code128, refused)));
        ui::AlertView* alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "添加失败");
        EXPECT_EQ(alert->message(), "快递单只能是数字");
        // The sound tells that a code was read, not that it was accepted: a refused one is heard
        // too.
        EXPECT_EQ(scanSounds(), soundsBefore + 1);
        EXPECT_FALSE(sessionRunning(scanner));
        EXPECT_EQ(scanner->pipeline()->preview()->superview(), nullptr);
        // This number would be accepted by a running camera. The list is still empty after the
        // restart below, so a frame shown during the alert is not kept for later.
        EXPECT_FALSE(show(scanner, code(CodeKind::EAN8, "96385074")));  // nobody looking
        tapAlertButton(alert, 0);
        EXPECT_TRUE(sessionRunning(scanner));
        EXPECT_EQ(scanner->pipeline()->preview()->superview(), scanner->view());
        EXPECT_TRUE(numbers(scanner).isEmpty());
    }
    ASSERT_TRUE(show(scanner, code(CodeKind::EAN8, "96385074")));
    EXPECT_EQ(numbers(scanner), QStringList({"96385074"}));
    // The manual entry is on the number pad, which has no blank: a typed number is digits.
    typeNumber(scanner, "12 34");
    EXPECT_EQ(numbers(scanner), QStringList({"96385074", "1234"}));
    EXPECT_EQ(shownAlert(), nullptr);
}

// The title is set before the push, and the kind is then looked up in the records. A title that
// names no kind, here the empty one, gives 0.
TEST_F(ScannerTest, KindComesFromTheTitle) {
    const struct {
        QString title;
        int type;
    } cases[] = {{"收件扫描", 1}, {"问题件", 5}, {"签收扫描", 6}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        auto* scanner = new KRScanCameraController;
        scanner->setView_title(c.title);
        stack->pushViewController(scanner, true);
        settle();
        // The kind is checked through a record, so a number has to be entered first.
        typeNumber(scanner, "1001");
        ASSERT_EQ(scanner->arrayNumber()->size(), 1);
        EXPECT_EQ(scanner->arrayNumber()->at(0).toObject().value("type").toInt(), c.type);
        // Back to the root without a slide, so the next case pushes its scanner on the same stack
        // as this one did.
        stack->popToRootViewController(false);
        settle();
    }
    // 问题件 on the hub opens the scanner of kind 5.
    openHub();
    KRScanCameraController* problems = openScanner(4);
    EXPECT_EQ(problems->view_title(), "问题件");
    typeNumber(problems, "2002");
    EXPECT_EQ(problems->arrayNumber()->at(0).toObject().value("type").toInt(), 5);
}

// Rows move up after a deletion, so a button must delete the row it stands in now, not the one it
// was made for.
TEST_F(ScannerTest, DeletesTheRowsWhoseButtonsWereTapped) {
    openHub();
    KRScanCameraController* scanner = openScanner(0);
    for (const char* number : {"111", "222", "333"}) {
        typeNumber(scanner, number);
    }
    tapDelete(scanner, 0);
    EXPECT_EQ(numbers(scanner), QStringList({"222", "333"}));
    // With 111 gone, row 1 is 333, which was row 2 when it was typed. A button that kept its old
    // index would remove the wrong number or none.
    tapDelete(scanner, 1);
    EXPECT_EQ(numbers(scanner), QStringList({"222"}));
    EXPECT_FALSE(scanner->numberTableView()->hidden());
    EXPECT_FALSE(scanner->btnFinish()->hidden());

    tapDelete(scanner, 0);
    EXPECT_TRUE(numbers(scanner).isEmpty());
    EXPECT_TRUE(scanner->numberTableView()->hidden());
    EXPECT_TRUE(scanner->btnFinish()->hidden());
    EXPECT_FALSE(scanner->isSelected());
    // 手动输入 alone, in the middle of the bar.
    EXPECT_EQ(scanner->btnEditing()->frame().center().x(),
              scanner->viewBottom()->bounds().center().x());
}

// The last number deleted, 完成 slides out; the screen may go (an unanimated return to the
// root) before it has, and the end of the slide then finds nothing of it to touch.
TEST_F(ScannerTest, AScreenReleasedWhileTheFinishButtonSlidesOutIsLeftAlone) {
    openHub();
    // A guarded pointer, which turns null when the screen is deleted; a plain one would be left
    // dangling and could not be checked.
    QPointer<KRScanCameraController> scanner = openScanner(0);
    typeNumber(scanner, "111");
    settle();
    auto* cell = qobject_cast<KRScanNumberViewCell*>(
        scanner->numberTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    // Tapped directly and not through tapDelete, whose settling would let the slide finish before
    // the screen is released.
    tapOn(cell->deleteButton());
    ASSERT_FALSE(scanner->isSelected());
    // Makes sure the case is really met: with no animation running, the rest would pass without
    // testing anything.
    ASSERT_GT(ui::Animator::runningCount(), 0) << "完成 is sliding out";
    stack->popToRootViewController(false);
    // The popped screen is deleted later, not within the pop, so the pending deletes are run here
    // while the slide is still unfinished.
    krtest::flushDeletes();
    ASSERT_TRUE(scanner.isNull());
    // Lets the slide's remaining time pass with its screen already gone; its end must neither
    // touch that screen nor leave an animation counted as running.
    settle();
    EXPECT_EQ(ui::Animator::runningCount(), 0);
    EXPECT_EQ(stackDepth(), 1);
}

// Three ways back in turn: an empty scanner leaves at once, a refused question keeps number and
// camera, and a confirmed one leaves and drops the shared list.
TEST_F(ScannerTest, BackAsksOnlyWhenNumbersWouldBeLost) {
    openHub();
    KRScanCameraController* scanner = openScanner(0);
    tapOn(scanner->btnBack());
    settle();
    EXPECT_EQ(shownConfirm(), nullptr);
    ASSERT_TRUE(qobject_cast<KRScanController*>(top()));

    scanner = openScanner(0);
    typeNumber(scanner, "111");
    tapOn(scanner->btnBack());
    settle();
    KRAlertView* confirm = shownConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->isTitle(), "提示：返回后数据将不再保存，是否继续操作！");
    tapOn(confirm->btnBack());  // 取   消
    settle();
    EXPECT_EQ(top(), scanner);
    EXPECT_EQ(numbers(scanner), QStringList({"111"}));
    EXPECT_TRUE(sessionRunning(scanner));

    // Numbers handed to the result list and come back with: the shared list holds them.
    tapOn(scanner->btnFinish());
    settle();
    tapBackOnBar();
    ASSERT_EQ(top(), scanner);
    // Coming back from the result list does not clear the shared list, so it is still there for
    // the confirmed exit below to drop.
    ASSERT_TRUE(KRGlobalVariables::sharedInstance().arrayScanNumber);
    tapOn(scanner->btnBack());
    settle();
    tapOn(shownConfirm()->btnNext());  // 确   定
    settle();
    EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
    // The pointer itself is null, not just the array empty, so a scanner opened next finds no
    // earlier scan to take up.
    EXPECT_FALSE(KRGlobalVariables::sharedInstance().arrayScanNumber);
}

// The edge swipe asks nothing: it takes the scanner away only when it lists no number, as back
// would without asking, and leaves the shared list as it was. While numbers are listed (handed
// on with 完成 and come back with) it does not begin, and the scanner stays as it was.
TEST_F(ScannerTest, BackSwipeLeavesOnlyAnEmptyScannerAndKeepsTheSharedList) {
    openHub();
    KRScanCameraController* scanner = openScanner(0);
    typeNumber(scanner, "111");
    tapOn(scanner->btnFinish());
    settle();
    tapBackOnBar();
    // Holds its own reference, so the checks below can tell the same array from an equal copy and
    // can still look into it after the scanner has gone.
    const std::shared_ptr<QJsonArray> shared = KRGlobalVariables::sharedInstance().arrayScanNumber;
    ASSERT_TRUE(shared);
    // Ten moves 40 ms apart, from 4 points inside the left edge nearly across the screen: far
    // enough to go back if the swipe were allowed to begin.
    krtest::drag(window.get(), QPointF(4, 400), QPointF(300, 400), 10, 40);
    settle();
    ASSERT_EQ(top(), scanner);
    EXPECT_EQ(shownConfirm(), nullptr);
    EXPECT_EQ(numbers(scanner), QStringList({"111"}));
    EXPECT_TRUE(sessionRunning(scanner));
    EXPECT_EQ(KRGlobalVariables::sharedInstance().arrayScanNumber, shared);

    // Empties the array in place, and the shared pointer goes on naming it. The same drag as above
    // now takes the scanner away, so the number was what held it.
    tapDelete(scanner, 0);
    krtest::drag(window.get(), QPointF(4, 400), QPointF(300, 400), 10, 40);
    settle();
    EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
    EXPECT_EQ(shownConfirm(), nullptr);
    EXPECT_EQ(KRGlobalVariables::sharedInstance().arrayScanNumber, shared);
    EXPECT_TRUE(shared->isEmpty());
}

TEST_F(ScannerTest, ResultListChangesShowOnReturn) {
    openHub();
    KRScanCameraController* scanner = openScanner(2);
    for (const char* number : {"111", "222", "333"}) {
        typeNumber(scanner, number);
    }
    tapOn(scanner->btnFinish());
    settle();
    auto* list = qobject_cast<KRScanResultListController*>(top());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->view_title(), "到件扫描");
    // Pointers are compared: scanner and result list work on one array, not on two equal ones.
    EXPECT_EQ(KRGlobalVariables::sharedInstance().arrayScanNumber, scanner->arrayNumber());
    // Captures the variable list by reference, so once it is set to the second result list further
    // down, the same helper deletes there.
    auto deleteRow = [&](int row) {
        auto* cell = qobject_cast<KRScanResultCell*>(
            list->numberTableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        tapOn(cell->btnDelete());
        settle();
    };
    deleteRow(1);
    tapBackOnBar();
    EXPECT_EQ(numbers(scanner), QStringList({"111", "333"}));
    EXPECT_FALSE(scanner->btnFinish()->hidden());

    tapOn(scanner->btnFinish());
    settle();
    // 完成 has been tapped again, so the list on top is looked up anew instead of relying on the
    // pointer from the first visit.
    list = qobject_cast<KRScanResultListController*>(top());
    // Row 0 twice: after 111 is deleted, 333 has moved up into its place.
    deleteRow(0);
    deleteRow(0);
    tapBackOnBar();
    EXPECT_TRUE(numbers(scanner).isEmpty());
    EXPECT_TRUE(scanner->numberTableView()->hidden());
    EXPECT_TRUE(scanner->btnFinish()->hidden());
}

TEST_F(ScannerTest, WithoutACameraTheAlertShowsAndTypingWorks) {
    for (const auto& c :
         {std::pair{cam::Device::Access::Absent, "没有摄像头-找不到可用的相机"},
          std::pair{cam::Device::Access::Refused, "没有摄像头-没有使用相机的权限"}}) {
        // Set before the scanner opens, because the missing camera is reported as the screen comes
        // up, with a message that depends on this value.
        cam::Device::defaultDevice()->setAccess(c.first);
        openHub();
        KRScanCameraController* scanner = openScanner(0);
        ui::AlertView* alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), c.second);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
        tapAlertButton(alert, 0);
        EXPECT_FALSE(scanner->pipeline()->hasCamera());
        EXPECT_EQ(scanner->pipeline()->preview(), nullptr);
        typeNumber(scanner, "1001");
        EXPECT_EQ(numbers(scanner), QStringList({"1001"}));
        EXPECT_FALSE(scanner->btnFinish()->hidden());
        // Leaves the scanner so that the second kind of refusal starts again from the root and
        // opens a hub and scanner of its own.
        stack->popToRootViewController(false);
        settle();
    }
}

TEST_F(ScannerTest, ScanLineBlinksWhileShownAndItsStartDiesWithTheScreen) {
    openHub();
    KRScanCameraController* scanner = openScanner(0);
    // One full interval after opening, the timer has had time to start and to begin a fade.
    settle(KRScanCameraController::kLineIntervalMs);
    EXPECT_TRUE(scanner->pipeline()->lineTimerRunning());
    settle(1000);  // a second into the fade
    EXPECT_LT(scanner->pipeline()->line()->alpha(), 1);

    // Left within a quarter second of appearing: the line never starts.
    auto* quick = new KRScanCameraController;
    // Pushed without a slide, so no time passes on the clock before the 100 ms counted below.
    stack->pushViewController(quick, false);
    QPointer<KRScanCameraController> watched(quick);
    clock.clock().advance(100);
    stack->popViewController(false);
    // Together with the 100 ms before the pop this goes past the moment the line would have
    // started, so a start still pending would show now.
    clock.clock().advance(KRScanCameraPipeline::kLineStartDelayMs);
    // Popped but not yet deleted, since the pending deletes have not run. That leaves the timer
    // open to inspection before the screen goes.
    ASSERT_TRUE(watched);
    EXPECT_FALSE(watched->pipeline()->lineTimerRunning());
    krtest::flushDeletes();
    EXPECT_FALSE(watched);
    // Five more seconds with the screen deleted: a timer left behind would fire here, on an object
    // that no longer exists.
    clock.clock().advance(5000);
}

}  // namespace scannertest

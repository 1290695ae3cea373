#include "ScanDriver.h"

#include "../../Contact/Texts/TextsDriver.h"

#include "Base/BaseViewController.h"
#include "Base/Views/KRTextAlertView.h"
#include "Parcel/Scanning/KRBackgroundRectangleView.h"
#include "Parcel/Scanning/KRNumScanController.h"
#include "Parcel/Scanning/KRQueryScanController.h"
#include "Parcel/Scanning/KRScanCameraPipeline.h"

#include "Base/BaseNavController.h"
#include "Camera/CaptureSession.h"
#include "CodeFrames.h"
#include "Fonts/Fonts.h"
#include "QtPrinters.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Snapshot.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QPointer>
#include <cmath>
#include <functional>

namespace singlescannertest {

using cam::CodeKind;

// A screen that opens a single-code scanner and hears what it hands over, as the pick-up
// confirmation and the company form do.
class Opener : public BaseViewController,
               public KRQueryScanDelegate,
               public KRNumScanControllerDelegate {
public:
    QStringList heard;
    void scanViewWithMachineReadableCodeObject(const QString& text) override { heard << text; }
    void numScanController(KRNumScanController*, const QString& result) override {
        heard << result;
    }
};

class SingleScannerTest : public krtest::scan::ScanFlowTest {
protected:
    void SetUp() override {
        ScanFlowTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        opener = new Opener;
        stack->pushViewController(opener, false);
        settle();
    }
    KRQueryScanController* openQuery() {
        auto* scanner = new KRQueryScanController(opener);
        stack->pushViewController(scanner, true);
        settle();
        return scanner;
    }
    KRNumScanController* openNum() {
        auto* scanner = new KRNumScanController;
        scanner->setDelegate(opener);
        stack->pushViewController(scanner, true);
        settle();
        return scanner;
    }
    // A finger from the left edge moves to letGoAt (the width is 375) over holdMs of the
    // clock and lets go; whileHeld runs every 192 ms of it. True when the stack slid under the
    // finger: a swipe that never began leaves a row nothing to check.
    bool swipeFromEdge(int holdMs, qreal letGoAt, const std::function<void()>& whileHeld = {}) {
        int step = 0;
        bool slid = false;
        krtest::drag(window.get(), QPointF(4, 400), QPointF(letGoAt, 400), holdMs / 16, 16, [&] {
            slid = slid || stack->isTransitioning();
            if (whileHeld && ++step % 12 == 0) {
                whileHeld();
            }
        });
        settle(800);
        return slid;
    }
    void typeAndConfirm(KRQueryScanController* scanner, const QString& text, bool confirm) {
        tapOn(scanner->btnEditing());
        settle();
        krtest::texts::typeKeys(text);
        tapOn(confirm ? scanner->textAlertView()->btnNext() : scanner->textAlertView()->btnBack());
        settle();
    }

    QPointer<Opener> opener;
};

TEST_F(SingleScannerTest, EachScannerHandsOverTheFirstCodeOfItsKindsAndCloses) {
    struct Case {
        const char* name;
        bool numberScanner;
        CodeKind kind;
        QString text;
        bool handed;
    } const cases[] = {
        {"query: a waybill barcode", false, CodeKind::Code128, "7310012345678", true},
        {"query: letters go as read", false, CodeKind::Code128, "SF1234", true},
        {"query: no QR codes", false, CodeKind::QR, "https://t.example/x", false},
        {"number: a QR code", true, CodeKind::QR, "https://t.example/x", true},
        {"number: a barcode too", true, CodeKind::EAN13, "6901234567892", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opener->heard.clear();
        ui::ViewController* scanner =
            c.numberScanner ? static_cast<ui::ViewController*>(openNum()) : openQuery();
        const int soundsBefore = scanSounds();
        ASSERT_TRUE(showTo(scanner, code(c.kind, c.text)));
        settle();
        EXPECT_EQ(opener->heard, c.handed ? QStringList{c.text} : QStringList{});
        EXPECT_EQ(scanSounds(), soundsBefore + (c.handed ? 1 : 0));
        EXPECT_EQ(top(), c.handed ? static_cast<ui::ViewController*>(opener.data()) : scanner);
        if (!c.handed) {
            stack->popViewController(false);
            settle();
        }
    }
}

TEST_F(SingleScannerTest, TwoQueuedCodesHandOverOnceAndPopOnlyTheScanner) {
    for (bool numberScanner : {false, true}) {
        SCOPED_TRACE(numberScanner);
        opener->heard.clear();
        ui::ViewController* scanner =
            numberScanner ? static_cast<ui::ViewController*>(openNum()) : openQuery();
        auto* camera = dynamic_cast<cam::MetadataOutputObjectsDelegate*>(scanner);
        ASSERT_NE(camera, nullptr);
        // Both were on the main queue before the first stopped the camera.
        camera->captureOutputDidOutputMetadataObjects(nullptr, {{CodeKind::EAN8, "96385074"}});
        camera->captureOutputDidOutputMetadataObjects(nullptr, {{CodeKind::EAN8, "11112222"}});
        settle();
        EXPECT_EQ(opener->heard, QStringList({"96385074"}));
        EXPECT_EQ(top(), opener.data());
        EXPECT_EQ(stackDepth(), 2);
    }
}

TEST_F(SingleScannerTest, ManualEntryHandsOverWhatWasTyped) {
    KRQueryScanController* scanner = openQuery();
    typeAndConfirm(scanner, "123", false);
    EXPECT_EQ(top(), scanner);
    EXPECT_TRUE(opener->heard.isEmpty());
    EXPECT_TRUE(scanner->pipeline()->session()->isRunning());

    typeAndConfirm(scanner, "", true);  // the text kept from before goes as it is
    EXPECT_EQ(opener->heard, QStringList({"123"}));
    EXPECT_EQ(top(), opener.data());

    opener->heard.clear();
    scanner = openQuery();
    typeAndConfirm(scanner, "", true);
    EXPECT_EQ(opener->heard, QStringList({""}));
    EXPECT_EQ(top(), opener.data());
}

// The camera reads a label while the courier types a number by hand: the scanner hands over
// once, what was typed, and its manual entry goes with it.
TEST_F(SingleScannerTest, ACodeReadWhileANumberIsTypedHandsOverOnlyTheTypedNumber) {
    KRQueryScanController* scanner = openQuery();
    tapOn(scanner->btnEditing());
    settle();
    QPointer<KRTextAlertView> entry = scanner->textAlertView();
    krtest::texts::typeKeys("1234567890");
    ASSERT_TRUE(showTo(scanner, code(CodeKind::Code128, "7310012345678")));
    settle();
    EXPECT_TRUE(opener->heard.isEmpty()) << "the read code went past the typing";
    ASSERT_EQ(top(), scanner);
    ASSERT_TRUE(entry && entry->superview()) << "the manual entry went from under the typing";

    tapOn(entry->btnNext());
    settle();
    EXPECT_EQ(opener->heard, QStringList({"1234567890"}));
    EXPECT_EQ(top(), opener.data());
    krtest::flushDeletes();
    EXPECT_FALSE(entry) << "the manual entry outlived its scanner";
    EXPECT_TRUE(window->findChildren<KRTextAlertView*>().isEmpty());
}

// The bottom button stacks the image over its 14-point title, both in the middle of the bar;
// measured in another size than it is drawn in, the title would stand off centre.
TEST_F(SingleScannerTest, ManualEntryButtonStandsItsTitleUnderTheImage) {
    KRQueryScanController* scanner = openQuery();
    ui::Button* button = scanner->btnEditing();
    const qreal w = button->frame().width();
    const QFont font = fonts::systemFont(14);
    EXPECT_EQ(button->titleFont(), font);
    EXPECT_EQ(button->contentHorizontalAlignment(), Qt::AlignLeft);
    EXPECT_EQ(button->contentVerticalAlignment(), Qt::AlignTop);
    EXPECT_EQ(button->imageEdgeInsets(), QMarginsF((w - 36) / 2, 5, 0, 0));
    const qreal titleWidth = std::floor(QFontMetricsF(font).horizontalAdvance("手动输入"));
    EXPECT_EQ(button->titleEdgeInsets(), QMarginsF((w - titleWidth) / 2 - 34, 43, 0, 0));

    // Where the white strokes land: the image in the rows above 43, the title below.
    const QImage shot = ui::Snapshot::render(button);
    struct Band {
        const char* what;
        int top, bottom;
    };
    for (const Band& band : {Band{"image", 5, 40}, Band{"title", 43, shot.height()}}) {
        SCOPED_TRACE(band.what);
        int left = shot.width(), right = -1;
        for (int y = band.top; y < band.bottom; ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (qAlpha(shot.pixel(x, y)) > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_GE(right, 0) << "nothing drawn";
        EXPECT_NEAR((left + right + 1) / 2.0, w / 2, 3);
    }
}

TEST_F(SingleScannerTest, BackClosesWithoutHandingOver) {
    KRQueryScanController* query = openQuery();
    tapOn(query->btnBack());
    settle();
    KRNumScanController* number = openNum();
    tapOn(number->btnBack());
    settle();
    EXPECT_EQ(top(), opener.data());
    EXPECT_TRUE(opener->heard.isEmpty());
}

TEST_F(SingleScannerTest, ADelegateThatHasGoneHearsNothingAndTheScannerStillCloses) {
    auto* absent = new Opener;
    auto* query = new KRQueryScanController(absent);
    auto* number = new KRNumScanController;
    number->setDelegate(absent);
    delete absent;
    for (ui::ViewController* scanner :
         {static_cast<ui::ViewController*>(query), static_cast<ui::ViewController*>(number)}) {
        stack->pushViewController(scanner, true);
        settle();
        ASSERT_TRUE(showTo(scanner, code(CodeKind::EAN8, "96385074")));
        settle();
        EXPECT_EQ(top(), opener.data());
    }
}

// A single-code scanner with another screen over it, as an order's pop-up opens one; the
// courier swipes back from that screen with a label under the camera and lets go. The scanner
// hands the code over, and closes, only once it shows: a swipe given up leaves it, its opener
// and the screen on top as they were.
TEST_F(SingleScannerTest, AScannerUnderASwipeBackHandsOverOnlyOnceItShows) {
    const struct {
        const char* name;
        bool numberScanner;
        bool pastHalfWay;
    } cases[] = {
        {"query scanner, given up", false, false},
        {"query scanner, carried through", false, true},
        {"number scanner, given up", true, false},
        {"number scanner, carried through", true, true},
    };
    const QString label = QStringLiteral("6901234567892");
    const QImage frame = code(CodeKind::EAN13, label);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opener->heard.clear();
        QPointer<ui::ViewController> scanner =
            c.numberScanner ? static_cast<ui::ViewController*>(openNum()) : openQuery();
        auto* cover = new BaseViewController;
        stack->pushViewController(cover, false);
        settle();
        const int soundsBefore = scanSounds();
        int readWhileSliding = 0;
        ASSERT_TRUE(swipeFromEdge(1500, c.pastHalfWay ? 250 : 125, [&] {
            if (scanner && showTo(scanner, frame) && stack->isTransitioning()) {
                ++readWhileSliding;
            }
        })) << "the swipe never began";
        ASSERT_GT(readWhileSliding, 0) << "the scanner read nothing while the swipe was under way";
        if (scanner) {
            // The label still lies there: the scanner in view reads it.
            const bool read = showTo(scanner, frame);
            EXPECT_TRUE(read || !c.pastHalfWay) << "the scanner in view read nothing";
            settle();
        }
        EXPECT_EQ(opener->heard, c.pastHalfWay ? QStringList{label} : QStringList{});
        EXPECT_EQ(scanSounds(), soundsBefore + (c.pastHalfWay ? 1 : 0));
        EXPECT_EQ(top(), c.pastHalfWay ? static_cast<ui::ViewController*>(opener.data()) : cover);
        EXPECT_EQ(stackDepth(), c.pastHalfWay ? 2 : 4);
        stack->popToViewController(opener, false);
        settle();
    }
}

// The number scanner fades its dimming overlay out as it goes, and only then: a swipe back
// given up, or a screen opened over it and closed, leaves the frame lit in the dimmed picture.
TEST_F(SingleScannerTest, TheNumberScannerFadesItsOverlayOnlyAsItGoes) {
    enum class Way { SwipeGivenUp, Covered, Back };
    const struct {
        const char* name;
        Way way;
        bool stays;
    } cases[] = {
        {"swipe held a second and given up", Way::SwipeGivenUp, true},
        {"covered and uncovered", Way::Covered, true},
        {"back", Way::Back, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KRNumScanController* number = openNum();
        QPointer<KRBackgroundRectangleView> overlay = number->viewRectangle();
        switch (c.way) {
            case Way::SwipeGivenUp:
                ASSERT_TRUE(swipeFromEdge(1000, 125)) << "the swipe never began";
                break;
            case Way::Covered:
                stack->pushViewController(new BaseViewController, true);
                settle(800);
                stack->popViewController(true);
                settle(800);
                break;
            case Way::Back:
                tapOn(number->btnBack());
                // Until the slide that takes it off ends.
                krtest::advanceClock(340);
                break;
        }
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->alpha(), c.stays ? 1.0 : 0.0);
        stack->popToViewController(opener, false);
        settle();
    }
}

}  // namespace singlescannertest

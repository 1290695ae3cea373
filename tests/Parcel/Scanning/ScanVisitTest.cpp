#include "AppWalkTest.h"

#include "Base/KRLastingCall.h"
#include "Base/ViewControllerUtils.h"
#include "Parcel/KRScanUpload.h"
#include "Parcel/Scanning/KRScanCameraController.h"

#include "Camera/Device.h"
#include "Camera/MetadataOutput.h"
#include "CodeFrames.h"
#include "Notifications/NotificationCenter.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <optional>

namespace scanvisittest {

// The numbers a batch scanner takes on a visit stay its own whatever comes over the scanner
// meanwhile: another screen pushed over it and gone again, or the outcome of an upload sent
// on an earlier visit. The whole app against devservice, courier 13800000000 whose office lets
// them scan, driven by touches alone; the camera sees nothing but the codes a step shows it.
class ScanVisitTest : public krtest::AppWalkTest {
protected:
    void SetUp() override {
        AppWalkTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // The back camera is there; it shows nothing until a step shows it a code.
        cam::Device::defaultDevice()->setAccess(cam::Device::Access::Present);
        notes::NotificationCenter::defaultCenter().observe(
            KRLastingCall::kAnsweredNotification, &observer_,
            [this](const notes::Notification& note) {
                uploadOutcomes_ += note.object.toString() == KRScanUpload::kKind ? 1 : 0;
            });
        launch();
        passGuide();
        ASSERT_NO_FATAL_FAILURE(
            signIn(QStringLiteral("13800000000"), QStringLiteral("dev-user-key-1001")));
        service->control("POST", "scan", {{"userId", 1001}, {"corh", 1}});
        go(QStringLiteral("派件"), QStringLiteral("巴枪扫描"));
        go(QStringLiteral("巴枪扫描"), QStringLiteral("收件扫描"));
    }
    void TearDown() override {
        // Only so nothing stays kept back: an upload a case stopped short of letting go would
        // be forgotten unanswered by devservice's reset, and waited for in vain.
        service->control("POST", "release");
        AppWalkTest::TearDown();
    }

    void goBack(const QString& picture, const QString& shown) {
        ASSERT_TRUE(walker.tapPicture(picture)) << seen();
        ASSERT_TRUE(walker.waitForText(shown)) << seen();
        walker.settle(800);
    }
    // The scan sounds heard since the test began.
    qsizetype scanSounds() const {
        return soundsPlayed().count(QStringLiteral("qrcode_completed_new.wav"));
    }
    // The service appoints an order, and its pop-up's "查看订单" pushes its detail over the
    // screen the courier is on.
    void openAppointedOrder() {
        ASSERT_EQ(service->pushEvent(
                      {{"event", "appointed"}, {"orderId", "OD20260302103"}, {"otype", 1}}),
                  1);
        ASSERT_TRUE(walker.heard([&] { return walker.shows(QStringLiteral("查看订单")); }))
            << seen();
        walker.settle(1000);
        go(QStringLiteral("查看订单"), QStringLiteral("订单详情"));
    }
    // The numbers among these that the scanner lists.
    QStringList listed(const QStringList& numbers) const {
        QStringList shown;
        for (const QString& number : numbers) {
            if (walker.shows(number)) {
                shown << number;
            }
        }
        return shown;
    }
    // Back on the scanner, and the leave question answered when it is asked: the hub.
    void leaveScanner() {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("query_back"))) << seen();
        walker.settle(600);
        if (!walker.shows(QStringLiteral("数据上传"))) {
            ASSERT_TRUE(walker.answerAlert(QStringLiteral("确   定"))) << seen();
        }
        ASSERT_TRUE(walker.waitForText(QStringLiteral("数据上传"))) << seen();
        walker.settle(800);
    }

    // The stack is still sliding back to the scanner (or the swipe is held).
    static bool sliding() {
        ui::ViewController* top = ViewControllerUtils::currentViewController();
        ui::NavigationController* stack = top ? top->navigationController() : nullptr;
        return stack && stack->isTransitioning();
    }
    // One frame before the camera, as it shows five a second: true once a running scanner has
    // read it, false when no session runs.
    bool showUnderCamera(const QImage& frame) {
        const QList<cam::MetadataOutput*> outputs =
            window()->rootViewController()->findChildren<cam::MetadataOutput*>();
        QList<int> before;
        for (cam::MetadataOutput* output : outputs) {
            before << output->framesRead();
        }
        cam::Device::defaultDevice()->showFrame(frame);
        for (qsizetype i = 0; i < outputs.size(); ++i) {
            if (outputs[i]->isReading()) {
                // Read on its own thread, with the clock held where the finger is.
                return krtest::waitUntil([&] { return outputs[i]->framesRead() > before[i]; });
            }
        }
        return false;
    }

    int uploadOutcomes_ = 0;

private:
    QObject observer_;
};

// An appointed order's "查看订单" pushes its detail over the scanner on its first visit since
// launch, when no scan is shared yet; back on the scanner, both numbers it took are there.
TEST_F(ScanVisitTest, AScreenPushedOverTheScannerLeavesItsNumbers) {
    const QStringList numbers{QStringLiteral("7310012345678"), QStringLiteral("7310012345685")};
    go(QStringLiteral("收件扫描"), QStringLiteral("手动输入"));
    for (const QString& number : numbers) {
        scan(number);
    }
    ASSERT_NO_FATAL_FAILURE(openAppointedOrder());
    EXPECT_TRUE(listed(numbers).isEmpty()) << "the detail covers the scanner: " << seen();
    goBack(QStringLiteral("home_back"), QStringLiteral("手动输入"));
    ASSERT_EQ(listed(numbers), numbers) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("完成"))) << seen();

    // 完成 hands them all to the result list.
    go(QStringLiteral("完成"), QStringLiteral("单号：") + numbers[0]);
    EXPECT_TRUE(walker.shows(QStringLiteral("单号：") + numbers[1])) << seen();
}

// The leave question is the scanner's own: an order's detail pushed over the scanner while it
// is asked takes it off the window, so no "确   定" meant for the scanner closes the detail the
// courier just opened. Back on the scanner, its numbers are all there to be handed on.
TEST_F(ScanVisitTest, TheLeaveQuestionGoesWhenAnOrdersDetailCoversTheScanner) {
    const QString number = QStringLiteral("7310012345678");
    const QString question = QStringLiteral("提示：返回后数据将不再保存，是否继续操作！");
    go(QStringLiteral("收件扫描"), QStringLiteral("手动输入"));
    scan(number);
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("query_back"))) << seen();
    ASSERT_TRUE(walker.waitForText(question)) << seen();
    ASSERT_NO_FATAL_FAILURE(openAppointedOrder());

    EXPECT_FALSE(walker.shows(question)) << "asked over the detail: " << seen();
    EXPECT_FALSE(walker.answerAlert(QStringLiteral("确   定"))) << seen();
    walker.settle(800);
    ASSERT_TRUE(walker.shows(QStringLiteral("订单详情"))) << "the detail was closed: " << seen();
    goBack(QStringLiteral("home_back"), QStringLiteral("手动输入"));
    EXPECT_EQ(listed({number}), QStringList{number}) << seen();
    EXPECT_FALSE(walker.shows(question)) << seen();
    go(QStringLiteral("完成"), QStringLiteral("单号：") + number);
}

// A batch sent from the result list of one visit, its answer held; the courier goes back to
// the scanner, leaves it for the hub and scans two numbers on another kind's scanner. The
// upload's outcome, whichever it is, leaves that scanner's numbers where they are.
TEST_F(ScanVisitTest, AnEarlierUploadsOutcomeLeavesTheNextVisitsNumbers) {
    const QJsonObject refusal{{"code", 202}, {"msg", "扫描数据有误"}};
    const struct {
        const char* name;
        const char* mode;
        QJsonObject extra;
        const char* sent;
        QStringList next;
    } cases[] = {
        {"timed out", "no-reply", {}, "6901234567001", {"6901234567002", "6901234567003"}},
        {"refused",
         "wait",
         {{"body", refusal}},
         "6901234567011",
         {"6901234567012", "6901234567013"}},
        {"taken", "wait", {}, "6901234567021", {"6901234567022", "6901234567023"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sent = QString::fromLatin1(c.sent);
        go(QStringLiteral("收件扫描"), QStringLiteral("手动输入"));
        scan(sent);
        go(QStringLiteral("完成"), QStringLiteral("单号：") + sent);
        QJsonObject held = c.extra;
        held["count"] = 1;
        service->fault(3057, QString::fromLatin1(c.mode), held);
        const qsizetype uploads = requests(3057).size();
        const int outcomes = uploadOutcomes_;
        ASSERT_TRUE(walker.tap(QStringLiteral("立即上传"))) << seen();
        ASSERT_TRUE(walker.heard([&] { return requests(3057).size() > uploads; })) << seen();
        goBack(QStringLiteral("home_back"), QStringLiteral("手动输入"));
        leaveScanner();

        go(QStringLiteral("派件扫描"), QStringLiteral("手动输入"));
        for (const QString& number : c.next) {
            scan(number);
        }
        ASSERT_EQ(uploadOutcomes_, outcomes) << "the upload is still out";
        if (QLatin1String(c.mode) == QLatin1String("wait")) {
            EXPECT_EQ(releaseAwaited(), 1);
            ASSERT_TRUE(walker.heard([&] { return uploadOutcomes_ > outcomes; })) << seen();
        } else {
            // The request's own time-out, on the manual clock.
            ASSERT_TRUE(walker.waitFor([&] { return uploadOutcomes_ > outcomes; }, 500, 50));
        }
        walker.settle(800);
        EXPECT_EQ(listed(c.next + QStringList{sent}), c.next) << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("完成"))) << seen();
        leaveScanner();
    }
}

// What 收件扫描 holds when a finger swipes in from its left edge.
enum class Held {
    Nothing,         // opened, nothing read
    ReadAndDeleted,  // parcel A read, then its row deleted again
    Read,            // parcel A read on this visit
    HandedOnAndBack  // parcel A read, handed on with 完成, and back from the result list
};

// How the finger goes: a quick swipe across, or a slow drag held past half-way and let go.
enum class Swipe { Flicked, HeldPastHalfWay };

struct EdgeSwipeRow {
    const char* name;
    Held held;
    Swipe swipe;
};

void PrintTo(const EdgeSwipeRow& row, std::ostream* os) {
    *os << row.name;
}

class ASwipeFromTheScannersEdge : public ScanVisitTest,
                                  public ::testing::WithParamInterface<EdgeSwipeRow> {};

// A swipe asks nothing, and a finger at the edge swipes by accident as easily as on purpose: it
// takes the scanner away only when nothing it holds would go with it. With parcel A listed the
// scanner stays where it was, A still listed and the camera reading on; back asks its question,
// 取   消 keeps every number, and 立即上传 sends them all. An empty scanner goes back to the hub
// as before, asking nothing.
TEST_P(ASwipeFromTheScannersEdge, LeavesNothingTheCourierScannedBehindUnasked) {
    const EdgeSwipeRow& row = GetParam();
    const QString a = QStringLiteral("7310012345678");
    const QString b = QStringLiteral("7310012345685");
    const QString question = QStringLiteral("提示：返回后数据将不再保存，是否继续操作！");
    go(QStringLiteral("收件扫描"), QStringLiteral("手动输入"));
    if (row.held != Held::Nothing) {
        scan(a);
    }
    if (row.held == Held::ReadAndDeleted) {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("delivery_pelkdelete"))) << seen();
        ASSERT_TRUE(walker.waitFor([&] { return !walker.shows(a); })) << seen();
        walker.settle(800);
    }
    if (row.held == Held::HandedOnAndBack) {
        go(QStringLiteral("完成"), QStringLiteral("单号：") + a);
        goBack(QStringLiteral("home_back"), QStringLiteral("手动输入"));
    }
    const bool holdsA = row.held == Held::Read || row.held == Held::HandedOnAndBack;
    ASSERT_EQ(listed({a}).size(), holdsA ? 1 : 0) << seen();

    bool began = false;
    const bool flicked = row.swipe == Swipe::Flicked;
    krtest::drag(window(), QPointF(4, 400), QPointF(flicked ? 300 : 250, 400), flicked ? 6 : 90, 16,
                 [&] { began = began || sliding(); });
    walker.settle(800);
    EXPECT_FALSE(walker.showsPart(QStringLiteral("提示："))) << "a swipe asks nothing: " << seen();
    if (!holdsA) {
        EXPECT_TRUE(began) << "the swipe never began: " << seen();
        EXPECT_TRUE(walker.waitForText(QStringLiteral("数据上传"))) << "not on the hub: " << seen();
        return;
    }
    EXPECT_FALSE(began) << "the swipe began over parcel A";
    ASSERT_TRUE(walker.shows(QStringLiteral("手动输入")))
        << "the scanner went with parcel A: " << seen();
    EXPECT_EQ(listed({a}), QStringList{a}) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("完成"))) << seen();
    scan(b);
    EXPECT_EQ(listed({a, b}), (QStringList{a, b})) << seen();

    ASSERT_TRUE(walker.tapPicture(QStringLiteral("query_back"))) << seen();
    ASSERT_TRUE(walker.waitForText(question)) << "back asked nothing: " << seen();
    ASSERT_TRUE(walker.answerAlert(QStringLiteral("取   消"))) << seen();
    walker.settle(800);
    EXPECT_EQ(listed({a, b}), (QStringList{a, b})) << seen();

    go(QStringLiteral("完成"), QStringLiteral("单号：") + a);
    const qsizetype uploads = requests(3057).size();
    ASSERT_TRUE(walker.tap(QStringLiteral("立即上传"))) << seen();
    ASSERT_TRUE(sent(3057, int(uploads) + 1));
    QStringList uploaded;
    for (const QJsonValue& text : requests(3057).last()[QStringLiteral("scanList")].toArray()) {
        uploaded << QJsonDocument::fromJson(text.toString().toUtf8())
                        .object()[QStringLiteral("odd")]
                        .toString();
    }
    EXPECT_EQ(uploaded, (QStringList{a, b}));
    EXPECT_TRUE(walker.waitForText(QStringLiteral("数据上传")))
        << "not back on the hub: " << seen();
}

INSTANTIATE_TEST_SUITE_P(
    BatchScanner, ASwipeFromTheScannersEdge,
    ::testing::Values(
        EdgeSwipeRow{"NothingRead_Flicked", Held::Nothing, Swipe::Flicked},
        EdgeSwipeRow{"ItsOneNumberDeleted_HeldPastHalfWay", Held::ReadAndDeleted,
                     Swipe::HeldPastHalfWay},
        EdgeSwipeRow{"ParcelARead_Flicked", Held::Read, Swipe::Flicked},
        EdgeSwipeRow{"ParcelARead_HeldPastHalfWay", Held::Read, Swipe::HeldPastHalfWay},
        EdgeSwipeRow{"ParcelAHandedOnAndBack_Flicked", Held::HandedOnAndBack, Swipe::Flicked}),
    [](const ::testing::TestParamInfo<EdgeSwipeRow>& info) {
        return std::string(info.param.name);
    });

// How the courier goes back from the result list to the scanner.
enum class Back {
    Tap,        // back, the stack sliding back
    HeldSwipe,  // a swipe from the edge, held half-way, then let go past the point of return
};

struct WayBackRow {
    const char* name;
    Back back;
    // The upload's answer comes while the scanner slides back into view, or once it is back.
    bool whileSliding;
};

class UploadAnsweredOnTheWayBack : public ScanVisitTest,
                                   public ::testing::WithParamInterface<WayBackRow> {
protected:
    // The rows the scanner on top lists.
    static int scannerRows() {
        auto* scanner =
            qobject_cast<KRScanCameraController*>(ViewControllerUtils::currentViewController());
        return scanner ? scanner->numberOfRowsInSection(nullptr, 0) : -1;
    }
};

// Twenty-two numbers handed on with 完成, 立即上传, and back to the scanner at once: the service
// takes the first twenty. Whenever its answer comes, the scanner lists the two left, each row a
// number still to go, and the leave question's 确定 leaves nothing for the next scanner to take
// up.
TEST_P(UploadAnsweredOnTheWayBack, TheScannerListsWhatIsLeft) {
    const WayBackRow& row = GetParam();
    QStringList numbers;
    for (int i = 1; i <= 22; ++i) {
        numbers << QStringLiteral("69012345671%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    const QStringList left = numbers.mid(20);
    go(QStringLiteral("收件扫描"), QStringLiteral("手动输入"));
    for (const QString& number : numbers) {
        ASSERT_NO_FATAL_FAILURE(scan(number));
    }
    go(QStringLiteral("完成"), QStringLiteral("单号：") + numbers[0]);
    service->fault(3057, QStringLiteral("wait"), {{"count", 1}});
    const qsizetype uploads = requests(3057).size();
    const int outcomes = uploadOutcomes_;
    // The buttons follow the rows: scrolled to.
    for (int flick = 0; flick < 6 && !walker.shows(QStringLiteral("立即上传")); ++flick) {
        walker.swipe(QPointF(187, 560), QPointF(187, 160));
        walker.settle(1000);
    }
    ASSERT_TRUE(walker.tap(QStringLiteral("立即上传"))) << seen();
    ASSERT_TRUE(walker.heard([&] { return requests(3057).size() > uploads; })) << seen();
    ASSERT_EQ(requests(3057).last()[QStringLiteral("scanList")].toArray().size(), 20);

    std::optional<krtest::Touch> finger;
    if (row.back == Back::Tap) {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
        walker.settle(150, 50);
    } else {
        finger.emplace(window(), QPointF(4, 400));
        for (int x = 44; x <= 164; x += 40) {
            krtest::advanceClock(16);
            finger->moveTo(QPointF(x, 400));
        }
        walker.settle(150, 50);
    }
    const auto answer = [&] {
        ASSERT_EQ(releaseAwaited(), 1);
        // Heard with the clock held: the slide is where it was.
        ASSERT_TRUE(krtest::waitUntil([&] { return uploadOutcomes_ > outcomes; }))
            << "no answer came";
    };
    if (row.whileSliding) {
        ASSERT_NO_FATAL_FAILURE(answer());
        ASSERT_TRUE(sliding()) << "the slide is over: " << seen();
    }
    if (finger) {
        for (int x = 204; x <= 324; x += 40) {
            krtest::advanceClock(16);
            finger->moveTo(QPointF(x, 400));
        }
        finger->up();
    }
    walker.settle(1000);
    ASSERT_TRUE(walker.shows(QStringLiteral("手动输入"))) << "not back on the scanner: " << seen();
    if (!row.whileSliding) {
        ASSERT_NO_FATAL_FAILURE(answer());
        walker.settle(800);
    }

    EXPECT_EQ(scannerRows(), 2) << "numbers the service has are still listed";
    EXPECT_EQ(listed(numbers), left) << seen();
    leaveScanner();
    go(QStringLiteral("收件扫描"), QStringLiteral("手动输入"));
    EXPECT_TRUE(listed(numbers).isEmpty()) << "the left scan taken up again: " << seen();
    EXPECT_FALSE(walker.shows(QStringLiteral("完成"))) << seen();
}

INSTANTIATE_TEST_SUITE_P(
    TwentyTwoNumbers, UploadAnsweredOnTheWayBack,
    ::testing::Values(WayBackRow{"TapWhileSliding", Back::Tap, true},
                      WayBackRow{"TapOnceBack", Back::Tap, false},
                      WayBackRow{"HeldSwipeWhileSliding", Back::HeldSwipe, true},
                      WayBackRow{"HeldSwipeOnceBack", Back::HeldSwipe, false}),
    [](const ::testing::TestParamInfo<WayBackRow>& info) { return std::string(info.param.name); });

// How a swipe from the result list's left edge ends: short of half-way the list stays, past it
// the scanner comes back.
struct HeldSwipeRow {
    const char* name;
    int dragMs;  // from the edge to where the finger lets go, moving all along
    bool pastHalfWay;
};

void PrintTo(const HeldSwipeRow& row, std::ostream* os) {
    *os << row.name;
}

class ACodeUnderTheCameraDuringASwipeBack : public ScanVisitTest,
                                            public ::testing::WithParamInterface<HeldSwipeRow> {};

// 收件扫描 takes parcel A, and 完成 lists it; parcel B lies under the camera while the courier
// swipes from the result list's edge and lets go, and stays there after. What goes out with
// 立即上传 is what the courier heard taken in, no more and no less: a swipe given up leaves the
// list with A alone and B unheard; carried through, the scanner takes B once it shows.
TEST_P(ACodeUnderTheCameraDuringASwipeBack, WhatGoesOutIsWhatTheCourierHeardTakenIn) {
    const HeldSwipeRow& row = GetParam();
    const QString a = QStringLiteral("7310012345678");
    const QString b = QStringLiteral("7310012345685");
    const QImage underCamera = krtest::codeFrame(cam::CodeKind::Code128, b);
    go(QStringLiteral("收件扫描"), QStringLiteral("手动输入"));
    scan(a);
    go(QStringLiteral("完成"), QStringLiteral("单号：") + a);
    const qsizetype heardBefore = scanSounds();

    // B before the camera every 192 ms of the drag, as the camera shows it five times a second.
    // The row holds only if the scanner's reader read B while the swipe was under way.
    int step = 0;
    bool swipeUnderWay = false;
    int readWhileSliding = 0;
    krtest::drag(window(), QPointF(4, 400), QPointF(row.pastHalfWay ? 250 : 125, 400),
                 row.dragMs / 16, 16, [&] {
                     if (++step % 12 == 0 && showUnderCamera(underCamera) && sliding()) {
                         ++readWhileSliding;
                     }
                     swipeUnderWay = swipeUnderWay || sliding();
                 });
    ASSERT_TRUE(swipeUnderWay) << "the swipe never began: " << seen();
    ASSERT_GT(readWhileSliding, 0) << "the scanner read B at no time the swipe was under way";
    walker.settle(1000);
    int readAfter = 0;
    for (int frame = 0; frame < 3; ++frame) {
        readAfter += showUnderCamera(underCamera) ? 1 : 0;
        walker.settle(200);
    }
    if (row.pastHalfWay) {
        ASSERT_GT(readAfter, 0) << "the scanner in view read nothing: " << seen();
    }
    const bool heardB = scanSounds() > heardBefore;
    EXPECT_EQ(scanSounds(), heardBefore + (row.pastHalfWay ? 1 : 0))
        << "B heard while the scanner was not in view";
    if (row.pastHalfWay) {
        ASSERT_TRUE(walker.shows(QStringLiteral("手动输入"))) << seen();
        go(QStringLiteral("完成"), QStringLiteral("单号：") + a);
    }
    const QStringList kept = heardB ? QStringList{a, b} : QStringList{a};
    for (const QString& number : {a, b}) {
        EXPECT_EQ(walker.shows(QStringLiteral("单号：") + number), kept.contains(number))
            << number.toStdString() << ": " << seen();
    }

    const qsizetype uploads = requests(3057).size();
    ASSERT_TRUE(walker.tap(QStringLiteral("立即上传"))) << seen();
    ASSERT_TRUE(sent(3057, int(uploads) + 1));
    QStringList uploaded;
    for (const QJsonValue& text : requests(3057).last()[QStringLiteral("scanList")].toArray()) {
        uploaded << QJsonDocument::fromJson(text.toString().toUtf8())
                        .object()[QStringLiteral("odd")]
                        .toString();
    }
    EXPECT_EQ(uploaded, kept);
    ASSERT_TRUE(walker.waitForText(QStringLiteral("数据上传")))
        << "not back on the hub: " << seen();
}

INSTANTIATE_TEST_SUITE_P(
    ResultListOverTheScanner, ACodeUnderTheCameraDuringASwipeBack,
    ::testing::Values(HeldSwipeRow{"HeldThreeSecondsThenGivenUp", 3000, false},
                      HeldSwipeRow{"DraggedBrieflyThenGivenUp", 480, false},
                      HeldSwipeRow{"HeldThreeSecondsThenCarriedThrough", 3000, true},
                      HeldSwipeRow{"DraggedBrieflyThenCarriedThrough", 480, true}),
    [](const ::testing::TestParamInfo<HeldSwipeRow>& info) {
        return std::string(info.param.name);
    });

}  // namespace scanvisittest

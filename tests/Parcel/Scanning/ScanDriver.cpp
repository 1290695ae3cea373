/*
 * Implements the fixture and helpers that the scanning tests use to act as a courier. Set-up logs
 * in and shows a window with a navigation stack; the helpers then push the hub, tap entries, feed
 * camera frames and read back what the screens show and what the service received. Tap helpers
 * mostly settle before returning, so that the next step sees the resulting screen, but tapOn
 * itself does not. The scan in progress lives in a shared instance that outlasts a test, so it is
 * dropped at both ends.
 */
#include "ScanDriver.h"

#include "../../Contact/Texts/TextsDriver.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/Views/KRAlertView.h"
#include "Base/Views/KRTextAlertView.h"
#include "Parcel/Scanning/KRScanCameraController.h"
#include "Parcel/Scanning/KRScanCameraPipeline.h"
#include "Parcel/Scanning/KRScanController.h"
#include "Store/KRGlobalVariables.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Camera/Device.h"
#include "Camera/MetadataOutput.h"
#include "CodeFrames.h"
#include "CourierLogin.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <QJsonDocument>

namespace krtest::scan {

namespace driver {

// The dispatch hub's place under the scanning hub.
class DispatchHubStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("派件"), {});
    }
};

}  // namespace driver

// The time is kept as decimal text while the type stays a number; comparisons of whole records
// depend on both forms.
QJsonObject scanRecord(int type, const QString& odd, qint64 timeMs) {
    return QJsonObject{{"type", type}, {"odd", odd}, {"time", QString::number(timeMs)}};
}

// Counts from 1 in both number and time: three records from 1000 are SF1 at 1001, SF2 at 1002 and
// SF3 at 1003. A count of 0 gives an empty array.
QJsonArray numbered(int type, int count, qint64 fromMs, const QString& prefix) {
    QJsonArray list;
    for (int i = 1; i <= count; ++i) {
        list.append(scanRecord(type, QStringLiteral("%1%2").arg(prefix).arg(i), fromMs + i));
    }
    return list;
}

// Keeps order and duplicates, so comparing two results also checks the order of the rows. A record
// without the key yields an empty string.
QStringList numbersOf(const QJsonArray& records) {
    QStringList numbers;
    for (const QJsonValue& value : records) {
        numbers << value.toObject().value("odd").toString();
    }
    return numbers;
}

void ScanFlowTest::SetUp() {
    ChainTest::SetUp();
    // A fatal assertion in the base returns only from the base's own function, so it has to be
    // asked for here.
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    cam::Device::defaultDevice()->setAccess(cam::Device::Access::Present);
    KRGlobalVariables::sharedInstance().arrayScanNumber.reset();
    logInOnSocket();
    window = std::make_unique<ui::Window>();
    stack = new BaseNavController(new driver::DispatchHubStandIn);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    settle();
}

void ScanFlowTest::TearDown() {
    // The window goes first and pending deletions are flushed, so its screens are taken down
    // before the camera, the scan and the user record they work with.
    window.reset();
    krtest::flushDeletes();
    cam::Device::defaultDevice()->setAccess(cam::Device::Access::Absent);
    KRGlobalVariables::sharedInstance().arrayScanNumber.reset();
    KRLocalUserInfoUtils::removeLocalUserInfo();
    ChainTest::TearDown();
}

void ScanFlowTest::logInOnSocket() {
    const std::optional<QJsonObject> record = krtest::logInOnSocket(recorder);
    ASSERT_TRUE(record.has_value());
    krtest::keepLoggedIn(*record, *service);
}

// Each call pushes another hub, even when one is already on the stack.
KRScanController* ScanFlowTest::openHub() {
    auto* hub = new KRScanController;
    stack->pushViewController(hub, true);
    settle();
    return hub;
}

// Needs the hub on top and returns null otherwise. If the tap opens nothing, the result is the hub
// itself, so callers check the type.
ui::ViewController* ScanFlowTest::tapEntry(int index) {
    auto* hub = qobject_cast<KRScanController*>(top());
    EXPECT_NE(hub, nullptr);
    if (!hub) {
        return nullptr;
    }
    tapOn(hub->viewDetail()->viewWithTag(KRScanController::kFirstTag + index));
    settle();
    return top();
}

// The index counts from 0 and the scanner's type from 1, so openScanner(0) gives type 1. Null when
// another screen came up.
KRScanCameraController* ScanFlowTest::openScanner(int kindIndex) {
    return qobject_cast<KRScanCameraController*>(tapEntry(kindIndex));
}

ui::ViewController* ScanFlowTest::top() const {
    return stack->topViewController();
}

int ScanFlowTest::stackDepth() const {
    return int(stack->viewControllers().size());
}

void ScanFlowTest::tapOn(ui::View* view) {
    krtest::tapOn(window.get(), view);
}

void ScanFlowTest::settle(int ms) {
    krtest::texts::settle(ms);
}

void ScanFlowTest::tapBackOnBar() {
    krtest::tap(window.get(), QPointF(20, 42));
    settle();
}

bool ScanFlowTest::showTo(ui::ViewController* screen, const QImage& frame) {
    auto* output = screen->findChild<cam::MetadataOutput*>();
    if (!output) {
        return false;
    }
    // Taken before the frame is shown, so that a read finishing during showFrame still counts.
    const int before = output->framesRead();
    cam::Device::defaultDevice()->showFrame(frame);
    // A reader that is not running would never raise the count; leaving here spares the ten second
    // wait.
    if (!output->isReading()) {
        return false;
    }
    return krtest::waitUntil([&] { return output->framesRead() > before; }, 10000);
}

bool ScanFlowTest::show(KRScanCameraController* scanner, const QImage& frame) {
    return showTo(scanner, frame);
}

QImage ScanFlowTest::code(cam::CodeKind kind, const QString& text) {
    return krtest::codeFrame(kind, text);
}

void ScanFlowTest::typeNumber(KRScanCameraController* scanner, const QString& text, bool confirm) {
    tapOn(scanner->btnEditing());
    settle();
    krtest::texts::typeKeys(text);
    KRTextAlertView* alert = scanner->textAlertView();
    tapOn(confirm ? alert->btnNext() : alert->btnBack());
    settle();
}

int ScanFlowTest::scanSounds() const {
    int count = 0;
    for (const audio::Event& event : sounds.events()) {
        if (event.kind == audio::EventKind::SoundPlayed &&
            event.path.endsWith(QLatin1String("qrcode_completed_new.wav"))) {
            ++count;
        }
    }
    return count;
}

QStringList ScanFlowTest::hudTexts() const {
    return krtest::texts::hudTexts(window.get());
}

// Looks through every screen on the stack, not just the top one, because an alert is found as a
// child of the screen that owns it.
ui::AlertView* ScanFlowTest::shownAlert() const {
    for (ui::ViewController* screen : stack->viewControllers()) {
        for (ui::AlertView* alert : screen->findChildren<ui::AlertView*>()) {
            if (alert->isVisible()) {
                return alert;
            }
        }
    }
    return nullptr;
}

KRAlertView* ScanFlowTest::shownConfirm() const {
    for (KRAlertView* alert : window->findChildren<KRAlertView*>()) {
        if (alert->isShowing()) {
            return alert;
        }
    }
    return nullptr;
}

void ScanFlowTest::tapAlertButton(ui::AlertView* alert, int index) {
    ASSERT_NE(alert, nullptr);
    tapOn(alert->buttonAtIndex(index));
    settle();
}

// Returns every upload since the service's record began, so callers that repeat uploads compare
// against an earlier size.
QList<QJsonArray> ScanFlowTest::uploadsReceived() {
    QList<QJsonArray> uploads;
    for (const QJsonValue& message : received(QStringLiteral("request"))) {
        const QJsonObject body = message.toObject().value("body").toObject();
        if (body.value("code").toInt() == 3057) {
            uploads << body.value("scanList").toArray();
        }
    }
    return uploads;
}

QJsonArray ScanFlowTest::keptByService() {
    return service->control("GET", "scans").value("scans").toObject().value("1001").toArray();
}

// QJsonObject orders its keys, so the text does not depend on the order of insertion: type 1, SF1
// and 1001 give {"odd":"SF1","time":"1001","type":1}.
QString ScanFlowTest::text(const QJsonObject& record) {
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

}  // namespace krtest::scan

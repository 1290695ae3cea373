#pragma once

#include "Audio/AudioRecord.h"
#include "Camera/CodeKind.h"
#include "ChainTest.h"

#include <QImage>
#include <QJsonArray>
#include <QStringList>
#include <memory>

class BaseNavController;
class KRAlertView;
class KRScanCameraController;
class KRScanController;
namespace ui {
class AlertView;
class Button;
class View;
class ViewController;
class Window;
}  // namespace ui

namespace krtest::scan {

// Scan records as the tests write them by hand.
QJsonObject scanRecord(int type, const QString& odd, qint64 timeMs);
QJsonArray numbered(int type, int count, qint64 fromMs, const QString& prefix = "SF");
// The "odd" of each record.
QStringList numbersOf(const QJsonArray& records);

// The parcel tools against devservice, the courier 13800000000 (张三 of 顺达快递) logged in on
// the socket, a window whose stack has the dispatch hub's stand-in at its root, the back
// camera present and every sound heard.
class ScanFlowTest : public krtest::ChainTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void logInOnSocket();
    // The hub pushed over the dispatch hub.
    KRScanController* openHub();
    // A tap on the hub's entry (0 to 8) and the screen it opened.
    ui::ViewController* tapEntry(int index);
    KRScanCameraController* openScanner(int kindIndex);

    ui::ViewController* top() const;
    int stackDepth() const;
    void tapOn(ui::View* view);
    void settle(int ms = 400);
    void tapBackOnBar();

    // Shows one frame to the camera and waits until the scanner's reader has read it; false
    // when it was not read (the session was not running).
    bool show(KRScanCameraController* scanner, const QImage& frame);
    bool showTo(ui::ViewController* screen, const QImage& frame);
    static QImage code(cam::CodeKind kind, const QString& text);
    // The manual entry: opens it with 手动输入, types and confirms or cancels.
    void typeNumber(KRScanCameraController* scanner, const QString& text, bool confirm = true);

    // The scan sounds heard since the test began.
    int scanSounds() const;
    QStringList hudTexts() const;
    // The platform alert shown over the window, if any.
    ui::AlertView* shownAlert() const;
    KRAlertView* shownConfirm() const;
    void tapAlertButton(ui::AlertView* alert, int index);

    // The 0x63 requests devservice received, each its "scanList".
    QList<QJsonArray> uploadsReceived();
    // What devservice keeps for courier 1001.
    QJsonArray keptByService();
    // The compact JSON text of a record, as the service should receive it.
    static QString text(const QJsonObject& record);

    std::unique_ptr<ui::Window> window;
    BaseNavController* stack = nullptr;
    audio::Capture sounds;
};

}  // namespace krtest::scan

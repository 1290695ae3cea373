#pragma once

#include "Audio/SystemSound.h"
#include "Camera/CodeKind.h"
#include "Camera/MetadataOutput.h"
#include "Camera/PreviewLayer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>

class KRBackgroundRectangleView;
class KRTextAlertView;
class KRTextAlertViewDelegate;
namespace cam {
class CaptureSession;
class PreviewLayer;
}  // namespace cam
namespace clk {
class Timer;
}
namespace ui {
class Button;
class Image;
class ImageView;
class Label;
class View;
}  // namespace ui

// The camera part the three scanners share: the dimmed overlay with its hole on the scan
// frame, the frame's corner marks and its blinking scan line, the hint under it, and the
// capture session with its code reader, preview and scan sound. Its screen builds it while
// loading, runs it while shown and stops it as it goes; it dies with the screen. The codes it
// reads reach the screen only while the screen is in view.
class KRScanCameraPipeline : public QObject, public cam::MetadataOutputObjectsDelegate {
    Q_OBJECT
public:
    struct Options {
        QList<cam::CodeKind> kinds;
        QString cornerImage;
        int lineIntervalMs = 0;
    };

    // The nine kinds of waybill barcodes, in the order the scanners ask for them.
    static const QList<cam::CodeKind>& barcodeKinds();
    // Shows the image above the title (white, system font 12, 5 points apart), both centred:
    // the bottom buttons of the scanners.
    static void stackImageOverTitle(ui::Button* button, const ui::Image& image,
                                    const QString& title);
    // The scan frame in a view of that size.
    static QRectF scanFrame(const QSizeF& view);
    // Where the frame lies in the camera's own coordinates: the sensor is turned a quarter
    // against the screen, so the screen's vertical measure comes first.
    static QRectF rectOfInterest(const QRectF& frame, const QSizeF& view);

    // sound is the screen class's one scan sound, made on first use and kept.
    KRScanCameraPipeline(ui::View* view, cam::MetadataOutputObjectsDelegate* delegate,
                         Options options, audio::SoundId* sound, QObject* parent);
    ~KRScanCameraPipeline() override;

    // The overlay, the scan frame with its corners and line, and the hint, into the view.
    void createForRectangleView();
    // Opens the camera. Without one it shows "没有摄像头-" and the platform's reason, and
    // the session, reader, preview and sound stay absent.
    void setupCamera();
    // The camera is open: the session exists.
    bool hasCamera() const { return session_ != nullptr; }

    // As the screen appears: the preview goes behind every view, the session runs and the
    // scan line starts blinking a quarter second later (not when the screen has gone).
    void start();
    // As the screen is in view: from now until stop(), the codes read reach the screen. While
    // it only slides into view they reach nobody: under a swipe back, which the courier may
    // still give up, the screen on top stays, and a number taken for the scanner under it
    // would be heard and then lost. The camera reports a code for as long as it is in front
    // of it, so one read then is taken once the screen shows.
    void deliverCodes();
    // As the screen goes: the session stops, the preview comes off and the line stops.
    void stop();
    // The session alone, for a pause while the screen stays (an alert over it).
    void pauseSession();
    void resumeSession();
    void playVoice();

    // The back button at the top left, over the camera picture.
    ui::Button* createBackButton(const QString& imageName, std::function<void()> action);
    // The manual entry of the scanners that take typed numbers ("手动输入运单号", at most 24
    // characters on the number pad): made on first use and kept; shown afresh each time.
    KRTextAlertView* textAlertView(KRTextAlertViewDelegate* delegate);
    void showManualEntry(KRTextAlertViewDelegate* delegate);
    // The manual entry is open: the courier may be typing a number in it.
    bool manualEntryOpen() const;

    // Asks for the line timer; nothing while one runs.
    void toTimer();
    void didTimerInAnimation();

    // The reader's report, passed on to the screen while it is in view.
    void captureOutputDidOutputMetadataObjects(cam::MetadataOutput* output,
                                               const QList<cam::MetadataObject>& objects) override;

    cam::CaptureSession* session() const { return session_; }
    cam::MetadataOutput* output() const { return output_; }
    cam::PreviewLayer* preview() const { return preview_; }
    KRBackgroundRectangleView* viewRectangle() const { return viewRectangle_; }
    ui::ImageView* imgScanFrame() const { return imgScanFrame_; }
    ui::ImageView* line() const { return line_; }
    ui::Label* hint() const { return hint_; }
    bool lineTimerRunning() const;
    // The line's timer while the screen shows, else null.
    clk::Timer* timer() const { return lineTimer_; }

    static constexpr int kLineStartDelayMs = 250;
    static constexpr qint64 kManualLimit = 24;

private:
    void attachPreview();
    void detachPreview();

    ui::View* view_;
    cam::MetadataOutputObjectsDelegate* delegate_;
    Options options_;
    audio::SoundId* sound_;
    cam::CaptureSession* session_ = nullptr;
    cam::MetadataOutput* output_ = nullptr;
    QPointer<cam::PreviewLayer> preview_;
    KRBackgroundRectangleView* viewRectangle_ = nullptr;
    ui::ImageView* imgScanFrame_ = nullptr;
    ui::ImageView* line_ = nullptr;
    ui::Label* hint_ = nullptr;
    clk::Timer* lineStart_ = nullptr;
    clk::Timer* lineTimer_ = nullptr;
    QPointer<KRTextAlertView> textAlertView_;
    bool delivering_ = false;
};

/*
 * Puts the scan overlay and the camera session into a screen's view and hands the codes read to
 * that screen. setupCamera() makes the pipeline itself the reader's delegate, so a report passes
 * through captureOutputDidOutputMetadataObjects() and goes on to the screen only between
 * deliverCodes() and stop(). scanFrame() serves both the drawn frame and the reader's region of
 * interest, which keeps the two in step. Without a camera session_, output_ and preview_ stay
 * null, and the start, stop, pause and resume steps check for that. The scan line runs on two
 * timers of its own and blinks with or without a camera.
 */
#include "KRScanCameraPipeline.h"
#include "KrBuildPaths.h"

#include "KRBackgroundRectangleView.h"

#include "Base/Views/KRTextAlertView.h"

#include "Camera/CaptureSession.h"
#include "Camera/Device.h"
#include "Camera/DeviceInput.h"
#include "Camera/MetadataOutput.h"
#include "Camera/PreviewLayer.h"
#include "Clock/Timer.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

#include <QFontMetricsF>

#include <QDir>
#include <QFileInfo>

namespace krscancamera {

constexpr qreal kCorner = 20;
constexpr QSizeF kLine(216, 3);
// One blink is a fade out and a fade in of this length, 4 seconds together. A line interval below
// 4000 ms would start the next blink before the last one had ended.
constexpr double kLineFadeSeconds = 2.0;

// Turns the pixels and keeps the scale, so a high-density image stays the same size in points
// after a quarter turn. A null image comes back as it is.
ui::Image turned(const ui::Image& image, qreal degrees) {
    if (degrees == 0 || image.isNull()) {
        return image;
    }
    return ui::Image(image.pixels().transformed(QTransform().rotate(degrees)), image.scale());
}

}  // namespace krscancamera

const QList<cam::CodeKind>& KRScanCameraPipeline::barcodeKinds() {
    static const QList<cam::CodeKind> kinds = {
        cam::CodeKind::Code128, cam::CodeKind::EAN8,   cam::CodeKind::UPCE,
        cam::CodeKind::Code39,  cam::CodeKind::PDF417, cam::CodeKind::Aztec,
        cam::CodeKind::Code93,  cam::CodeKind::EAN13,  cam::CodeKind::Code39Mod43};
    return kinds;
}

void KRScanCameraPipeline::stackImageOverTitle(ui::Button* button, const ui::Image& image,
                                               const QString& title) {
    constexpr qreal kSpacing = 5;
    const QFont font = fonts::systemFont(12);
    button->setImage(image);
    button->setTitle(title);
    button->setTitleFont(font);
    button->setTitleColor(Qt::white);
    button->setAdjustsImageWhenHighlighted(false);
    const QSizeF imageSize = image.size();
    // Measured in the very font the button draws with; another font here would leave image and
    // title off centre against each other.
    const qreal titleWidth = ui::TextLayout::singleLineWidth(title, font);
    const qreal titleHeight = QFontMetricsF(font).height();
    // Side by side and centred, then each moved half the other's size out of the way.
    button->setImageEdgeInsets(QMarginsF(titleWidth / 2, -(titleHeight + kSpacing) / 2, 0, 0));
    button->setTitleEdgeInsets(
        QMarginsF(-imageSize.width() / 2, (imageSize.height() + kSpacing) / 2, 0, 0));
}

// The margins and the height are fixed and only the width follows the view: a view 375 wide gives
// a frame 335 wide and 175 high at (20, 100).
QRectF KRScanCameraPipeline::scanFrame(const QSizeF& view) {
    return QRectF(20, 100, view.width() - 40, 175);
}

// Swaps the axes and scales each to a fraction of the view. In a 375 x 667 view the frame (20,
// 100, 335, 175) becomes x 100/667 = 0.150, y 20/375 = 0.053, width 175/667 = 0.262 and height
// 335/375 = 0.893. The view must have a size by now, since both measures are divisors.
QRectF KRScanCameraPipeline::rectOfInterest(const QRectF& frame, const QSizeF& view) {
    return QRectF(frame.y() / view.height(), frame.x() / view.width(),
                  frame.height() / view.height(), frame.width() / view.width());
}

KRScanCameraPipeline::KRScanCameraPipeline(ui::View* view,
                                           cam::MetadataOutputObjectsDelegate* delegate,
                                           Options options, audio::SoundId* sound, QObject* parent)
    : QObject(parent),
      view_(view),
      delegate_(delegate),
      options_(std::move(options)),
      sound_(sound) {}

KRScanCameraPipeline::~KRScanCameraPipeline() {
    // A preview taken off its view belongs to us. The manual entry goes with the scanner,
    // shown or not: it never stays over the screens after it.
    if (preview_ && !preview_->superview()) {
        delete preview_.data();
    }
    delete textAlertView_.data();
}

ui::Button* KRScanCameraPipeline::createBackButton(const QString& imageName,
                                                   std::function<void()> action) {
    auto* button = new ui::Button(QRectF(0, 20, 50, 44));
    button->setBackgroundColor(Qt::transparent);
    button->setImage(ui::Image::named(imageName));
    button->setAdjustsImageWhenHighlighted(false);
    button->addAction(ui::ControlEvent::TouchUpInside, this, std::move(action));
    view_->addSubview(button);
    return button;
}

// The delegate counts only when the alert is made; a later call with another delegate gets the
// kept alert, still tied to the first one. The QPointer turns null if the alert is destroyed
// elsewhere, and the next call then makes a new one.
KRTextAlertView* KRScanCameraPipeline::textAlertView(KRTextAlertViewDelegate* delegate) {
    if (!textAlertView_) {
        textAlertView_ = new KRTextAlertView(QStringLiteral("手动输入运单号"), delegate,
                                             QStringLiteral("取消"), QStringLiteral("确定"));
        textAlertView_->setContentCount(kManualLimit);
    }
    return textAlertView_;
}

void KRScanCameraPipeline::showManualEntry(KRTextAlertViewDelegate* delegate) {
    KRTextAlertView* alert = textAlertView(delegate);
    // Set again on each showing, because textAlertView() gives callers the same kept alert and
    // they may have changed it.
    alert->setKeyboardTypeNumber(1);
    alert->setPlaceholder(QString());
    alert->setContentCount(kManualLimit);
    alert->show();
}

bool KRScanCameraPipeline::manualEntryOpen() const {
    return textAlertView_ && textAlertView_->isOpen();
}

void KRScanCameraPipeline::createForRectangleView() {
    const QSizeF size = view_->bounds().size();
    const QRectF frame = scanFrame(size);

    viewRectangle_ = new KRBackgroundRectangleView(QRectF(QPointF(), size));
    viewRectangle_->setCurrentFrame(frame);
    viewRectangle_->setAlphaRectangle(0.7);
    view_->addSubview(viewRectangle_);

    imgScanFrame_ = new ui::ImageView(frame);
    imgScanFrame_->setBackgroundColor(Qt::transparent);
    view_->addSubview(imgScanFrame_);
    const ui::Image corner = ui::Image::named(options_.cornerImage);
    const qreal w = frame.width();
    const qreal h = frame.height();
    // Positions are relative to the scan frame, as the marks are its subviews. The one corner
    // image is drawn for the top left and turned clockwise for positive degrees; in a frame 335
    // wide the right-hand marks start at 335 - 20 = 315.
    const struct {
        QPointF at;
        qreal degrees;
    } corners[] = {{{0, 0}, 0},
                   {{w - krscancamera::kCorner, 0}, 90},
                   {{0, h - krscancamera::kCorner}, -90},
                   {{w - krscancamera::kCorner, h - krscancamera::kCorner}, 180}};
    for (const auto& c : corners) {
        auto* mark =
            new ui::ImageView(QRectF(c.at, QSizeF(krscancamera::kCorner, krscancamera::kCorner)));
        mark->setImage(krscancamera::turned(corner, c.degrees));
        imgScanFrame_->addSubview(mark);
    }
    // Centred on the frame's middle: in a frame of 335 x 175 the line starts at (59.5, 86).
    QRectF lineFrame(QPointF(), krscancamera::kLine);
    lineFrame.moveCenter(QPointF(w / 2, h / 2));
    line_ = new ui::ImageView(lineFrame);
    line_->setImage(ui::Image::named(QStringLiteral("Pelk_LineRow")));
    imgScanFrame_->addSubview(line_);

    hint_ = new ui::Label(QRectF(10, frame.bottom() + 15, size.width() - 20, 20));
    hint_->setText(QStringLiteral("请将绿线对准快递单号上的条形码"));
    hint_->setTextColor(Qt::white);
    hint_->setFont(fonts::systemFont(14));
    hint_->setTextAlignment(Qt::AlignCenter);
    view_->addSubview(hint_);
}

void KRScanCameraPipeline::setupCamera() {
    QString reason;
    std::unique_ptr<cam::DeviceInput> input =
        cam::DeviceInput::deviceInputWithDevice(cam::Device::defaultDevice(), &reason);
    // Leaving here keeps session_ null, which is what hasCamera() reports. The rest of the screen
    // goes on working, typed numbers included.
    if (!input) {
        auto* alert =
            new ui::AlertView(QStringLiteral("提示"), QStringLiteral("没有摄像头-%1").arg(reason),
                              nullptr, QStringLiteral("确定"), {}, this);
        alert->show();
        return;
    }
    output_ = new cam::MetadataOutput(this);
    output_->setMetadataObjectsDelegate(this);
    output_->setRectOfInterest(
        rectOfInterest(scanFrame(view_->bounds().size()), view_->bounds().size()));

    session_ = new cam::CaptureSession(this);
    session_->setSessionPreset(QStringLiteral("AVCaptureSessionPresetHigh"));
    if (session_->canAddInput(input.get())) {
        session_->addInput(std::move(input));
    }
    if (session_->canAddOutput(output_)) {
        session_->addOutput(output_);
    }
    output_->setMetadataObjectTypes(options_.kinds);

    // Made without joining any view: attachPreview() puts it in place when the screen starts, and
    // until then the destructor is what frees it.
    preview_ = new cam::PreviewLayer(session_, view_->bounds());
    preview_->setVideoGravity(cam::VideoGravity::ResizeAspectFill);
    playVoice();
}

// The sound id lives outside the pipeline, so a non-zero id left by an earlier scanner is reused.
// If the wav file is absent the id stays 0 and the next call looks again.
void KRScanCameraPipeline::playVoice() {
    if (*sound_ != 0) {
        return;
    }
    const QString path =
        QDir(QStringLiteral(KR_RESOURCES_DIR)).filePath(QStringLiteral("qrcode_completed_new.wav"));
    if (QFileInfo(path).isFile()) {
        *sound_ = audio::createSystemSound(path);
    }
}

void KRScanCameraPipeline::start() {
    attachPreview();
    if (session_) {
        session_->startRunning();
    }
    if (!lineStart_) {
        lineStart_ = new clk::Timer(this);
        lineStart_->setSingleShot(true);
        connect(lineStart_, &clk::Timer::timeout, this, &KRScanCameraPipeline::toTimer);
    }
    // Single shot, and started anew on each start(). It fires toTimer(), which sets the repeating
    // timer going, so the first fade comes a further line interval after this delay.
    lineStart_->start(kLineStartDelayMs);
}

void KRScanCameraPipeline::deliverCodes() {
    delivering_ = true;
}

void KRScanCameraPipeline::captureOutputDidOutputMetadataObjects(
    cam::MetadataOutput* output, const QList<cam::MetadataObject>& objects) {
    if (delivering_) {
        delegate_->captureOutputDidOutputMetadataObjects(output, objects);
    }
}

void KRScanCameraPipeline::stop() {
    // Cleared before the session is stopped, so a report arriving during the shutdown no longer
    // reaches the screen.
    delivering_ = false;
    if (session_) {
        session_->stopRunning();
    }
    detachPreview();
    // A screen that goes within the 250 ms delay would otherwise still get its repeating timer
    // afterwards.
    if (lineStart_) {
        lineStart_->stop();
    }
    if (lineTimer_) {
        lineTimer_->deleteLater();
        // toTimer() does nothing while this pointer is set, so it must be null for the next
        // start() to get the line blinking again.
        lineTimer_ = nullptr;
    }
}

// Leaves delivering_ and the line timers alone, unlike stop(). After resumeSession() codes
// therefore reach the screen again without a new deliverCodes().
void KRScanCameraPipeline::pauseSession() {
    if (session_) {
        session_->stopRunning();
    }
    detachPreview();
}

void KRScanCameraPipeline::resumeSession() {
    attachPreview();
    if (session_) {
        session_->startRunning();
    }
}

void KRScanCameraPipeline::toTimer() {
    if (lineTimer_) {
        return;
    }
    lineTimer_ = new clk::Timer(this);
    connect(lineTimer_, &clk::Timer::timeout, this, &KRScanCameraPipeline::didTimerInAnimation);
    lineTimer_->start(options_.lineIntervalMs);
}

bool KRScanCameraPipeline::lineTimerRunning() const {
    return lineTimer_ && lineTimer_->isActive();
}

void KRScanCameraPipeline::didTimerInAnimation() {
    if (!line_) {
        return;
    }
    line_->setAlpha(1);
    // The fade in starts only when the fade out has ended, and the screen may have been destroyed
    // with its line in those 2 seconds. The guarded copy lets the completion notice that.
    QPointer<ui::ImageView> line = line_;
    ui::View::animate(
        krscancamera::kLineFadeSeconds, [line] { line->setAlpha(0); },
        [line](bool) {
            if (line) {
                ui::View::animate(krscancamera::kLineFadeSeconds, [line] { line->setAlpha(1); });
            }
        });
}

// Index 0 puts the picture beneath the overlay, the frame and the buttons. A preview already in
// this view is left where it is, so repeated starts are harmless.
void KRScanCameraPipeline::attachPreview() {
    if (preview_ && preview_->superview() != view_) {
        view_->insertSubview(preview_, 0);
    }
}

// Once off the view the preview has no superview to free it; the pipeline keeps it for the next
// attachPreview() or deletes it in its destructor.
void KRScanCameraPipeline::detachPreview() {
    if (preview_ && preview_->superview()) {
        preview_->removeFromSuperview();
    }
}

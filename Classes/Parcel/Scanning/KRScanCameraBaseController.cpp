/*
 * Ties the camera pipeline to the screen's appearance: start() before the screen shows,
 * deliverCodes() once it is shown, stop() as it begins to go. createPipeline() must have run
 * before the first appearance, because those handlers use pipeline_ without a test, as do
 * setupCamera(), playVoice(), toTimer() and didTimerInAnimation(). The getters return null until
 * then.
 */
#include "KRScanCameraBaseController.h"

#include "UI/Gestures/ScreenEdgePanGestureRecognizer.h"

void KRScanCameraBaseController::createPipeline(KRScanCameraPipeline::Options options,
                                                audio::SoundId* sound) {
    view()->setBackgroundColor(Qt::black);
    if (ui::ScreenEdgePanGestureRecognizer* edge = edgeSwipeGesture()) {
        edge->setEnabled(true);
    }
    // Passes on the address of the scanner's sound id, not its value; the scanners give a
    // file-level variable, which outlives any one screen.
    pipeline_ = new KRScanCameraPipeline(view(), this, std::move(options), sound, this);
}

void KRScanCameraBaseController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    cameraWillStart();
    pipeline_->start();
}

void KRScanCameraBaseController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Hidden once the screen has appeared and brought back in viewDidDisappear(), so the two calls
    // must stay paired.
    adaptNavigationBarHidden(true);
    pipeline_->deliverCodes();
}

void KRScanCameraBaseController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Pairs with start() in viewWillAppear(), so a return to the screen goes through
    // cameraWillStart() again before the camera runs.
    pipeline_->stop();
}

void KRScanCameraBaseController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    adaptNavigationBarHidden(false);
}

void KRScanCameraBaseController::setupCamera() {
    pipeline_->setupCamera();
}

void KRScanCameraBaseController::playVoice() {
    pipeline_->playVoice();
}

void KRScanCameraBaseController::toTimer() {
    pipeline_->toTimer();
}

void KRScanCameraBaseController::didTimerInAnimation() {
    pipeline_->didTimerInAnimation();
}

cam::CaptureSession* KRScanCameraBaseController::session() const {
    return pipeline_ ? pipeline_->session() : nullptr;
}

cam::MetadataOutput* KRScanCameraBaseController::output() const {
    return pipeline_ ? pipeline_->output() : nullptr;
}

cam::PreviewLayer* KRScanCameraBaseController::preview() const {
    return pipeline_ ? pipeline_->preview() : nullptr;
}

clk::Timer* KRScanCameraBaseController::timer() const {
    return pipeline_ ? pipeline_->timer() : nullptr;
}

KRBackgroundRectangleView* KRScanCameraBaseController::viewRectangle() const {
    return pipeline_ ? pipeline_->viewRectangle() : nullptr;
}

ui::ImageView* KRScanCameraBaseController::imgScanFrame() const {
    return pipeline_ ? pipeline_->imgScanFrame() : nullptr;
}

ui::ImageView* KRScanCameraBaseController::line() const {
    return pipeline_ ? pipeline_->line() : nullptr;
}

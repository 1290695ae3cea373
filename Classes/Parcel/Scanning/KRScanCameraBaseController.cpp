#include "KRScanCameraBaseController.h"

#include "UI/Gestures/ScreenEdgePanGestureRecognizer.h"

void KRScanCameraBaseController::createPipeline(KRScanCameraPipeline::Options options,
                                                audio::SoundId* sound) {
    view()->setBackgroundColor(Qt::black);
    if (ui::ScreenEdgePanGestureRecognizer* edge = edgeSwipeGesture()) {
        edge->setEnabled(true);
    }
    pipeline_ = new KRScanCameraPipeline(view(), this, std::move(options), sound, this);
}

void KRScanCameraBaseController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    cameraWillStart();
    pipeline_->start();
}

void KRScanCameraBaseController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    adaptNavigationBarHidden(true);
}

void KRScanCameraBaseController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    pipeline_->stop();
}

void KRScanCameraBaseController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    adaptNavigationBarHidden(false);
}

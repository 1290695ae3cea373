#pragma once

#include "KRScanCameraPipeline.h"

#include "Base/BaseViewController.h"
#include "Camera/MetadataOutput.h"

// What the scanners share as screens: a black page that the edge swipe leaves, its camera
// pipeline running while shown, and the navigation bar hidden while the camera fills the
// screen. Each scanner builds its own views around the pipeline and reads the codes itself.
class KRScanCameraBaseController : public BaseViewController,
                                   public cam::MetadataOutputObjectsDelegate {
    Q_OBJECT
public:
    KRScanCameraPipeline* pipeline() const { return pipeline_; }

protected:
    KRScanCameraBaseController() = default;

    // From the scanner's viewDidLoad, before its own views: the black page, the edge swipe
    // and the pipeline, which reads for this screen and plays the scanner class's sound.
    void createPipeline(KRScanCameraPipeline::Options options, audio::SoundId* sound);
    // Just before the camera starts on each appearance: a scanner that shows what it holds
    // brings it up to date here, ahead of the first code the camera reads.
    virtual void cameraWillStart() {}

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    KRScanCameraPipeline* pipeline_ = nullptr;
};

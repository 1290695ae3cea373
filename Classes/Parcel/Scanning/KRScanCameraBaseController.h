#pragma once

#include "KRScanCameraPipeline.h"

#include "Base/BaseViewController.h"
#include "Camera/MetadataOutput.h"

// What the scanners share as screens: a black page that the edge swipe leaves, its camera
// pipeline running while shown, and the navigation bar hidden while the camera fills the
// screen. Each scanner builds its own views around the pipeline and reads the codes itself,
// those the camera reads once the screen is in view (the preview shows from the start of its
// slide into view).
class KRScanCameraBaseController : public BaseViewController,
                                   public cam::MetadataOutputObjectsDelegate {
    Q_OBJECT
public:
    KRScanCameraPipeline* pipeline() const { return pipeline_; }

    // Each scanner's camera part, done by its pipeline: opening the camera, the scan sound,
    // the blinking line, and the parts the pipeline holds (none before the view loads).
    void setupCamera();
    void playVoice();
    void toTimer();
    void didTimerInAnimation();
    cam::CaptureSession* session() const;
    cam::MetadataOutput* output() const;
    cam::PreviewLayer* preview() const;
    clk::Timer* timer() const;
    KRBackgroundRectangleView* viewRectangle() const;
    ui::ImageView* imgScanFrame() const;
    ui::ImageView* line() const;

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

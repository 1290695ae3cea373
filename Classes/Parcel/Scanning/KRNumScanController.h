#pragma once

#include "KRScanCameraBaseController.h"

#include "Core/WeakDelegate.h"

class KRNumScanController;
namespace ui {
class Button;
}

class KRNumScanControllerDelegate {
public:
    virtual ~KRNumScanControllerDelegate() = default;
    virtual void numScanController(KRNumScanController* controller, const QString& result) {
        Q_UNUSED(controller);
        Q_UNUSED(result);
    }
};

// Reads one code, a QR code or any of the waybill barcodes, hands its text to its delegate and
// closes. No typing here.
class KRNumScanController : public KRScanCameraBaseController {
    Q_OBJECT
public:
    static constexpr int kLineIntervalMs = 1000;
    static constexpr double kFadeSeconds = 0.35;

    KRNumScanController();
    ~KRNumScanController() override;

    // The ten kinds it asks the camera for: QR first, then the nine barcodes.
    static const QList<cam::CodeKind>& codeKinds();

    // Held weakly.
    KRNumScanControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRNumScanControllerDelegate* delegate) { delegate_.reset(delegate); }
    QString stringValue() const { return stringValue_; }
    bool handedOver() const { return handedOver_; }

    void onClickWithBack();
    ui::Button* btnBack() const { return btnBack_; }
    // The scan line.
    ui::ImageView* lineView() const { return line(); }

    void captureOutputDidOutputMetadataObjects(cam::MetadataOutput* output,
                                               const QList<cam::MetadataObject>& objects) override;

protected:
    void viewDidLoad() override;

private:
    void createForRectangleView();
    void createForNavigationView();
    void fadeOverlay();

    core::WeakDelegate<KRNumScanControllerDelegate> delegate_;
    ui::Button* btnBack_ = nullptr;
    QString stringValue_;
    bool handedOver_ = false;
};

#include "KRNumScanController.h"

#include "KRBackgroundRectangleView.h"

#include "Base/ViewControllerUtils.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"

#include <QPointer>

namespace krnumscan {

audio::SoundId scanSound = 0;

}  // namespace krnumscan

KRNumScanController::KRNumScanController() = default;
KRNumScanController::~KRNumScanController() = default;

const QList<cam::CodeKind>& KRNumScanController::codeKinds() {
    static const QList<cam::CodeKind> kinds = [] {
        QList<cam::CodeKind> all{cam::CodeKind::QR};
        all << KRScanCameraPipeline::barcodeKinds();
        return all;
    }();
    return kinds;
}

void KRNumScanController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    createPipeline({codeKinds(), QStringLiteral("Pelk_Frame"), kLineIntervalMs},
                   &krnumscan::scanSound);
    createForRectangleView();
    createForNavigationView();
    setupCamera();
    // As it goes, and only then: a screen that stays after a swipe back given up, or that
    // comes back from under another, keeps the picture dimmed around the frame.
    connect(this, &ui::ViewController::left, this, &KRNumScanController::fadeOverlay);
}

void KRNumScanController::createForRectangleView() {
    pipeline_->createForRectangleView();
}

void KRNumScanController::createForNavigationView() {
    btnBack_ = pipeline_->createBackButton(QStringLiteral("personal_back_white"),
                                           [this] { onClickWithBack(); });
}

void KRNumScanController::fadeOverlay() {
    QPointer<KRBackgroundRectangleView> overlay = pipeline_->viewRectangle();
    ui::View::animate(kFadeSeconds, [overlay] {
        if (overlay) {
            overlay->setAlpha(0);
        }
    });
}

void KRNumScanController::captureOutputDidOutputMetadataObjects(
    cam::MetadataOutput* output, const QList<cam::MetadataObject>& objects) {
    Q_UNUSED(output);
    // Hand over once: a second code already on its way would pop the screen below.
    if (handedOver_) {
        return;
    }
    handedOver_ = true;
    stringValue_ = QString(QLatin1String(""));
    pipeline_->pauseSession();
    if (!objects.isEmpty()) {
        stringValue_ = objects.first().stringValue;
    }
    audio::playSystemSound(krnumscan::scanSound);
    if (KRNumScanControllerDelegate* delegate = delegate_.get()) {
        delegate->numScanController(this, stringValue_);
    }
    ViewControllerUtils::leave(this);
}

void KRNumScanController::onClickWithBack() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

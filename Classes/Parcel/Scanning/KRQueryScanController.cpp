/*
 * Scans one barcode or takes one typed number and passes it on once. viewDidLoad() builds the
 * pipeline first, since the scan frame and the back button are made through pipeline_. Camera
 * reads arrive in captureOutputDidOutputMetadataObjects(), typed text in textAlertView(); both
 * test handedOver_ and end in handOver(), which sets it, tells the delegate and leaves. The flag
 * is not cleared again, so one controller serves for a single result.
 */
#include "KRQueryScanController.h"

#include "Base/ViewControllerUtils.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"

#include <cmath>

namespace krqueryscan {

audio::SoundId scanSound = 0;

}  // namespace krqueryscan

KRQueryScanController::KRQueryScanController(KRQueryScanDelegate* delegate) {
    delegate_.reset(delegate);
}

KRQueryScanController::~KRQueryScanController() = default;

void KRQueryScanController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    createPipeline(
        {KRScanCameraPipeline::barcodeKinds(), QStringLiteral("query_pelk"), kLineIntervalMs},
        &krqueryscan::scanSound);
    createForRectangleView();
    createForNavigationView();
    createForBottomView();
    pipeline_->setupCamera();
}

void KRQueryScanController::createForRectangleView() {
    pipeline_->createForRectangleView();
}

void KRQueryScanController::createForNavigationView() {
    btnBack_ =
        pipeline_->createBackButton(QStringLiteral("query_back"), [this] { onClickWithBack(); });
}

void KRQueryScanController::createForBottomView() {
    const QSizeF size = view()->bounds().size();
    auto* bar = new ui::View(QRectF(0, size.height() - 64, size.width(), 64));
    bar->setBackgroundColor(Qt::transparent);
    auto* backing = new ui::View(bar->bounds());
    backing->setBackgroundColor(Qt::black);
    // Set on a view of its own rather than on the bar, which also holds the button.
    backing->setAlpha(0.3);
    bar->addSubview(backing);
    view()->addSubview(bar);

    btnEditing_ = new ui::Button(bar->bounds());
    const QString title = QStringLiteral("手动输入");
    const QFont font = fonts::systemFont(14);
    btnEditing_->setImage(ui::Image::named(QStringLiteral("delivery_pelkediting")));
    btnEditing_->setTitle(title);
    btnEditing_->setTitleFont(font);
    btnEditing_->setTitleColor(Qt::white);
    btnEditing_->setContentHorizontalAlignment(Qt::AlignLeft);
    btnEditing_->setContentVerticalAlignment(Qt::AlignTop);
    // From the top left corner the image moves to the middle and the title under it, the
    // title measured in the font it is drawn in.
    const qreal width = btnEditing_->frame().width();
    btnEditing_->setImageEdgeInsets(QMarginsF((width - 36) / 2, 5, 0, 0));
    // On a 400 wide bar, a title measuring 56.4 is floored to 56 and gets a left inset of (400 -
    // 56) / 2 - 34 = 138; the image above gets (400 - 36) / 2 = 182.
    btnEditing_->setTitleEdgeInsets(QMarginsF(
        (width - std::floor(ui::TextLayout::singleLineWidth(title, font))) / 2 - 34, 43, 0, 0));
    btnEditing_->addAction(ui::ControlEvent::TouchUpInside, this,
                           [this] { onClickWithEdit(btnEditing_); });
    bar->addSubview(btnEditing_);
}

void KRQueryScanController::captureOutputDidOutputMetadataObjects(
    cam::MetadataOutput* output, const QList<cam::MetadataObject>& objects) {
    Q_UNUSED(output);
    // A second code already on its way when the first closed the screen would hand over
    // again and pop the screen below. While the courier types a number by hand, the camera
    // hands nothing over: the scanner hands over once, and the number typed would go nowhere.
    if (handedOver_ || pipeline_->manualEntryOpen()) {
        return;
    }
    stringValue_ = QString(QLatin1String(""));
    pipeline_->pauseSession();
    // With no objects the text stays empty and is still handed over, so the delegate must cope
    // with an empty string from the camera too.
    if (!objects.isEmpty()) {
        stringValue_ = objects.first().stringValue;
    }
    audio::playSystemSound(krqueryscan::scanSound);
    handOver(stringValue_);
}

// Does not test handedOver_ itself; its callers do. The flag is set before the delegate is called,
// so a read or a typed text arriving during that call is already turned away. Without a delegate
// the screen still closes.
void KRQueryScanController::handOver(const QString& text) {
    handedOver_ = true;
    if (KRQueryScanDelegate* delegate = delegate_.get()) {
        delegate->scanViewWithMachineReadableCodeObject(text);
    }
    ViewControllerUtils::leave(this);
}

KRTextAlertView* KRQueryScanController::textAlertView() {
    return pipeline_->textAlertView(this);
}

void KRQueryScanController::onClickWithEdit(ui::Button* button) {
    Q_UNUSED(button);
    pipeline_->showManualEntry(this);
}

void KRQueryScanController::textAlertView(KRTextAlertView* view, const QString& text, qint64 flag) {
    Q_UNUSED(view);
    // A zero flag hands nothing over and leaves the scanner open. Text that passes goes on as
    // typed and does not reach stringValue_, which holds camera reads only.
    if (!flag || handedOver_) {
        return;
    }
    handOver(text);
}

void KRQueryScanController::onClickWithBack() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

void KRQueryScanController::onClickLeftItem() {
    onClickWithBack();
}

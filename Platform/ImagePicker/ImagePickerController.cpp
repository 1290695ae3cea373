/*
 * Shows a black screen with a title and a cancel button, and once it has appeared obtains one
 * photo from a script, the camera's last frame or a file dialog. Whatever the source, the result
 * ends in pick() or cancel(), which share answered_ so that the delegate hears a single answer per
 * picker. The script and the library's availability are process-wide and outlive any one picker.
 * Source, editing and delegate should be set before presenting, since the title is fixed when the
 * view loads.
 */
#include "ImagePickerController.h"

#include "Camera/Device.h"
#include "Clock/Clock.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"
#include "UI/Views/View.h"

#include <QFileDialog>

namespace imagepicker {

namespace pickerstate {

bool& libraryAvailable() {
    static bool value = true;
    return value;
}

std::optional<QImage>& script() {
    // Empty means no script, while a held null image is a script that cancels, so the two cases
    // must stay distinct.
    static std::optional<QImage> value;
    return value;
}

}  // namespace pickerstate

ImagePickerController::ImagePickerController() = default;

ImagePickerController::~ImagePickerController() {
    // The chooser goes with the picker; later, as it may be the one reporting right now.
    if (library_) {
        library_->hide();
        library_->deleteLater();
    }
}

bool ImagePickerController::isSourceTypeAvailable(SourceType source) {
    if (source == SourceType::Camera) {
        return cam::Device::defaultDevice()->access() == cam::Device::Access::Present;
    }
    return pickerstate::libraryAvailable();
}

void ImagePickerController::setPhotoLibraryAvailable(bool available) {
    pickerstate::libraryAvailable() = available;
}

void ImagePickerController::setScriptedPhoto(const QImage& photo) {
    pickerstate::script() = photo;
}

void ImagePickerController::resetScript() {
    pickerstate::script().reset();
}

QImage ImagePickerController::squareCrop(const QImage& image) {
    const int side = qMin(image.width(), image.height());
    // Whole pixels, rounded down: a 401 x 300 image gives side 300 at x = 101 / 2 = 50, y = 0,
    // which leaves 50 columns off the left and 51 off the right.
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

void ImagePickerController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    const qreal w = ui::Screen::width();
    view()->setBackgroundColor(Qt::black);
    auto* title = new ui::Label(QRectF(0, 20, w, 44));
    title->setText(source_ == SourceType::Camera ? QStringLiteral("拍照") : QStringLiteral("照片"));
    title->setFont(fonts::boldSystemFont(17));
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignCenter);
    view()->addSubview(title);
    // Leaves 10 points at the right edge: on a width of 320 the button spans 250 to 310.
    auto* cancelButton = new ui::Button(QRectF(w - 70, 20, 60, 44));
    cancelButton->setTitle(QStringLiteral("取消"));
    cancelButton->setTitleColor(Qt::white);
    cancelButton->setTitleFont(fonts::systemFont(16));
    cancelButton->addAction(ui::ControlEvent::TouchUpInside, this, [this] { cancel(); });
    view()->addSubview(cancelButton);
}

void ImagePickerController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // The answer comes after the presentation has ended, as the user's would.
    QPointer<ImagePickerController> self(this);
    clk::after(0, this, [self] {
        if (self) {
            self->choose();
        }
    });
}

void ImagePickerController::choose() {
    // The view can appear again, for instance after something covered it; an answer already given
    // or a chooser still open must not start a second choice.
    if (answered_ || library_) {
        return;
    }
    if (const std::optional<QImage>& scripted = pickerstate::script()) {
        scripted->isNull() ? cancel() : pick(*scripted);
        return;
    }
    if (source_ == SourceType::Camera) {
        const QImage shot = cam::Device::defaultDevice()->lastFrame();
        shot.isNull() ? cancel() : pick(shot);
        return;
    }
    openLibrary();
}

void ImagePickerController::openLibrary() {
    // The chooser answers through its signals and nothing waits for it: meanwhile the app
    // goes on (pushes, a session's end, the app closing) and may take the picker away, the
    // chooser with it.
    auto* dialog = new QFileDialog(nullptr, QStringLiteral("选择照片"), QString(),
                                   QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog frees itself on closing, and library_, being a QPointer, then turns null without
    // any clean-up here.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& file) {
        // A file that cannot be decoded as an image loads as null and so counts as a cancel.
        const QImage chosen = file.isEmpty() ? QImage() : QImage(file);
        chosen.isNull() ? cancel() : pick(chosen);
    });
    connect(dialog, &QDialog::rejected, this, [this] { cancel(); });
    library_ = dialog;
    dialog->open();
}

void ImagePickerController::pick(const QImage& photo) {
    if (answered_) {
        return;
    }
    // Set before the delegate is called, so that a pick or cancel arriving from within its handler
    // is ignored. The flag is not cleared again: another photo needs a new picker.
    answered_ = true;
    MediaInfo info{photo, allowsEditing_ ? squareCrop(photo) : QImage()};
    if (ImagePickerControllerDelegate* delegate = delegate_.get()) {
        delegate->imagePickerControllerDidFinishPickingMedia(this, info);
    }
}

void ImagePickerController::cancel() {
    if (answered_) {
        return;
    }
    answered_ = true;
    if (ImagePickerControllerDelegate* delegate = delegate_.get()) {
        delegate->imagePickerControllerDidCancel(this);
    }
}

}  // namespace imagepicker

#pragma once

#include "Core/WeakDelegate.h"
#include "UI/Controllers/ViewController.h"

#include <QImage>
#include <QPointer>
#include <optional>

class QFileDialog;

// The platform's image picker: a photo from the camera or the photo library, with an edited
// (cropped) version when editing is allowed. Here the camera's shot is its latest frame, the
// library is a file chooser, and the editing a centred square crop. A test scripts the photo
// instead. The picker never closes itself: its delegate dismisses it.
namespace imagepicker {

enum class SourceType { PhotoLibrary, Camera };

struct MediaInfo {
    QImage originalImage;
    QImage editedImage;  // null unless editing is allowed
};

class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMedia(ImagePickerController* picker,
                                                            const MediaInfo& info) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController* picker) = 0;
};

class ImagePickerController : public ui::ViewController {
    Q_OBJECT
public:
    ImagePickerController();
    ~ImagePickerController() override;

    // The camera while the phone's back camera can be opened; the library unless a test
    // took it away.
    static bool isSourceTypeAvailable(SourceType source);
    static void setPhotoLibraryAvailable(bool available);

    // While set, every picker answers with this photo as soon as it has appeared (a null
    // image: the user cancels); reset() goes back to the camera and the file chooser.
    static void setScriptedPhoto(const QImage& photo);
    static void resetScript();
    // A centred square cut of the image, as the phone's editor leaves it untouched.
    static QImage squareCrop(const QImage& image);

    SourceType sourceType() const { return source_; }
    void setSourceType(SourceType source) { source_ = source; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    void setDelegate(ImagePickerControllerDelegate* delegate) { delegate_.reset(delegate); }

    // The user's answers.
    void pick(const QImage& photo);
    void cancel();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void choose();
    void openLibrary();

    core::WeakDelegate<ImagePickerControllerDelegate> delegate_;
    SourceType source_ = SourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    bool answered_ = false;
    // The photo library's chooser while it is open.
    QPointer<QFileDialog> library_;
};

}  // namespace imagepicker

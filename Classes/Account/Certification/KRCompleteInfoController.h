#pragma once

#include "Account/Certification/KRSampleplateView.h"
#include "Base/BaseViewController.h"
#include "Base/KRLastingCall.h"
#include "ImagePicker/ImagePickerController.h"
#include "Network/KRRequestDelegate.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Text/TextField.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The first screen of the certification, "完善资料": the courier's name, identity number and
// three photos (avatar, card front, card back). Each photo is uploaded as soon as it is
// picked and only its address is kept, in the shared certification record. The form is kept
// in the user defaults ("Complete_User_Info") whenever the screen goes away, after each
// upload and when the app ends, so it comes back filled. "下一步" checks the form and goes on
// to the company picker.
class KRCompleteInfoController : public BaseViewController,
                                 public KRSampleplateViewDelegate,
                                 public imagepicker::ImagePickerControllerDelegate,
                                 public ui::ActionSheetDelegate,
                                 public ui::TextFieldDelegate,
                                 public ui::ScrollViewDelegate {
    Q_OBJECT
public:
    enum PhotoType { Avatar = 0, CardFront = 1, CardBack = 2 };
    static constexpr int kNameLength = 6;
    static constexpr int kIdLength = 18;
    static constexpr int kJpegQuality = 30;  // the phone's compression quality 0.3

    KRCompleteInfoController();
    ~KRCompleteInfoController() override;

    ui::TextField* nameField() const { return nameField_; }
    ui::TextField* IDField() const { return IDField_; }
    ui::ImageView* iconView() const { return iconView_; }
    ui::ImageView* IDPhotoFrontView() const { return IDPhotoFrontView_; }
    ui::ImageView* IDPhotoBackView() const { return IDPhotoBackView_; }
    ui::Label* alertLabel() const { return alertLabel_; }
    ui::Button* nextButton() const { return nextButton_; }
    ui::ScrollView* scrollView() const { return scrollView_; }
    // The form's scrolling container (a plain scroll view: the form has no rows).
    ui::ScrollView* tableView() const { return scrollView_; }
    // The avatar's block, the name and identity-number rows, the two card photos' block and
    // the reminder under the button.
    ui::View* courierIconView() const { return courierIconView_; }
    ui::View* nameView() const { return nameView_; }
    ui::View* IDView() const { return IDView_; }
    ui::View* photoView() const { return photoView_; }
    ui::View* alertButton() const { return alertButton_; }
    // The upload of the photo picked last, while it is out; it answers also after the screen
    // has gone, so that the photo's address is kept. Each photo's upload answers for itself.
    const QJsonObject& completeUserInfoDic() const { return completeUserInfoDic_; }
    KRSampleplateView* sampleplateView();
    int photoType() const { return photoType_; }

    // The identity number has the form of one: 15 digits, 18, or 17 and a last "X" or "x".
    bool verifyIDNumberCorrectly() const;

    void showiconSamplePlateView();
    void showIDFrontSamplePlateView();
    void showIDBackSamplePlateView();
    void nextButtonDidClicked();
    void onClickSaveCompleteInfo();

    void KRSV_sampleplateViewDidSelectPhoto(KRSampleplateView* view) override;
    void KRSV_sampleplateViewDidSelectCamera(KRSampleplateView* view) override;
    void imagePickerControllerDidFinishPickingMedia(imagepicker::ImagePickerController* picker,
                                                    const imagepicker::MediaInfo& info) override;
    void imagePickerControllerDidCancel(imagepicker::ImagePickerController* picker) override;
    void actionSheetClickedButtonAtIndex(ui::ActionSheet* sheet, int index) override;
    void actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet, int index) override;
    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    void scrollViewDidEndDragging(ui::ScrollView* scrollView, bool willDecelerate) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    struct PhotoSlot;
    static const PhotoSlot& slotOf(int photoType);

    void createView();
    void initializeReCompleteInfo();
    void textFieldValueChanged();
    void showSamplePlate(int photoType);
    void setUpImagePickerView(imagepicker::SourceType source);
    void saveImage(const QImage& image, const QString& name);
    // The address of an upload's photo, kept in the record and the saved form; empty for none.
    static QString keepUploadedPhoto(int type, const KRResult& result);
    void photoUploaded(int type, const QString& address);
    // The hint under the avatar; hidden, it keeps a line of one point.
    void showAvatarHint(bool shown);
    ui::ImageView* imageViewOfType(int photoType) const;

    int photoType_ = Avatar;
    // The photo an upload under way was sent for: its reply belongs there, whatever was tapped
    // while it travelled.
    int uploadingPhotoType_ = Avatar;
    QJsonObject completeUserInfoDic_;
    QPointer<KRSampleplateView> sampleplateView_;
    QPointer<KRLastingCall> interfaceUploadData_;
    QMetaObject::Connection terminateConnection_;

    ui::ScrollView* scrollView_ = nullptr;
    ui::View* courierIconView_ = nullptr;
    ui::View* nameView_ = nullptr;
    ui::View* IDView_ = nullptr;
    ui::View* photoView_ = nullptr;
    ui::TextField* nameField_ = nullptr;
    ui::TextField* IDField_ = nullptr;
    ui::ImageView* iconView_ = nullptr;
    ui::ImageView* IDPhotoFrontView_ = nullptr;
    ui::ImageView* IDPhotoBackView_ = nullptr;
    ui::Label* alertLabel_ = nullptr;
    ui::Button* nextButton_ = nullptr;
    ui::View* alertButton_ = nullptr;
};

#pragma once

#include "Base/BaseViewController.h"
#include "Base/KRLastingCall.h"
#include "ImagePicker/ImagePickerController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/ActionSheet.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringList>
#include <memory>

class KRInterface;
namespace ui {
class GradientLayer;
}

// The courier's personal details as stored: avatar, identity state, phone, company and work
// number, refreshed from the service on every appearance. An approved, unfrozen courier may
// change the avatar (upload, then the avatar change, then the record again) and start the
// phone or company change with the check of the current phone. The avatar change is the
// courier's, not the screen's: its upload and the change that follows go on after the courier
// has left, and only the record fetched again, and what shows, wait on the screen.
class KRPersonalDetailController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::ActionSheetDelegate,
                                   public imagepicker::ImagePickerControllerDelegate,
                                   public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kJpegQuality = 30;  // the phone's compression quality 0.3
    static constexpr qint64 kActionSheetTag = 255;

    KRPersonalDetailController();
    ~KRPersonalDetailController() override;

    ui::TableView* tableView();
    const QStringList& personalTitleArray() const { return personalTitleArray_; }
    ui::GradientLayer* gradientLayer() const { return gradientLayer_; }
    KRInterface* getInfoInterface() const { return getInfoInterface_.get(); }
    // The avatar's upload and the avatar change while they are out.
    KRLastingCall* updateUserAvatarInterface() const { return updateUserAvatarInterface_; }
    // Nothing sets these: no request goes through the two facades (an answer of the second
    // would only reload the table, as any answer does), and the rest stay empty.
    KRInterface* infoInterface() const { return infoInterface_.get(); }
    KRInterface* changeInfoInterface() const { return changeInfoInterface_.get(); }
    const QJsonArray& cellArr() const { return cellArr_; }
    QString phoneNumber() const { return phoneNumber_; }
    QString changedPhoneNumber() const { return changedPhoneNumber_; }

    int numberOfSectionsInTableView(ui::TableView* tableView) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

    void actionSheetClickedButtonAtIndex(ui::ActionSheet* sheet, int index) override;
    void actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet, int index) override;
    void imagePickerControllerDidFinishPickingMedia(imagepicker::ImagePickerController* picker,
                                                    const imagepicker::MediaInfo& info) override;
    void imagePickerControllerDidCancel(imagepicker::ImagePickerController* picker) override;

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void createActionSheet();
    void pickFrom(imagepicker::SourceType source);
    void saveImage(const QImage& image, const QString& name);
    void courierDetailRequest();
    // The upload's answer: the avatar stored, the change sent. screen may be gone by then; the
    // avatar change goes on all the same, from the window that stack lies in.
    static void uploadAnswered(QPointer<KRPersonalDetailController> screen,
                               QPointer<ui::ViewController> stack, const QJsonObject& result);
    void avatarChanged(const KRError& error);

    QStringList personalTitleArray_;
    ui::TableView* tableView_ = nullptr;
    ui::GradientLayer* gradientLayer_ = nullptr;
    std::unique_ptr<KRInterface> getInfoInterface_;
    // KRLocalUserInfoUtils::ownChanges() when the record was last asked for.
    quint64 courierInfoAskedAt_ = 0;
    QPointer<KRLastingCall> interfaceUploadData_;
    QPointer<KRLastingCall> updateUserAvatarInterface_;
    std::unique_ptr<KRInterface> infoInterface_;
    std::unique_ptr<KRInterface> changeInfoInterface_;
    QJsonArray cellArr_;
    QString phoneNumber_;
    QString changedPhoneNumber_;
    bool hasCamera_ = false;
};

/*
 * Shows the stored courier record in a table of three sections and starts the changes to it. Each
 * appearance asks the service for the record, and the answer is written to the store, from which
 * the cells read when the table reloads. A tap on the avatar runs a chain: action sheet, picker,
 * upload, then a second call that sets the uploaded picture as the avatar. The two calls of that
 * chain can outlive the screen, so their handlers hold guarded pointers and touch the screen only
 * after checking it. The phone and company rows lead to a check of the old phone number first.
 */
#include "KRPersonalDetailController.h"

#include "Account/Changes/KRChangePhoneOldController.h"
#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "MyCenter/Centre/KRMyCenterGradient.h"
#include "MyCenter/Centre/KRPersonalCertifyCell.h"
#include "MyCenter/Centre/KRPersonalIconCell.h"
#include "Network/CustomUtils.h"
#include "Network/KRImageUpload.h"
#include "Network/KRInterface.h"
#include "Store/KRAccountGate.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Application/Application.h"
#include "Core/Presence.h"
#include "Defaults/Defaults.h"
#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QJsonArray>

namespace krpersonaldetail {

// Sections 0 and 1 hold one row each, the avatar and the identity; this one holds the titled rows.
constexpr int kChangeSection = 2;
const QString kAvatarUploadKind = QStringLiteral("personal.avatarUpload");
const QString kAvatarChangeKind = QStringLiteral("personal.avatarChange");
constexpr int kPhoneRow = 0;
constexpr int kCompanyRow = 1;

QColor pageGrey() {
    return QColor(238, 238, 238);
}

}  // namespace krpersonaldetail

KRPersonalDetailController::KRPersonalDetailController() = default;

KRPersonalDetailController::~KRPersonalDetailController() = default;

void KRPersonalDetailController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Under the bar, which the base put at the back.
    gradientLayer_ = KRMyCenterGradient::addTo(view());
    adaptNavBarWithBgTag(2, QStringLiteral("个人信息"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    // Filled before the table is made, because the table's third section takes its row count from
    // it.
    personalTitleArray_ = {QStringLiteral("手机号码"), QStringLiteral("快递公司"),
                           QStringLiteral("我的工号")};
    view()->addSubview(tableView());
}

void KRPersonalDetailController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::LightContent);
    // Also back from a change or the picker: the record as the service now has it.
    courierDetailRequest();
}

void KRPersonalDetailController::courierDetailRequest() {
    // Read before the request goes out and handed to updateFromCourierInfo with the answer, so it
    // marks the store's state at the asking, not at the answer.
    courierInfoAskedAt_ = KRLocalUserInfoUtils::ownChanges();
    KRInterface::interfaceIn(getInfoInterface_, this)->interfaceWithType(0x33, {});
}

// Made on first use and returned from then on, so callers that reload it need not check for it.
ui::TableView* KRPersonalDetailController::tableView() {
    if (!tableView_) {
        const qreal top = kNavBarHeight;
        tableView_ =
            new ui::TableView(QRectF(0, top, ui::Screen::width(), ui::Screen::height() - top));
        tableView_->setBackgroundColor(krpersonaldetail::pageGrey());
        tableView_->setSeparatorColor(QColor(233, 233, 233));
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
        tableView_->setTableFooterView(new ui::View(QRectF(0, 0, ui::Screen::width(), 0)));
    }
    return tableView_;
}

int KRPersonalDetailController::numberOfSectionsInTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    return 3;
}

int KRPersonalDetailController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    return section == krpersonaldetail::kChangeSection ? int(personalTitleArray_.size()) : 1;
}

ui::TableViewCell* KRPersonalDetailController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                     const ui::IndexPath& path) {
    // Each section has its own reuse identifier, as their cells are of different classes. The cast
    // gives null for an empty queue as well, and a new cell is made.
    if (path.section == 0) {
        const QString identifier = QStringLiteral("ICONCELL");
        auto* cell = qobject_cast<KRPersonalIconCell*>(
            tableView->dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = new KRPersonalIconCell(identifier);
        }
        cell->setIconString(KRLocalUserInfoUtils::getUserAvatar());
        return cell;
    }
    if (path.section == 1) {
        const QString identifier = QStringLiteral("CERTIFYCELL");
        auto* cell = qobject_cast<KRPersonalCertifyCell*>(
            tableView->dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = new KRPersonalCertifyCell(identifier);
        }
        // The values are read from the store at each call, so after a change to the record a
        // reload of the table is enough to show it.
        cell->setName(KRLocalUserInfoUtils::getUserName());
        cell->setCertify(KRLocalUserInfoUtils::getUserAuth());
        return cell;
    }
    const QString identifier = QStringLiteral("Cell");
    ui::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    // What the three rows share is set once, here. The accessory and both texts are set below at
    // each use, since a reused cell may come from another row.
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Value1, identifier);
        cell->setSelectionStyle(ui::CellSelectionStyle::None);
        cell->setBackgroundColor(Qt::white);
        cell->textLabel()->setFont(fonts::systemFont(16));
        cell->textLabel()->setTextColor(QColor(153, 153, 153));
        cell->detailTextLabel()->setFont(fonts::systemFont(16));
        cell->detailTextLabel()->setTextColor(QColor(51, 51, 51));
    }
    // In the order of personalTitleArray_: phone, company, work number.
    const QJsonValue values[] = {KRLocalUserInfoUtils::getUserPhone(),
                                 KRLocalUserInfoUtils::getUserCompany(),
                                 KRLocalUserInfoUtils::getUserWorkId()};
    // The phone and the company open their change flows; the work number only shows.
    cell->setAccessoryType(path.row == 2 ? ui::CellAccessoryType::None
                                         : ui::CellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(personalTitleArray_.value(path.row));
    // value() gives an empty title for a row out of range, but a plain array has no such check,
    // hence the test on the row.
    cell->detailTextLabel()->setText(
        path.row >= 0 && path.row < 3 ? KRValue::textValue(values[path.row]) : QString());
    return cell;
}

qreal KRPersonalDetailController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                          const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    return path.section == 0 ? 65 : 50;
}

qreal KRPersonalDetailController::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    return section == 0 ? 0 : 15;
}

ui::View* KRPersonalDetailController::viewForHeaderInSection(ui::TableView* tableView,
                                                             int section) {
    Q_UNUSED(tableView);
    auto* header = new ui::View(QRectF(0, 0, ui::Screen::width(), section == 0 ? 0 : 15));
    header->setBackgroundColor(krpersonaldetail::pageGrey());
    return header;
}

void KRPersonalDetailController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                         const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    // Stands before the choice of section, so the gate holds for the avatar as well as for the
    // phone and the company.
    if (!KRAccountGate::passes()) {
        return;
    }
    if (path.section == 0) {
        createActionSheet();
        return;
    }
    // The identity row and the work number end here: a tap on them does nothing more.
    if (path.section != krpersonaldetail::kChangeSection ||
        (path.row != krpersonaldetail::kPhoneRow && path.row != krpersonaldetail::kCompanyRow)) {
        return;
    }
    // Both changes begin on the same screen with the phone number as stored. The flag tells them
    // apart: true from the phone row, false from the company row.
    auto* check = new KRChangePhoneOldController;
    check->setOldPhoneNumber(KRValue::textValue(KRLocalUserInfoUtils::getUserPhone()));
    check->setIsModifyPhone(path.row == krpersonaldetail::kPhoneRow);
    navigationController()->pushViewController(check, true);
}

// Avatar change.

void KRPersonalDetailController::createActionSheet() {
    // Kept in a member because the meaning of the button indexes depends on it; the click is then
    // read by the same answer the sheet was built with.
    hasCamera_ =
        imagepicker::ImagePickerController::isSourceTypeAvailable(imagepicker::SourceType::Camera);
    QStringList choices;
    if (hasCamera_) {
        choices << QStringLiteral("拍照");
    }
    choices << QStringLiteral("从相册选择");
    auto* sheet =
        new ui::ActionSheet(QString(), this, QStringLiteral("取消"), QString(), choices, this);
    sheet->setTag(kActionSheetTag);
    sheet->showInView(view());
}

void KRPersonalDetailController::actionSheetClickedButtonAtIndex(ui::ActionSheet* sheet,
                                                                 int index) {
    if (sheet->tag() != kActionSheetTag) {
        return;
    }
    // With a camera, 0 is the camera and 1 the library; without one, 0 is the library. Other
    // indexes, such as that of the cancel button, open nothing.
    if (hasCamera_ && index == 0) {
        pickFrom(imagepicker::SourceType::Camera);
    } else if (index == (hasCamera_ ? 1 : 0)) {
        pickFrom(imagepicker::SourceType::PhotoLibrary);
    }
}

void KRPersonalDetailController::actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet,
                                                                      int index) {
    Q_UNUSED(index);
    // Deleted once control is back in the event loop, because the sheet is still in use while this
    // call runs.
    sheet->deleteLater();
}

void KRPersonalDetailController::pickFrom(imagepicker::SourceType source) {
    auto* picker = new imagepicker::ImagePickerController;
    picker->setSourceType(source);
    // The editing step has to stay on, as the picture taken from the picker afterwards is
    // editedImage.
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void KRPersonalDetailController::imagePickerControllerDidFinishPickingMedia(
    imagepicker::ImagePickerController* picker, const imagepicker::MediaInfo& info) {
    picker->dismissViewController(true);
    // A new uuid for each picture keeps two uploads from sharing a name.
    saveImage(info.editedImage, CustomUtils::uuidString() + QStringLiteral(".jpeg"));
}

void KRPersonalDetailController::imagePickerControllerDidCancel(
    imagepicker::ImagePickerController* picker) {
    picker->dismissViewController(true);
}

void KRPersonalDetailController::saveImage(const QImage& image, const QString& name) {
    // The handler below captures these instead of this: a QPointer turns null when its object is
    // destroyed, and the answer may come after that.
    QPointer<KRPersonalDetailController> self(this);
    QPointer<ui::ViewController> stack(navigationController());
    // The picture picked last is the one that becomes the avatar: an earlier upload answered
    // after it is not heard.
    interfaceUploadData_ =
        KRLastingCall::start(this,
                             {.kind = krpersonaldetail::kAvatarUploadKind,
                              .type = 0x70,
                              .param = KRImageUpload::infoListParam(image, name, kJpegQuality),
                              .latestWins = true},
                             [self, stack](const KRResult& result, const KRError& error) {
                                 // Any step's error ends the chain there.
                                 if (error) {
                                     // The error is shown only while the screen is there to show
                                     // it for; the chain ends in either case.
                                     if (!core::isGone(self.data())) {
                                         MessageHUD::showError(error.domain());
                                     }
                                     return;
                                 }
                                 uploadAnswered(self, stack, result.value_or(QJsonObject()));
                             });
}

// Works through the pointers passed in, not through this, since the screen may be gone when the
// upload is answered. The store and the second call are handled either way.
void KRPersonalDetailController::uploadAnswered(QPointer<KRPersonalDetailController> screen,
                                                QPointer<ui::ViewController> stack,
                                                const QJsonObject& result) {
    QJsonValue uploaded;
    // The first image that is not blank is taken and the rest are ignored: from "", "a.jpg",
    // "b.jpg" it is "a.jpg". With none, uploaded stays null and the store is not touched.
    for (const QJsonValue& image : result.value(QStringLiteral("images")).toArray()) {
        if (!CustomStringUtils::isBlankString(image)) {
            KRLocalUserInfoUtils::updateUserAvatar(image);
            notes::NotificationCenter::defaultCenter().post(
                QStringLiteral("KRRefreshCourierUserView"));
            uploaded = image;
            break;
        }
    }
    // With the avatar as now stored, which may be the one from before this upload. After a
    // way out no record is left to store it in: the picture uploaded goes with the change,
    // which waits for the courier's next login.
    const QJsonValue record = defaults::value(QStringLiteral("localUserInfo"));
    // With a record, its avatar is sent: the new picture if the loop stored one, otherwise the
    // earlier one. Without a record, the uploaded picture itself is sent.
    const QJsonValue stored = record.isObject() ? record[QStringLiteral("avatar")] : uploaded;
    QJsonObject param;
    // A blank avatar is left out of the parameters, but the call still goes out.
    if (!CustomStringUtils::isBlankString(stored)) {
        param.insert(QStringLiteral("avatar"), stored);
    }
    // Without the change the service keeps the old avatar, and the next record fetched would
    // put it back: it goes also when the courier has left the screen.
    const bool gone = core::isGone(screen.data());
    // The navigation controller stands in for a screen that has gone. gone is read once, before
    // the call starts, so this choice and the update of the screen below agree.
    KRLastingCall* change =
        KRLastingCall::start(gone ? stack.data() : screen.data(),
                             {.kind = krpersonaldetail::kAvatarChangeKind,
                              .type = 0x77,
                              .param = param,
                              .latestWins = true},
                             [screen, stored](const KRResult& result, const KRError& error) {
                                 Q_UNUSED(result);
                                 // The service holds the avatar sent: so does the record, also
                                 // over a record read before the change went out and answered
                                 // after the upload (home asks for one each time it shows).
                                 if (!error && !CustomStringUtils::isBlankString(stored)) {
                                     KRLocalUserInfoUtils::updateUserAvatar(stored);
                                 }
                                 // Checked again, as the screen may have left between the start of
                                 // this call and its answer. The store is written first, so the
                                 // reload in avatarChanged already finds the new avatar.
                                 if (!core::isGone(screen.data())) {
                                     screen->avatarChanged(error);
                                 }
                             });
    // The pointer to the call and the table belong to the screen, so neither is touched once it
    // has gone. The reload shows the picture before the service has confirmed the change.
    if (!gone) {
        screen->updateUserAvatarInterface_ = change;
        screen->tableView()->reloadData();
    }
}

void KRPersonalDetailController::avatarChanged(const KRError& error) {
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // The record is fetched anew and its answer reloads the table again in interface; the reload
    // here shows the stored avatar without waiting for it.
    courierDetailRequest();
    tableView()->reloadData();
}

void KRPersonalDetailController::interface(KRInterface* interface, const KRResult& result,
                                           const KRError& error) {
    if (!interface) {
        return;
    }
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // The courier may have logged out while the request was under way; the answer is then not
    // written to the store. The table reloads in both cases and shows what the store holds.
    if (interface == getInfoInterface_.get() && KRLocalUserInfoUtils::userLoggedIn()) {
        KRLocalUserInfoUtils::updateFromCourierInfo(result.value_or(QJsonObject()),
                                                    courierInfoAskedAt_);
    }
    tableView()->reloadData();
}

/*
 * Collects the name, the identity card number and three photos, keeps them as a draft, and leads
 * on to the company picker. Photo addresses live in the shared KRSelfInfomation record, while name
 * and number stay in their fields until the next button has checked everything. A photo goes from
 * a tap through the sample overlay and the action sheet to the image picker, then into an upload
 * whose answer fills the record and the draft. photoType_ carries the choice through those steps,
 * and slotOf supplies what differs between the photos. The draft is saved on leaving, on
 * termination and after an upload.
 */
#include "KRCompleteInfoController.h"

#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Account/KRCompanySelectController.h"
#include "Base/CustomStringUtils.h"
#include "Base/KRLastingCall.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Model/KRSelfInfomation.h"
#include "Network/CustomUtils.h"
#include "Network/KRImageUpload.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Application/Application.h"
#include "Console/Console.h"
#include "Core/Presence.h"
#include "Defaults/Defaults.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "WebImage/WebImage.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QJsonArray>
#include <tuple>

namespace krcompleteinfo {

// One key holds the whole draft as a JSON object. initializeReCompleteInfo reads it, while
// keepUploadedPhoto and onClickSaveCompleteInfo write it, so the three must agree on the names
// inside.
const QString kSavedFormKey = QStringLiteral("Complete_User_Info");
const QString kCardPrompt = QStringLiteral("请确保您的身份证摆正平整，信息清晰可见");
// Two to six characters from 一 to 龥; a single character, a Latin letter or a space makes the name
// fail.
const QString kNamePattern = QStringLiteral("^[一-龥]{2,6}+$");
// Tested while the number is being typed, so it has to accept unfinished numbers and the empty
// text left by deleting the last character. Letters other than X get through here and are refused
// by kIdPattern.
const QString kIdTypingPattern = QStringLiteral("^[a-zA-Z0-9]{0,18}$");
// Fifteen digits, eighteen digits, or seventeen digits followed by X or x. Only the shape is
// tested; the check character is not computed.
const QString kIdPattern = QStringLiteral("^(\\d{15}$|^\\d{18}$|^\\d{17}(\\d|X|x))$");
// These two stored states get a form filled in beforehand; with any other value
// initializeReCompleteInfo leaves the fields empty.
constexpr qint64 kNotSubmitted = 0;
constexpr qint64 kRefused = 4;

QColor pageGrey() {
    return QColor(238, 238, 238);
}

bool blank(const QString& text) {
    return CustomStringUtils::isBlankString(text);
}

// While a Chinese input method composes, the text holds unfinished syllables: cutting it then
// would cut them.
bool composingChinese(const ui::TextField* field) {
    const QLocale locale = QGuiApplication::inputMethod()->locale();
    // Marked text counts only under a Chinese input method whose script is not Traditional. Under
    // any other, the name is cut at once, marked or not.
    return field->hasMarkedText() && locale.language() == QLocale::Chinese &&
           locale.script() != QLocale::TraditionalHanScript;
}

}  // namespace krcompleteinfo

// What each photo is: its sample, its placeholder, where its address lives in the shared
// record, its key in the saved form, and the slot of its uploads.
struct KRCompleteInfoController::PhotoSlot {
    const char* sample;
    // Being a reference, it must bind to a string that lives as long as the table, as the static
    // avatar prompt and the namespace constant do.
    const QString& prompt;
    const char* placeholder;
    // A pointer to member, so record.*slot.field reads or writes the right address without a
    // switch over the photo types.
    QString KRSelfInfomation::*field;
    // Used in the draft only. The submission body of KRCompanyInfoController has its own names:
    // the back of the card is reCardImage here and reCardImg there.
    const char* formKey;
    const char* uploadKind;
};

// The type is the index, so the entries must stay in the order avatar, card front, card back.
// qBound moves a value out of range to the nearest end: 7 gives the card back and -1 the avatar.
const KRCompleteInfoController::PhotoSlot& KRCompleteInfoController::slotOf(int photoType) {
    static const QString kAvatarPrompt = QStringLiteral("上传您的头像");
    static const PhotoSlot kSlots[] = {
        {"personal_courier_icon", kAvatarPrompt, "personal_icon_img", &KRSelfInfomation::headIcon,
         "avatar", "certification.avatar"},
        {"personal_IDplate", krcompleteinfo::kCardPrompt, "personal_cardFront",
         &KRSelfInfomation::cardIdImage, "cardImage", "certification.cardFront"},
        {"personal_cardReverse_example", krcompleteinfo::kCardPrompt, "personal_cardReverse",
         &KRSelfInfomation::reCardImg, "reCardImage", "certification.cardBack"},
    };
    return kSlots[qBound(0, photoType, 2)];
}

KRCompleteInfoController::KRCompleteInfoController() = default;

KRCompleteInfoController::~KRCompleteInfoController() {
    // Shown or not, it goes with the screen: it never stays over the screens after it.
    delete sampleplateView_.data();
}

void KRCompleteInfoController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(krcompleteinfo::pageGrey());
    adaptNavBarWithBgTag(2, QStringLiteral("完善资料"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    // The views come first, because initializeReCompleteInfo writes into the fields and the image
    // views.
    createView();
    initializeReCompleteInfo();
    nameField_->addAction(ui::ControlEvent::EditingChanged, this,
                          [this] { textFieldValueChanged(); });
}

// Places the blocks down the page: the avatar block ends at 230, the two rows of 50.5 end at 331,
// and the photo block runs from 346 to 506. The next button takes 524 to 564 and the reminder 576
// to 592, from which viewDidAppear derives the content height of 612.
void KRCompleteInfoController::createView() {
    const qreal w = ui::Screen::width();
    const qreal h = ui::Screen::height();
    const qreal top = kNavBarHeight;
    scrollView_ = new ui::ScrollView(QRectF(0, top, w, h - top));
    scrollView_->setBackgroundColor(Qt::transparent);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(this);
    view()->addSubview(scrollView_);

    // The member function pointer is captured by value, so the gesture can still call it after
    // createView has returned.
    auto tapTo = [this](ui::View* target, void (KRCompleteInfoController::*action)()) {
        target->setUserInteractionEnabled(true);
        target->addGestureRecognizer(new ui::TapGestureRecognizer(
            [this, action](ui::GestureRecognizer*) { (this->*action)(); }));
    };

    auto* courierIconView = courierIconView_ = new ui::View(QRectF(0, 0, w, 230));
    courierIconView->setBackgroundColor(Qt::white);
    scrollView_->addSubview(courierIconView);
    iconView_ = new ui::ImageView(QRectF((w - 72) / 2, h * 30 / 667, 72, 70));
    iconView_->setImage(ui::Image::named(slotOf(Avatar).placeholder));
    iconView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    iconView_->setClipsToBounds(true);
    tapTo(iconView_, &KRCompleteInfoController::showiconSamplePlateView);
    courierIconView->addSubview(iconView_);
    alertLabel_ = new ui::Label(QRectF(0, iconView_->frame().bottom() + 10, w, 16));
    alertLabel_->setText(QStringLiteral("上传头像"));
    alertLabel_->setFont(fonts::systemFont(14));
    alertLabel_->setTextColor(KRAccountRules::hintGrey());
    alertLabel_->setTextAlignment(Qt::AlignCenter);
    courierIconView->addSubview(alertLabel_);

    // Returns the row together with its field, so that std::tie can set both members in one step.
    // The extra half point of height holds the hairline under the field.
    auto row = [&](qreal y, const QString& placeholder) {
        auto* rowView = new ui::View(QRectF(0, y, w, 50.5));
        rowView->setBackgroundColor(Qt::white);
        scrollView_->addSubview(rowView);
        ui::TextField* field =
            KRAccountViews::field(QRectF(0, 0, w, 50), placeholder, 14,
                                  KRAccountRules::enteredText(), KRAccountRules::hintGrey());
        field->setTextAlignment(Qt::AlignCenter);
        field->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
        field->setDelegate(this);
        rowView->addSubview(field);
        rowView->addSubview(
            KRAccountViews::rule(QRectF(15, 50, w - 15, 0.5), KRAccountRules::hairline()));
        return std::pair{rowView, field};
    };
    std::tie(nameView_, nameField_) =
        row(courierIconView->frame().bottom(), QStringLiteral("请输入姓名"));
    std::tie(IDView_, IDField_) =
        row(courierIconView->frame().bottom() + 50.5, QStringLiteral("请输入身份证号"));
    IDField_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);

    auto* photoBlock = photoView_ =
        new ui::View(QRectF(0, courierIconView->frame().bottom() + 101 + 15, w, 160));
    photoBlock->setBackgroundColor(Qt::white);
    scrollView_->addSubview(photoBlock);
    // The photo sizes scale from a screen of 375 by 667. There each photo is 162 by 104 and the
    // left margin is (375 - 324 - 20) / 2 = 15.5, which centres the pair with 20 between them.
    // Width and height scale separately, so the shape follows the proportions of the screen.
    const qreal photoW = w * 162 / 375;
    const qreal photoH = h * 104 / 667;
    const qreal left = (w - 2 * photoW - 20) / 2;
    IDPhotoFrontView_ = new ui::ImageView(QRectF(left, (160 - photoH) / 2, photoW, photoH));
    IDPhotoBackView_ =
        new ui::ImageView(QRectF(left + photoW + 20, (160 - photoH) / 2, photoW, photoH));
    IDPhotoFrontView_->setImage(ui::Image::named(slotOf(CardFront).placeholder));
    IDPhotoBackView_->setImage(ui::Image::named(slotOf(CardBack).placeholder));
    for (ui::ImageView* card : {IDPhotoFrontView_, IDPhotoBackView_}) {
        // Aspect fill can draw a picture larger than its frame, so clipping is needed to keep it
        // off its neighbours.
        card->setContentMode(ui::ContentMode::ScaleAspectFill);
        card->setClipsToBounds(true);
        photoBlock->addSubview(card);
    }
    tapTo(IDPhotoFrontView_, &KRCompleteInfoController::showIDFrontSamplePlateView);
    tapTo(IDPhotoBackView_, &KRCompleteInfoController::showIDBackSamplePlateView);

    nextButton_ = KRAccountViews::filledButton(
        QRectF(30, photoBlock->frame().bottom() + 18, w - 60, 40), QStringLiteral("下一步"), 16,
        KRAccountRules::accentGreen(), 2);
    nextButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                           [this] { nextButtonDidClicked(); });
    scrollView_->addSubview(nextButton_);

    alertButton_ = new ui::View(QRectF(0, nextButton_->frame().bottom() + 12, w, 16));
    alertButton_->setUserInteractionEnabled(false);
    const QString remind = QStringLiteral("通过快递员认证后可正常接单");
    const QFont remindFont = fonts::systemFont(12);
    // The icon, a gap of 5 and the text are centred as one group, so the text width has to be
    // known before anything is placed.
    const qreal textW = QFontMetricsF(remindFont).horizontalAdvance(remind) + 2;
    const ui::Image remindImage = ui::Image::named("personal_remind");
    const qreal imageW = remindImage.size().width();
    const qreal start = (w - imageW - 5 - textW) / 2;
    auto* remindIcon = new ui::ImageView(remindImage);
    remindIcon->setFrame(
        QRectF(start, (16 - remindImage.size().height()) / 2, imageW, remindImage.size().height()));
    alertButton_->addSubview(remindIcon);
    auto* remindLabel = new ui::Label(QRectF(start + imageW + 5, 0, textW, 16));
    remindLabel->setText(remind);
    remindLabel->setFont(remindFont);
    remindLabel->setTextColor(KRAccountRules::hintGrey());
    alertButton_->addSubview(remindLabel);
    scrollView_->addSubview(alertButton_);
}

// Fills the form from the stored user info after a refusal, or from the draft when nothing was
// submitted. The draft is loaded into completeUserInfoDic_ before the state is looked at, because
// later saves add to that object whichever source was shown.
void KRCompleteInfoController::initializeReCompleteInfo() {
    const QJsonValue saved = defaults::value(krcompleteinfo::kSavedFormKey);
    if (saved.isObject()) {
        completeUserInfoDic_ = saved.toObject();
    }
    const qint64 auth = KRValue::integerValue(KRLocalUserInfoUtils::getUserAuth());
    QJsonValue avatar, name, card, front, back;
    if (auth == krcompleteinfo::kRefused) {
        avatar = KRLocalUserInfoUtils::getUserAvatar();
        name = KRLocalUserInfoUtils::getUserName();
        card = KRLocalUserInfoUtils::getUserCard();
        front = KRLocalUserInfoUtils::getUserCardImage();
        back = KRLocalUserInfoUtils::getUserReCardImage();
    } else if (auth == krcompleteinfo::kNotSubmitted) {
        avatar = completeUserInfoDic_.value(QStringLiteral("avatar"));
        name = completeUserInfoDic_.value(QStringLiteral("userName"));
        card = completeUserInfoDic_.value(QStringLiteral("cardId"));
        front = completeUserInfoDic_.value(QStringLiteral("cardImage"));
        back = completeUserInfoDic_.value(QStringLiteral("reCardImage"));
    } else {
        return;
    }
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    const QJsonValue photos[] = {avatar, front, back};
    // The loop value is both the photo type and the position in photos, so that array must keep
    // the order of slotOf. A blank address is passed over and leaves the record's present one
    // alone.
    for (int type = Avatar; type <= CardBack; ++type) {
        if (CustomStringUtils::isBlankString(photos[type])) {
            continue;
        }
        const QString address = photos[type].toString();
        webimage::setImageWithURL(imageViewOfType(type), QUrl(address),
                                  ui::Image::named(slotOf(type).placeholder));
        // nextButtonDidClicked checks the record and not the image views, so without this it would
        // ask for a photo that is already on show.
        record.*slotOf(type).field = address;
    }
    if (!CustomStringUtils::isBlankString(name)) {
        nameField_->setText(name.toString());
    }
    if (!CustomStringUtils::isBlankString(card)) {
        IDField_->setText(card.toString());
    }
    showAvatarHint(CustomStringUtils::isBlankString(avatar));
}

void KRCompleteInfoController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    scrollView_->setContentSize(QSizeF(ui::Screen::width(), alertButton_->frame().bottom() + 20));
    // Dropping the earlier connection keeps it at one, however often the screen appears. The first
    // time there is nothing to drop, and Qt accepts that.
    QObject::disconnect(terminateConnection_);
    // Leaving the screen already saves the draft; this covers the application ending while the
    // form is still up.
    terminateConnection_ = connect(&app::Application::shared(), &app::Application::willTerminate,
                                   this, [this] { onClickSaveCompleteInfo(); });
}

void KRCompleteInfoController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    onClickSaveCompleteInfo();
}

// This overlay gets a delegate, unlike the one in KRCompanyInfoController, because its camera and
// album choices are handled by this screen.
KRSampleplateView* KRCompleteInfoController::sampleplateView() {
    if (!sampleplateView_) {
        sampleplateView_ = new KRSampleplateView(ui::Screen::bounds(), this);
        sampleplateView_->setDelegate(this);
    }
    return sampleplateView_;
}

ui::ImageView* KRCompleteInfoController::imageViewOfType(int photoType) const {
    ui::ImageView* const views[] = {iconView_, IDPhotoFrontView_, IDPhotoBackView_};
    return views[qBound(0, photoType, 2)];
}

// The name is cut after a change instead of being refused before it, so that composing can go past
// the limit for a moment. The length is looked at again on the next change.
void KRCompleteInfoController::textFieldValueChanged() {
    if (krcompleteinfo::composingChinese(nameField_)) {
        return;
    }
    const QString text = nameField_->text();
    if (text.size() > kNameLength) {
        nameField_->setText(ui::TextCut::left(text, kNameLength));
    }
}

bool KRCompleteInfoController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                               int length,
                                                               const QString& replacement) {
    if (field != IDField_) {
        return true;
    }
    const QString next = field->text().replace(location, length, replacement);
    // An edit that does not fit is refused whole: pasting 20 digits leaves the number as it was.
    // The name passes freely above, since its limit is applied in textFieldValueChanged.
    return next.size() <= kIdLength &&
           KRAccountRules::matchesWhole(next, krcompleteinfo::kIdTypingPattern);
}

bool KRCompleteInfoController::textFieldShouldReturn(ui::TextField* field) {
    field->resignFirstResponder();
    return true;
}

void KRCompleteInfoController::scrollViewDidEndDragging(ui::ScrollView* scrollView,
                                                        bool willDecelerate) {
    Q_UNUSED(scrollView);
    Q_UNUSED(willDecelerate);
    view()->endEditing();
}

void KRCompleteInfoController::showiconSamplePlateView() {
    showSamplePlate(Avatar);
}

void KRCompleteInfoController::showIDFrontSamplePlateView() {
    showSamplePlate(CardFront);
}

void KRCompleteInfoController::showIDBackSamplePlateView() {
    showSamplePlate(CardBack);
}

// Shows the action sheet and the sample overlay together for one photo. The type stored here is
// what saveImage reads once a picture has been picked.
void KRCompleteInfoController::showSamplePlate(int photoType) {
    view()->endEditing();
    auto* sheet = new ui::ActionSheet(QString(), this, QStringLiteral("取消"), QString(),
                                      {QStringLiteral("拍照"), QStringLiteral("从相册选择")}, this);
    sheet->showInView(view());
    KRSampleplateView* overlay = sampleplateView();
    overlay->setPhotoName(QString::fromLatin1(slotOf(photoType).sample));
    overlay->setPrompt(slotOf(photoType).prompt);
    photoType_ = photoType;
    overlay->show();
}

void KRCompleteInfoController::actionSheetClickedButtonAtIndex(ui::ActionSheet* sheet, int index) {
    Q_UNUSED(sheet);
    // The overlay goes away for every answer, cancelling included. Index 0 is the camera and 1 the
    // album, the order in which showSamplePlate lists the titles; any other index opens nothing.
    sampleplateView()->dismiss();
    if (index == 0) {
        KRSV_sampleplateViewDidSelectCamera(sampleplateView());
    } else if (index == 1) {
        KRSV_sampleplateViewDidSelectPhoto(sampleplateView());
    }
}

void KRCompleteInfoController::actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet,
                                                                    int index) {
    Q_UNUSED(index);
    // Each tap on a photo makes a new sheet, so it is freed here. deleteLater puts that off until
    // control is back in the event loop, as the sheet may still be in the middle of this call.
    sheet->deleteLater();
}

void KRCompleteInfoController::KRSV_sampleplateViewDidSelectPhoto(KRSampleplateView* view) {
    Q_UNUSED(view);
    if (!imagepicker::ImagePickerController::isSourceTypeAvailable(
            imagepicker::SourceType::PhotoLibrary)) {
        console::log(QStringLiteral("相册不可用"));
        return;
    }
    setUpImagePickerView(imagepicker::SourceType::PhotoLibrary);
}

void KRCompleteInfoController::KRSV_sampleplateViewDidSelectCamera(KRSampleplateView* view) {
    Q_UNUSED(view);
    // A device may have no camera to offer; then a line goes to the console and no picker opens.
    if (!imagepicker::ImagePickerController::isSourceTypeAvailable(
            imagepicker::SourceType::Camera)) {
        console::log(QStringLiteral("相机不可用"));
        return;
    }
    setUpImagePickerView(imagepicker::SourceType::Camera);
}

void KRCompleteInfoController::setUpImagePickerView(imagepicker::SourceType source) {
    auto* picker = new imagepicker::ImagePickerController;
    picker->setSourceType(source);
    // Has to stay on, because the finish handler uploads the edited image and not the one first
    // picked.
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    // The style is changed just for the picker, so the finish and cancel handlers must both put
    // LightContent back.
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::Default);
    presentViewController(picker, true);
}

void KRCompleteInfoController::imagePickerControllerDidFinishPickingMedia(
    imagepicker::ImagePickerController* picker, const imagepicker::MediaInfo& info) {
    picker->dismissViewController(true);
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::LightContent);
    // A fresh uuid gives each picture its own file name, also when the same photo is taken again.
    saveImage(info.editedImage, CustomUtils::uuidString() + QStringLiteral(".jpeg"));
}

void KRCompleteInfoController::imagePickerControllerDidCancel(
    imagepicker::ImagePickerController* picker) {
    picker->dismissViewController(true);
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::LightContent);
}

void KRCompleteInfoController::saveImage(const QImage& image, const QString& name) {
    // The type is fixed when the upload starts, and the callback captures it by value. If the
    // courier taps the card front while the avatar is on its way, photoType_ changes but the
    // avatar's address still lands in the avatar's slot.
    uploadingPhotoType_ = photoType_;
    QPointer<KRCompleteInfoController> self(this);
    // One upload per photo at a time, from this screen or one opened again: a later one of the
    // same photo replaces this one, whose answer then reaches nobody; another photo's upload
    // leaves it be.
    interfaceUploadData_ = KRLastingCall::start(
        this,
        {.kind = QLatin1String(slotOf(uploadingPhotoType_).uploadKind),
         .type = 0x70,
         .param = KRImageUpload::infoListParam(image, name, kJpegQuality),
         .latestWins = true},
        [self, type = uploadingPhotoType_](const KRResult& result, const KRError& error) {
            // Being gone holds back only the message and the views. keepUploadedPhoto runs either
            // way, so it must not depend on the screen object.
            const bool gone = core::isGone(self.data());
            // A failed upload writes nothing, so an earlier address of this photo stays in the
            // record and the draft.
            if (error) {
                if (!gone) {
                    MessageHUD::showError(error.domain());
                }
                return;
            }
            const QString address = keepUploadedPhoto(type, result);
            if (!gone) {
                self->photoUploaded(type, address);
            }
        });
}

// The photo's address goes into the record and the saved form also when the courier has left
// the screen before the answer: the form opened again shows the photo rather than asking for
// it a second time.
QString KRCompleteInfoController::keepUploadedPhoto(int type, const KRResult& result) {
    const QJsonArray images =
        result ? result->value(QStringLiteral("images")).toArray() : QJsonArray();
    // Takes the first address that is not blank and ignores those after it. With none, the result
    // is an empty string and neither the record nor the draft changes.
    for (const QJsonValue& image : images) {
        if (CustomStringUtils::isBlankString(image)) {
            continue;
        }
        const PhotoSlot& slot = slotOf(type);
        KRSelfInfomation::shareSelfInfomation().*slot.field = image.toString();
        // The draft is read afresh and written back with one key changed, so its other entries
        // survive. If none is stored yet, toObject gives an empty object to start from.
        QJsonObject form = defaults::value(krcompleteinfo::kSavedFormKey).toObject();
        form.insert(QLatin1String(slot.formKey), image);
        defaults::setValue(krcompleteinfo::kSavedFormKey, form);
        return image.toString();
    }
    return QString();
}

// The record already holds the new address at this point, and the save at the end relies on that:
// it writes the screen's own copy of the draft over the stored one and takes the photo from the
// record. An empty address leaves the present picture in place.
void KRCompleteInfoController::photoUploaded(int type, const QString& address) {
    if (!address.isEmpty()) {
        webimage::setImageWithURL(imageViewOfType(type), QUrl(address),
                                  ui::Image::named(slotOf(type).placeholder));
    }
    showAvatarHint(krcompleteinfo::blank(KRSelfInfomation::shareSelfInfomation().headIcon));
    onClickSaveCompleteInfo();
}

void KRCompleteInfoController::showAvatarHint(bool shown) {
    alertLabel_->setHidden(!shown);
    QRectF frame = alertLabel_->frame();
    frame.setHeight(shown ? 16 : 1);
    alertLabel_->setFrame(frame);
}

// Merges the form into completeUserInfoDic_ and stores the whole object. Name and number are taken
// from the fields unchecked, so a half-typed number is kept and shown again; the photos come from
// the record.
void KRCompleteInfoController::onClickSaveCompleteInfo() {
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    const std::pair<const char*, QString> values[] = {
        {"cardId", IDField_->text()},      {"userName", nameField_->text()},
        {"avatar", record.headIcon},       {"cardImage", record.cardIdImage},
        {"reCardImage", record.reCardImg},
    };
    // An emptied field keeps its last value in the form: only what is there is written.
    for (const auto& [key, value] : values) {
        if (!krcompleteinfo::blank(value)) {
            completeUserInfoDic_.insert(QLatin1String(key), value);
        }
    }
    defaults::setValue(krcompleteinfo::kSavedFormKey, completeUserInfoDic_);
}

bool KRCompleteInfoController::verifyIDNumberCorrectly() const {
    return KRAccountRules::matchesWhole(IDField_->text(), krcompleteinfo::kIdPattern);
}

// The checks run in order and the first failure picks the message, so missing entries are reported
// before wrong ones. A number of 16 digits fails on its length; fourteen digits and an X have a
// valid length of 15 but fail the pattern after it.
void KRCompleteInfoController::nextButtonDidClicked() {
    view()->endEditing();
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    const QString name = nameField_->text();
    const QString number = IDField_->text();
    const struct Check {
        bool passes;
        const char* message;
    } checks[] = {
        {!krcompleteinfo::blank(name), "请输入姓名"},
        {!krcompleteinfo::blank(number), "请输入身份证号"},
        {!krcompleteinfo::blank(record.headIcon), "请上传头像"},
        {!krcompleteinfo::blank(record.cardIdImage), "请上传身份证正面照片"},
        {!krcompleteinfo::blank(record.reCardImg), "请上传身份证反面照片"},
        {KRAccountRules::matchesWhole(name, krcompleteinfo::kNamePattern), "请输入正确的姓名"},
        {number.size() == 15 || number.size() == 18, "身份证号为15或者18位"},
        {verifyIDNumberCorrectly(), "请输入正确的身份证号"},
    };
    for (const Check& check : checks) {
        if (!check.passes) {
            MessageHUD::showError(QString::fromUtf8(check.message));
            return;
        }
    }
    // Name and number reach the record only here, once every check has passed;
    // KRCompanyInfoController later builds the submission from them.
    KRSelfInfomation& shared = KRSelfInfomation::shareSelfInfomation();
    shared.userName = name;
    shared.cardId = number;
    auto* picker = new KRCompanySelectController;
    // Set before the push, so the picker has the flag by the time it is shown.
    picker->setIsFromCompleteInfo(true);
    navigationController()->pushViewController(picker, true);
}

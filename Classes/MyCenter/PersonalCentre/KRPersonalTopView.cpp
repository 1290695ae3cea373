/*
 * Shows the courier's profile header and guards the change of avatar. The constructor builds all
 * the views, and updatePersonalInfo later fills them from the stored record, then lays out the
 * work number line again because its width follows the text. Taps on the picture and on the camera
 * button both go to changePhoto, which reads the record anew and either shows an error or passes
 * the request to the delegate.
 */
#include "KRPersonalTopView.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/KRStarGradeView.h"
#include "Base/Views/MessageHUD.h"
#include "Defaults/Defaults.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "WebImage/WebImage.h"

#include <QJsonObject>

namespace personaltop {

// Side of the translucent disc behind the avatar: the 75 of the picture plus a rim of 2 on either
// side.
constexpr qreal kBackSide = 79;

// Gives an empty object when the stored value is no object, so the lookups that follow find
// undefined values.
QJsonObject storedRecord() {
    return defaults::value(QStringLiteral("localUserInfo")).toObject();
}

ui::Label* whiteLabel(const QRectF& frame, Qt::Alignment alignment) {
    auto* label = new ui::Label(frame);
    label->setFont(fonts::systemFont(14));
    label->setTextColor(Qt::white);
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace personaltop

KRPersonalTopView::KRPersonalTopView(const QRectF& frame) : ui::View(frame) {
    setBackgroundColor(Qt::transparent);
    createView();
}

void KRPersonalTopView::createView() {
    using personaltop::kBackSide;
    using personaltop::whiteLabel;
    const qreal w = ui::Screen::width();
    // Centred across the screen: at a width of 375 it starts at x = 148. The views below take
    // their height from this frame.
    headBackView_ = new ui::View(QRectF((w - kBackSide) / 2, 84, kBackSide, kBackSide));
    // The cast cuts 76.5 down to an alpha of 76.
    headBackView_->setBackgroundColor(QColor(255, 255, 255, int(0.3 * 255)));
    headBackView_->setCornerRadius(39);
    addSubview(headBackView_);
    headImage_ = new ui::ImageView(QRectF(2, 2, 75, 75));
    headImage_->setCornerRadius(37);
    headImage_->setClipsToBounds(true);
    headImage_->setBorder(2, QColor(255, 255, 255, int(0.6 * 255)));
    headImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
    headImage_->setImage(ui::Image::named("personal_trueImageIcon"));
    headImage_->addGestureRecognizer(
        new ui::TapGestureRecognizer([this](ui::GestureRecognizer*) { changePhoto(); }));
    headBackView_->addSubview(headImage_);

    const qreal top = headBackView_->frame().y();
    // Added after the disc so that it lies over it. It starts at the screen's middle and 37 below
    // the disc's top, covering the lower right of the avatar and reaching 21 below it.
    cameraButton_ = new ui::Button(QRectF(w / 2, top + 37, 50, 63));
    cameraButton_->setImage(ui::Image::named("personal_takephoto"));
    cameraButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { changePhoto(); });
    addSubview(cameraButton_);

    courierName_ = whiteLabel(QRectF(50, top + 94, w - 100, 14), Qt::AlignHCenter);
    addSubview(courierName_);
    courierCity_ =
        whiteLabel(QRectF(50, courierName_->frame().bottom() + 10, w - 100, 14), Qt::AlignHCenter);
    addSubview(courierCity_);
    // Has neither x position nor width yet; only its y counts, which placeWorkLine keeps.
    courierWorkId_ =
        whiteLabel(QRectF(0, courierCity_->frame().bottom() + 10, 0, 14), Qt::AlignRight);
    addSubview(courierWorkId_);
    viewStar_ = new KRStarGradeView(QRectF(0, 0, 60, 14));
    addSubview(viewStar_);
    courierEvaluate_ = new ui::Label(QRectF(0, 0, 25, 12));
    courierEvaluate_->setFont(fonts::systemFont(9));
    courierEvaluate_->setTextColor(Qt::white);
    courierEvaluate_->setTextAlignment(Qt::AlignHCenter);
    courierEvaluate_->setBackgroundColor(QColor(32, 198, 122));
    courierEvaluate_->setCornerRadius(6);
    courierEvaluate_->setClipsToBounds(true);
    addSubview(courierEvaluate_);
    // Called already here, so that the stars and badge have their places before any record is
    // shown.
    placeWorkLine();
}

// Centres work number, stars and badge as one group. Beside the text they take 5 + 7 + 60 + 12 +
// 25 = 109, counted as 110. On a screen 375 wide with a text of 85, the label runs from 90 to 180,
// the stars from 187 to 247 and the badge from 259 to 284. Call it again whenever the work number
// changes.
void KRPersonalTopView::placeWorkLine() {
    const qreal w = ui::Screen::width();
    const qreal text =
        ui::TextLayout::singleLineWidth(courierWorkId_->text(), courierWorkId_->font());
    const QRectF work((w - text - 110) / 2, courierWorkId_->frame().y(), text + 5, 14);
    courierWorkId_->setFrame(work);
    viewStar_->setFrame(QRectF(work.right() + 7, work.y() + 1.5, 60, 14));
    courierEvaluate_->setFrame(
        QRectF(viewStar_->frame().right() + 12, viewStar_->frame().y() + 1, 25, 12));
}

// Blank values are passed over, so the picture, name, city and work number keep what they showed
// before instead of being cleared.
void KRPersonalTopView::updatePersonalInfo() {
    const QJsonObject record = personaltop::storedRecord();
    const QJsonValue avatar = record.value(QStringLiteral("avatar"));
    if (!CustomStringUtils::isBlankString(avatar)) {
        webimage::setImageWithURL(headImage_, QUrl(KRValue::textValue(avatar)),
                                  ui::Image::named("personal_trueImageIcon"));
    }
    const QJsonValue name = record.value(QStringLiteral("name"));
    if (!CustomStringUtils::isBlankString(name)) {
        courierName_->setText(KRValue::textValue(name));
    }
    const QJsonValue city = record.value(QStringLiteral("mainAddr"));
    if (!CustomStringUtils::isBlankString(city)) {
        courierCity_->setText(KRValue::textValue(city));
    }
    const QJsonValue star = record.value(QStringLiteral("star"));
    if (record.contains(QStringLiteral("star"))) {
        courierEvaluate_->setText(QString::asprintf("%.1f", KRValue::doubleValue(star)));
    }
    const QJsonValue workId = record.value(QStringLiteral("workId"));
    if (!CustomStringUtils::isBlankString(workId)) {
        courierWorkId_->setText(QStringLiteral("工号: %1").arg(KRValue::textValue(workId)));
    }
    // Must come after the work number is set, since the whole line is centred by that text's
    // width.
    placeWorkLine();
    setStarViewWithEvaluate(KRValue::integerOfDouble(KRValue::doubleValue(star)));
}

// avatarImage_ holds only a picture given here; one loaded from the record's address goes straight
// to the image view and leaves this field as it was.
void KRPersonalTopView::setAvatarImage(const ui::Image& image) {
    avatarImage_ = image;
    headImage_->setImage(image);
}

void KRPersonalTopView::setStarViewWithEvaluate(qint64 evaluate) {
    viewStar_->setProgress(evaluate);
    viewStar_->display();
}

// The record is read at the time of the tap, so a state stored since the last update already
// counts. The lock is tested before the approval, so a frozen courier is told of the freeze even
// when "auth" is 3.
void KRPersonalTopView::changePhoto() {
    const QJsonObject record = personaltop::storedRecord();
    if (KRValue::integerValue(record.value(QStringLiteral("lock"))) == 1) {
        MessageHUD::showError(QStringLiteral("您的账户已经被冻结"));
        return;
    }
    // Only 3 lets the request through to the delegate; any other value ends in the message about
    // the missing approval.
    if (KRValue::integerValue(record.value(QStringLiteral("auth"))) == 3) {
        // Without a delegate an approved tap ends quietly, with no message.
        if (KRPersonalTopViewDelegate* d = delegate_.get()) {
            d->headImageChangeClick();
        }
        return;
    }
    MessageHUD::showError(QStringLiteral("您的身份信息未审核通过，无法使用"));
}

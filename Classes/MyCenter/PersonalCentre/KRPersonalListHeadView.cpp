/*
 * Draws the courier header and decides, from the stored record, which of its state-dependent parts
 * show. The constructor builds only the fixed parts; the state tag, resubmit button and score area
 * are made on first need and afterwards just hidden, shown or refilled. updatePersonCenterHeadView
 * fills in the name and company first and then hands over to setUpInitializeCheckUpInfo, which
 * picks the parts by "lock" and "auth". That order matters, because the tag is placed from the
 * name's frame and the score area and button from the company's. Taps end in the delegate.
 */
#include "KRPersonalListHeadView.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/KRStarGradeView.h"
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

#include <QFontMetricsF>
#include <QJsonObject>
#include <cmath>

namespace personalhead {

constexpr qreal kAvatar = 58;
const QColor kOrangeRed(255, 91, 17);
const QColor kGreen(32, 198, 122);
const QString kResubmit = QStringLiteral("重新提交审核");

// Read afresh on each call, so a changed record shows at the next update. A stored value that is
// no object gives an empty one, in which lookups yield undefined values instead of failing.
QJsonObject storedRecord() {
    return defaults::value(QStringLiteral("localUserInfo")).toObject();
}

QString shownText(const QJsonValue& value) {
    return CustomStringUtils::isBlankString(value) ? QString("") : KRValue::textValue(value);
}

}  // namespace personalhead

KRPersonalListHeadView::KRPersonalListHeadView(const QRectF& frame) : ui::View(frame) {
    setItems();
}

// The height comes from the font alone, so an empty text still has a full line's height while its
// width depends on the text.
QSizeF KRPersonalListHeadView::sizeOfString(const QString& text, const QFont& font) {
    return QSizeF(ui::TextLayout::singleLineWidth(text, font), QFontMetricsF(font).height());
}

void KRPersonalListHeadView::setItems() {
    // The offset shrinks as the screen grows: 48 at a height of 750, about 54 at 667.
    const qreal top = 48 * 750 / ui::Screen::height();
    setBackgroundColor(Qt::white);
    // Added before its siblings so that they lie above it. The avatar and the labels turn
    // interaction off, which leaves taps on them to this button.
    backButton_ = new ui::Button(QRectF(0, 20, bounds().width(), bounds().height() - 20));
    backButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { clickHead(); });
    addSubview(backButton_);

    headIcon_ = new ui::ImageView(QRectF(15, top, personalhead::kAvatar, personalhead::kAvatar));
    // Half the side, 29 of 58, makes the square picture a circle once it is clipped.
    headIcon_->setCornerRadius(personalhead::kAvatar / 2);
    headIcon_->setClipsToBounds(true);
    headIcon_->setContentMode(ui::ContentMode::ScaleAspectFill);
    headIcon_->setImage(ui::Image::named("personal_trueImageIcon"));
    headIcon_->setUserInteractionEnabled(false);
    addSubview(headIcon_);

    // Starts at x = 15 + 58 + 7 = 80 with no width; updatePersonCenterHeadView sizes it to the
    // text.
    nameLabel_ = new ui::Label(QRectF(headIcon_->frame().right() + 7, top, 0, 20));
    nameLabel_->setFont(fonts::systemFont(16));
    nameLabel_->setTextColor(QColor(51, 51, 51));
    nameLabel_->setUserInteractionEnabled(false);
    addSubview(nameLabel_);
    companyLabel_ =
        new ui::Label(QRectF(nameLabel_->frame().x(), nameLabel_->frame().bottom() + 6, 150, 14));
    companyLabel_->setFont(fonts::systemFont(14));
    companyLabel_->setTextColor(QColor(102, 102, 102));
    companyLabel_->setUserInteractionEnabled(false);
    addSubview(companyLabel_);

    // The gap below the avatar scales with the screen: 38 at a height of 667, about 42 at 736.
    grayLine_ =
        new ui::View(QRectF(15, headIcon_->frame().bottom() + 38 * ui::Screen::height() / 667,
                            ui::Screen::width() - 15, 0.5));
    grayLine_->setBackgroundColor(QColor(233, 233, 233));
    addSubview(grayLine_);
}

void KRPersonalListHeadView::updatePersonCenterHeadView() {
    const QJsonObject record = personalhead::storedRecord();
    const QJsonValue avatar = record.value(QStringLiteral("avatar"));
    // A blank address leaves the picture already shown, at first the placeholder, whereas a blank
    // name or company below clears its label.
    if (!CustomStringUtils::isBlankString(avatar)) {
        webimage::setImageWithURL(headIcon_, QUrl(KRValue::textValue(avatar)),
                                  ui::Image::named("personal_trueImageIcon"));
    }
    nameLabel_->setText(personalhead::shownText(record.value(QStringLiteral("name"))));
    const QSizeF name = sizeOfString(nameLabel_->text(), nameLabel_->font());
    QRectF frame = nameLabel_->frame();
    // Rounded up so that the label is never narrower than its text. The state tag starts from this
    // frame's right edge, so the size must be set before the state is shown.
    frame.setSize(QSizeF(std::ceil(name.width()), std::ceil(name.height())));
    nameLabel_->setFrame(frame);
    companyLabel_->setFrame(QRectF(frame.x(), frame.bottom() + 6, 150, 14));
    companyLabel_->setText(personalhead::shownText(record.value(QStringLiteral("cor"))));
    setUpInitializeCheckUpInfo();
}

// Chooses the parts by account state. A non-zero "lock" is tested first and wins over "auth", so
// an approved but frozen courier gets the frozen tag beside the score.
void KRPersonalListHeadView::setUpInitializeCheckUpInfo() {
    const QJsonObject record = personalhead::storedRecord();
    const QString endNum = KRValue::textValue(record.value(QStringLiteral("endNum")));
    if (KRValue::integerValue(record.value(QStringLiteral("lock"))) != 0) {
        // Passing false for pass keeps an existing tag visible; setStatusToFrozen then gives it
        // the frozen title and colour.
        createEvaluateWithFinishOrder(endNum, false, false);
        setStatusToFrozen();
        return;
    }
    switch (KRValue::integerValue(record.value(QStringLiteral("auth")))) {
        case 0:
            return;
        // Both values count as under review: grey tag, no score area, no resubmit button.
        case 1:
        case 2:
            setStatusWithCheck(true);
            if (scoreView_) {
                scoreView_->setHidden(true);
            }
            setUpResubmitButton(true);
            return;
        // Approved: the score area shows, and passing true for pass hides a tag left from an
        // earlier state.
        case 3:
            setUpResubmitButton(true);
            createEvaluateWithFinishOrder(endNum, false, true);
            return;
        // Refused: the only state that asks for the resubmit button, which takes the place below
        // the company where the score area would be.
        case 4:
            if (scoreView_) {
                scoreView_->setHidden(true);
            }
            setStatusWithCheck(false);
            setUpResubmitButton(false);
            return;
        default:
            return;
    }
}

// Builds the score area once, then refills and places it on each call. The flag hidden applies to
// the area itself, while pass applies to the state tag, and only if that has been made.
void KRPersonalListHeadView::createEvaluateWithFinishOrder(const QString& finishOrder, bool hidden,
                                                           bool pass) {
    if (!scoreView_) {
        scoreView_ = new ui::View;
        viewStar_ = new KRStarGradeView(QRectF(0, 2, 60, 11));
        scoreView_->addSubview(viewStar_);
        scoreLabel_ = new ui::Label(QRectF(73, 3, 20, 11));
        scoreLabel_->setFont(fonts::systemFont(8));
        scoreLabel_->setTextColor(Qt::white);
        scoreLabel_->setTextAlignment(Qt::AlignHCenter);
        scoreLabel_->setBackgroundColor(personalhead::kGreen);
        scoreLabel_->setCornerRadius(5.5);
        scoreLabel_->setClipsToBounds(true);
        scoreView_->addSubview(scoreLabel_);
        numLabel_ = new ui::Label;
        numLabel_->setFont(fonts::systemFont(12));
        numLabel_->setTextColor(QColor(153, 153, 153));
        numLabel_->setTextAlignment(Qt::AlignHCenter);
        scoreView_->addSubview(numLabel_);
        arrowbutton_ = new ui::Button;
        arrowbutton_->setImage(ui::Image::named("personal_rightarrow"));
        arrowbutton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { clickHead(); });
        scoreView_->addSubview(arrowbutton_);
        addSubview(scoreView_);
    }
    // Set on each call, since the company label moves with the height of the name.
    scoreView_->setFrame(
        QRectF(companyLabel_->frame().x(), companyLabel_->frame().bottom() + 7, 150, 15));
    const QJsonObject record = personalhead::storedRecord();
    if (record.contains(QStringLiteral("star"))) {
        // The bar gets the rating as a whole number while the badge keeps one decimal, so 4.66
        // reads "4.7". Without a "star" key both keep what they had.
        const double star = KRValue::doubleValue(record.value(QStringLiteral("star")));
        createStarView(KRValue::integerOfDouble(star));
        scoreLabel_->setText(QString::asprintf("%.1f", star));
    }
    // The key decides whether the count is written; the number itself comes from the argument.
    if (record.contains(QStringLiteral("endNum"))) {
        numLabel_->setText(QString::number(KRValue::integerValue(QJsonValue(finishOrder))));
    }
    // Must follow the texts, because the count's width sets where the arrow goes.
    placeScoreParts();
    scoreView_->setHidden(hidden);
    if (reviewingLabel_) {
        reviewingLabel_->setHidden(pass);
    }
}

// Lays the count and arrow out from the badge, which ends at 73 + 20 = 93. The count starts at 98;
// if it is 30 wide, the arrow runs from 128 to 140 inside the 150-wide area.
void KRPersonalListHeadView::placeScoreParts() {
    const QSizeF count = sizeOfString(numLabel_->text(), numLabel_->font());
    numLabel_->setFrame(QRectF(scoreLabel_->frame().right() + 5, 0, std::ceil(count.width()), 15));
    arrowbutton_->setFrame(QRectF(numLabel_->frame().right(), 1.5, 12, 12));
}

void KRPersonalListHeadView::createStarView(qint64 star) {
    viewStar_->setProgress(star);
    viewStar_->display();
    viewStar_->addGestureRecognizer(
        new ui::TapGestureRecognizer([this](ui::GestureRecognizer*) { clickHead(); }));
}

// One button serves as the tag for all three states, so a new state replaces the old title, colour
// and border. It takes no touches itself.
void KRPersonalListHeadView::showStateTag(const QString& title, const QColor& color) {
    const QFont font = fonts::systemFont(11);
    if (!reviewingLabel_) {
        reviewingLabel_ = new ui::Button;
        reviewingLabel_->setTitleFont(font);
        reviewingLabel_->setCornerRadius(8);
        reviewingLabel_->setUserInteractionEnabled(false);
        addSubview(reviewingLabel_);
    }
    reviewingLabel_->setTitle(title);
    reviewingLabel_->setTitleColor(color);
    reviewingLabel_->setBorder(0.5, color);
    const QRectF name = nameLabel_->frame();
    // The 14 added to the width leaves room around the title: a text 33 wide gives a tag of 47.
    // The height of 16 is twice the corner radius, which rounds the ends fully.
    reviewingLabel_->setFrame(
        QRectF(name.right() + 6, name.y() + 2, sizeOfString(title, font).width() + 14, 16));
    reviewingLabel_->setHidden(false);
}

void KRPersonalListHeadView::setStatusWithCheck(bool check) {
    if (check) {
        showStateTag(QStringLiteral("审核中"), QColor(188, 188, 188));
    } else {
        showStateTag(QStringLiteral("审核未通过"), personalhead::kOrangeRed);
    }
}

void KRPersonalListHeadView::setStatusToFrozen() {
    showStateTag(QStringLiteral("冻结中"), personalhead::kOrangeRed);
}

// Hiding a button that was never made does nothing, so it is built only when first shown.
void KRPersonalListHeadView::setUpResubmitButton(bool hidden) {
    if (!reSubmitBtn_) {
        if (hidden) {
            return;
        }
        const QFont font = fonts::systemFont(16);
        // Measured once for both the button and its underline, which keeps the line as long as the
        // title.
        const qreal width = sizeOfString(personalhead::kResubmit, font).width();
        reSubmitBtn_ = new ui::Button(
            QRectF(companyLabel_->frame().x(), companyLabel_->frame().bottom(), width, 38));
        reSubmitBtn_->setTitle(personalhead::kResubmit);
        reSubmitBtn_->setTitleFont(font);
        reSubmitBtn_->setTitleColor(personalhead::kGreen);
        reSubmitBtn_->addAction(ui::ControlEvent::TouchUpInside, this,
                                [this] { reSubmitBtnClick(); });
        underLine_ = new ui::View(QRectF(0, 27, width, 1));
        underLine_->setBackgroundColor(personalhead::kGreen);
        underLine_->setUserInteractionEnabled(false);
        reSubmitBtn_->addSubview(underLine_);
        addSubview(reSubmitBtn_);
    }
    reSubmitBtn_->setHidden(hidden);
    // Needs no null check: the underline is made together with the button.
    underLine_->setHidden(hidden);
}

// Hides the parts that depend on the account state and leaves avatar, name and company alone. Any
// of the three may still be null. The casts give the list a single element type.
void KRPersonalListHeadView::hiddenAllViews() {
    for (ui::View* view : {static_cast<ui::View*>(reviewingLabel_),
                           static_cast<ui::View*>(reSubmitBtn_), scoreView_}) {
        if (view) {
            view->setHidden(true);
        }
    }
}

// Shared by the back button, the stars and the arrow. With no delegate the tap has no effect.
void KRPersonalListHeadView::clickHead() {
    if (KRPersonalListHeadDelegate* d = delegate_.get()) {
        d->personalListHeadDidClick();
    }
}

void KRPersonalListHeadView::reSubmitBtnClick() {
    if (KRPersonalListHeadDelegate* d = delegate_.get()) {
        d->pushToSubmit();
    }
}

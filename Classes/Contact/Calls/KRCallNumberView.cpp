/*
 * Draws a dial pad scaled to the screen and keeps the typed number as the text of a label. A key
 * tap or a delete first changes that text without regard to grouping, then posts a notification;
 * this view observes it itself and puts the grouping blanks in or takes them out. That step
 * compares the new length with the text the previous step left, so a change of the number has to
 * be followed by a post. The call and back keys pass straight on to the weakly held delegate.
 */
#include "KRCallNumberView.h"

#include "KRCallViews.h"

#include "Base/CustomStringUtils.h"
#include "Store/KRLocalMainParamUtils.h"

#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QPointer>

namespace callnumberview {

constexpr qint64 kFirstKeyTag = 100;
// Eleven digits and two blanks: 3 + 1 + 4 + 1 + 4 = 13.
constexpr int kMaxLength = 13;
constexpr double kFadeSeconds = 0.25;
constexpr qreal kShrinkTo = 0.7;

}  // namespace callnumberview

KRCallNumberView::KRCallNumberView(const QRectF& frame)
    : ui::View(frame),
      numberArray_{"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"},
      wordArray_{"A B C", "D E F", "G H I", "J K L", "M N O", "P Q R S", "T U V", "W X Y Z", "+"} {
    // These measures must be set before createViews(), which uses them. On a screen 375 wide and
    // 667 high a key is 75, the free width 375 - 225 = 150, the margin 150 / 2 * 47 / 75 = 47 and
    // the gap 28.
    const qreal w = ui::Screen::width();
    const qreal h = ui::Screen::height();
    keySide_ = h * 75 / 667;
    // The free width is split 47 : 28 : 28 : 47 between the margins and the two gaps.
    sideSpaceX_ = (w - 3 * keySide_) / 2 * 47 / 75;
    centerSpaceX_ = sideSpaceX_ * 28 / 47;
    centerSpaceY_ = h * 15 / 667;
    createViews();
    // Registered after createViews(), because the handler reads the number label.
    notes::NotificationCenter::defaultCenter().observe(
        kPhoneLabelNumberChangedNotification, this,
        [this](const notes::Notification&) { phoneLabelChanged(); });
}

KRCallNumberView::~KRCallNumberView() {
    // The handler holds a bare this, so it must not outlive the view.
    notes::NotificationCenter::defaultCenter().remove(this);
}

void KRCallNumberView::createViews() {
    const qreal w = ui::Screen::width();
    const qreal h = ui::Screen::height();

    backView_ = new ui::ImageView(bounds());
    backView_->setImage(ui::Image::named(QStringLiteral("call_background")));
    backView_->setContentMode(ui::ContentMode::ScaleToFill);
    backView_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(backView_);

    upInputView_ = new ui::View(QRectF(0, 0, bounds().width(), h * 76 / 576 + h * 30 / 480));
    addSubview(upInputView_);
    const QRectF top = upInputView_->frame();

    priceLabel_ = new ui::Label(QRectF(0, top.height() - 27, top.width(), 12));
    priceLabel_->setFont(fonts::systemFont(13));
    priceLabel_->setTextColor(QColor(112, 140, 160));
    priceLabel_->setTextAlignment(Qt::AlignHCenter);
    // The price is read once, when the pad is made; nothing in this class refreshes it.
    priceLabel_->setText(
        QStringLiteral("每分钟才%1分钱，还能免费录音").arg(KRLocalMainParamUtils::getCallMoney()));
    upInputView_->addSubview(priceLabel_);

    const qreal keysWidth = w - 2 * sideSpaceX_;
    phoneNumber_ =
        new ui::Label(QRectF(sideSpaceX_ + 10, h * 25 / 480, keysWidth - 20, h * 39 / 667));
    phoneNumber_->setCenter(QPointF(w / 2, phoneNumber_->center().y()));
    phoneNumber_->setFont(KRCallViews::thinFont(int(h * 39 / 667)));
    phoneNumber_->setTextColor(Qt::white);
    phoneNumber_->setTextAlignment(Qt::AlignHCenter);
    upInputView_->addSubview(phoneNumber_);

    deleteNumBtn_ = new ui::Button(QRectF(w - 60, 25, 50, 50));
    deleteNumBtn_->setCenter(QPointF(deleteNumBtn_->center().x(), phoneNumber_->center().y()));
    deleteNumBtn_->setImage(ui::Image::named(QStringLiteral("call_delete")));
    deleteNumBtn_->setHidden(true);
    deleteNumBtn_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { onClickDeletePhoneNum(); });
    upInputView_->addSubview(deleteNumBtn_);

    backBtn_ = new ui::Button(QRectF(0, 0, 60, 40));
    backBtn_->setCenter(QPointF(30, phoneNumber_->center().y()));
    backBtn_->setImage(ui::Image::named(QStringLiteral("home_back")));
    backBtn_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickBack(); });
    upInputView_->addSubview(backBtn_);

    const qreal keysTop = top.bottom() + h * 10 / 667 + (h > 700 ? 5 : 0);
    contentNumberView_ =
        new ui::View(QRectF(sideSpaceX_, keysTop, keysWidth, 4 * centerSpaceY_ + 5 * keySide_));
    addSubview(contentNumberView_);
    createKeys();
}

void KRCallNumberView::createKeys() {
    const qreal k = keySide_;
    const qreal h = ui::Screen::height();
    QImage pressed(1, 1, QImage::Format_ARGB32);
    pressed.fill(QColor(255, 255, 255, 77));
    // The keys run row by row, three to a row. "0" is m = 10, so column 1 and row 3: with keys of
    // 75 and gaps of 28 and 15 it lands at x = 103 and y = 3 * 90 + 5 = 275.
    for (int m = 0; m < numberArray_.size(); ++m) {
        auto* key = new ui::Button(
            QRectF(m % 3 * (k + centerSpaceX_), m / 3 * (k + centerSpaceY_) + 5, k, k));
        key->setCornerRadius(k / 2);
        key->setBorder(1, QColor(255, 255, 255, 128));
        key->setClipsToBounds(true);
        key->setTitle(numberArray_[m]);
        key->setTitleColor(Qt::white);
        key->setTitleFont(KRCallViews::thinFont(h * 40 / 667));
        key->setBackgroundImage(ui::Image(pressed), ui::StateHighlighted);
        key->setTag(callnumberview::kFirstKeyTag + m);
        // The digits sit above their letters; "*" is drawn high in the face, so it goes down.
        if (numberArray_[m] == QLatin1String("*")) {
            key->setTitleEdgeInsets(QMarginsF(0, 13, 0, 0));
        } else if (numberArray_[m] != QLatin1String("#")) {
            key->setTitleEdgeInsets(QMarginsF(0, -8, 0, 0));
        }
        // Letters under "2" to "9", and "+" under "0".
        const int word = m >= 1 && m <= 8 ? m - 1 : (m == 10 ? 8 : -1);
        // "2" (m = 1) takes word 0 and "9" (m = 8) word 7; "1", "*" and "#" have -1 and get no
        // label.
        if (word >= 0) {
            auto* letters = new ui::Label(QRectF(0, k - 21, k, 9));
            letters->setFont(KRCallViews::thinFont(10));
            letters->setTextColor(Qt::white);
            letters->setTextAlignment(Qt::AlignHCenter);
            letters->setText(wordArray_[word]);
            // Touches on the letters have to reach the key below them.
            letters->setUserInteractionEnabled(false);
            key->addSubview(letters);
        }
        key->addAction(ui::ControlEvent::TouchUpInside, this,
                       [this, key] { onClickTapNumber(key); });
        contentNumberView_->addSubview(key);
        // Appended in step with numberArray_, which lets key() use one index for both.
        keys_ << key;
    }
    callButton_ = new ui::Button(QRectF(contentNumberView_->bounds().width() / 2 - k / 2,
                                        4 * k + 4 * centerSpaceY_ + 7, k, k));
    callButton_->setCornerRadius(k / 2);
    callButton_->setClipsToBounds(true);
    callButton_->setBackgroundColor(QColor(32, 198, 122));
    callButton_->setImage(ui::Image::named(QStringLiteral("call_showphone")));
    callButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickCall(); });
    contentNumberView_->addSubview(callButton_);
}

ui::Button* KRCallNumberView::key(const QString& title) const {
    const int m = int(numberArray_.indexOf(title));
    return m < 0 ? nullptr : keys_.value(m);
}

void KRCallNumberView::onClickTapNumber(ui::Button* key) {
    // Tag 100 + m is the key of numberArray_[m]; another tag stands for no character.
    const QString character = numberArray_.value(int(key->tag() - callnumberview::kFirstKeyTag));
    if (!character.isEmpty()) {
        const QString text = phoneNumber_->text();
        showNumber(CustomStringUtils::isBlankString(text) ? character : text + character);
        deleteNumBtn_->setHidden(false);
        // The fade in onClickDeletePhoneNum() leaves the alpha at 0, so unhiding alone would show
        // nothing.
        deleteNumBtn_->setAlpha(1);
    }
    addObserverToPhoneNumberLabel();
}

void KRCallNumberView::onClickDeletePhoneNum() {
    QString text = phoneNumber_->text();
    if (!CustomStringUtils::isBlankString(text)) {
        text.chop(1);
        showNumber(text);
    }
    if (phoneNumber_->text().isEmpty()) {
        // The pad may be gone with its screen before the fade ends.
        QPointer<KRCallNumberView> self(this);
        ui::View::animate(
            callnumberview::kFadeSeconds, [this] { deleteNumBtn_->setAlpha(0); },
            [self](bool finished) {
                // A fade that was cut short must not hide the button, as a new digit may have
                // brought it back.
                if (self && finished) {
                    self->deleteNumBtn_->setHidden(true);
                }
            });
    }
    addObserverToPhoneNumberLabel();
}

// The text goes out as shown, grouping blanks included, and also when it is empty.
void KRCallNumberView::onClickCall() {
    if (delegate_) {
        delegate_->KRCNVD_onClickCallPhone(phoneNumber_->text());
    }
}

void KRCallNumberView::onClickBack() {
    if (delegate_) {
        delegate_->KRCNVD_onClickBack();
    }
}

// With the text already empty, onClickDeletePhoneNum() removes no character; it is called to fade
// the delete key and to post, which brings lastPhoneText_ back to empty too.
void KRCallNumberView::removePhoneNumberTextField() {
    showNumber(QString());
    onClickDeletePhoneNum();
}

void KRCallNumberView::addObserverToPhoneNumberLabel() {
    notes::NotificationCenter::defaultCenter().post(
        kPhoneLabelNumberChangedNotification, QVariant(),
        {{QStringLiteral("phoneNumber"), phoneNumber_->text()}});
}

// Typing 4 after "123" gives "1234", longer than the last text, and becomes "123 4"; an eighth
// digit makes "123 45678" into "123 4567 8". Deleting from "123 4" leaves "123 " of length 4, now
// shorter, and the blank is dropped to give "123". Typed text therefore does not come to rest at
// length 4 or 9, so a post without a change passes through the second branch harmlessly.
void KRCallNumberView::phoneLabelChanged() {
    QString text = phoneNumber_->text();
    const int length = int(text.size());
    if (lastPhoneText_.size() < length) {
        // Growing: a blank goes after the third and after the seventh digit.
        if (length == 4) {
            text.insert(3, QLatin1Char(' '));
        } else if (length == 9) {
            text.insert(8, QLatin1Char(' '));
        }
    } else {
        // Shrinking: the blank those insertions left standing last goes too.
        if (length == 9) {
            text.remove(8, 1);
        } else if (length == 4) {
            text.remove(3, 1);
        }
    }
    // A fourteenth character from a tap is dropped here, so a full number stays as it is.
    if (text.size() >= callnumberview::kMaxLength) {
        text = ui::TextCut::left(text, callnumberview::kMaxLength);
    }
    showNumber(text);
    // Stored only after the comparison above; set earlier, a growing number would look like a
    // shrinking one.
    lastPhoneText_ = phoneNumber_->text();
}

// It posts nothing itself, so the handler can call it without setting itself off again. The size
// handed over is the full one each time, not the label's current one, and its formula has to match
// the font set in createViews().
void KRCallNumberView::showNumber(const QString& text) {
    KRCallViews::setFittedText(phoneNumber_, text, int(ui::Screen::height() * 39 / 667),
                               callnumberview::kShrinkTo);
}

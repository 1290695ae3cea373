/*
 * Builds the shared phone and captcha form and carries a captcha request through to its countdown.
 * A tap on the send button calls the subclass's getAuthCodeBtnClick, which should pass
 * getAuthCodeCheck before calling sendCaptchaRequest; the subclass's reply handler then calls
 * captchaRequestAnswered, which starts the countdown or frees the button. The getters create their
 * views on first use and viewDidLoad adds them to the screen. countDownTimer exists only from
 * viewDidLoad on, so no request may be sent before that.
 */
#include "KRCheckPhoneBaseController.h"

#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Account/KRCaptchaCountdown.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Text/TextInputFilter.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"

namespace krcheckphone {

constexpr int kCountdownSeconds = 60;
const QString kNoNetwork = QStringLiteral("当前网络不可用");

}  // namespace krcheckphone

KRCheckPhoneBaseController::KRCheckPhoneBaseController() = default;

KRCheckPhoneBaseController::~KRCheckPhoneBaseController() = default;

void KRCheckPhoneBaseController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    adaptNavBarWithBgTag(2, QStringLiteral("验证手机号"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    adaptFirstRightItemWithTitle(QStringLiteral("下一步"));

    const qreal w = view()->bounds().width();
    view()->addSubview(
        KRAccountViews::prefixLabel(QRectF(41, 89, 30, 44), KRAccountRules::enteredText()));
    view()->addSubview(KRAccountViews::rule(QRectF(76, 104, 0.5, 14), KRAccountRules::hairline()));
    view()->addSubview(phoneTextField());
    view()->addSubview(authCodeTextField());
    view()->addSubview(contentMessage());
    view()->addSubview(
        KRAccountViews::rule(QRectF(w - 128, 148, 0.5, 14), KRAccountRules::hairline()));
    // The button's frame overlaps the captcha field's: in a view 320 wide the field ends at 275
    // and the button starts at 191. Keep the order in which the two are added, as it can decide
    // which one gets the taps.
    view()->addSubview(sendAuthCode());
    // Each hairline closes a row: 133 is the bottom of the phone field (89 + 44), and the
    // half-point line at 177 ends at 177.5, the bottom of the captcha field (133.5 + 44).
    for (const qreal y : {133.0, 177.0}) {
        view()->addSubview(
            KRAccountViews::rule(QRectF(45, y, w - 90, 0.5), KRAccountRules::hairline()));
    }
    // Parented to the controller, which therefore deletes it; the class itself frees nothing.
    countDownTimer = new KRCaptchaCountdown(sendAuthCode(), this);
    KRAccountViews::addBackgroundTap(view(), [this] { view()->endEditing(); });
}

ui::TextField* KRCheckPhoneBaseController::phoneTextField() {
    if (!phoneTextField_) {
        // The width is read from the view once, at first use, and isn't adjusted here later. 83 +
        // (w - 128) ends at w - 45, level with the right end of the hairlines.
        phoneTextField_ = KRAccountViews::field(
            QRectF(83, 89, view()->bounds().width() - 128, 44), QStringLiteral("输入手机号码"), 14,
            KRAccountRules::enteredText(), KRAccountRules::hintGrey());
        phoneTextField_->setKeyboardType(ui::KeyboardType::PhonePad);
        phoneTextField_->setTextContentType(ui::TextContentType::TelephoneNumber);
        phoneTextField_->setDelegate(this);
    }
    return phoneTextField_;
}

ui::TextField* KRCheckPhoneBaseController::authCodeTextField() {
    if (!authCodeTextField_) {
        authCodeTextField_ = KRAccountViews::field(
            QRectF(45, 133.5, view()->bounds().width() - 90, 44), QStringLiteral("请输入验证码"),
            14, KRAccountRules::enteredText(), KRAccountRules::hintGrey());
        authCodeTextField_->setKeyboardType(ui::KeyboardType::PhonePad);
        authCodeTextField_->setDelegate(this);
    }
    return authCodeTextField_;
}

ui::Button* KRCheckPhoneBaseController::sendAuthCode() {
    if (!sendAuthCode_) {
        sendAuthCode_ = new ui::Button(QRectF(view()->bounds().width() - 129, 132.5, 100, 45));
        sendAuthCode_->setTitleFont(fonts::systemFont(15));
        sendAuthCode_->setTitleColor(KRAccountRules::accentGreen());
        sendAuthCode_->setTitle(QStringLiteral("发送验证码"));
        sendAuthCode_->addAction(ui::ControlEvent::TouchUpInside, this,
                                 [this] { getAuthCodeBtnClick(); });
    }
    return sendAuthCode_;
}

ui::Label* KRCheckPhoneBaseController::contentMessage() {
    if (!contentMessage_) {
        // Height 0 until setUpContentLabel lays the text out.
        contentMessage_ = new ui::Label(QRectF(45, 184, view()->bounds().width() - 90, 0));
    }
    return contentMessage_;
}

qint32 KRCheckPhoneBaseController::totalTime() const {
    // Before viewDidLoad there is no countdown, which reads as 0 seconds.
    return countDownTimer ? countDownTimer->secondsLeft() : 0;
}

void KRCheckPhoneBaseController::setUpContentLabel(const QString& text) {
    KRAccountViews::layOutHint(contentMessage(), text, QPointF(45, 184),
                               view()->bounds().width() - 90, ui::LineBreak::CharWrap);
}

bool KRCheckPhoneBaseController::getAuthCodeCheck() {
    // Uses the last result recorded by reachability(); until that has run, the flag is false and
    // the check goes on.
    if (isNetworkBreak_) {
        MessageHUD::showError(krcheckphone::kNoNetwork);
        return false;
    }
    if (!KRAccountRules::isMobileNumber(phoneTextField()->text())) {
        MessageHUD::showError(QStringLiteral("手机号码格式错误"));
        return false;
    }
    return true;
}

bool KRCheckPhoneBaseController::checkNextStep() {
    if (isNetworkBreak_) {
        MessageHUD::showError(krcheckphone::kNoNetwork);
        return false;
    }
    // Only lengths are compared here; whether the captcha is the right one is for the service to
    // answer.
    if (phoneTextField()->text().size() != KRAccountRules::kPhoneLength) {
        MessageHUD::showError(QStringLiteral("请输入正确的手机号"));
        return false;
    }
    if (authCodeTextField()->text().size() != KRAccountRules::kCaptchaLength) {
        MessageHUD::showError(QStringLiteral("请输入正确的验证码"));
        return false;
    }
    return true;
}

void KRCheckPhoneBaseController::createCountDownView() {
    // start also ends the hold, so a successful reply needs no separate release.
    countDownTimer->start(krcheckphone::kCountdownSeconds);
}

void KRCheckPhoneBaseController::timeFireMethod() {
    // Without a running count, tick would see 0 seconds left, go straight to finish and change the
    // title of a button that was never counting.
    if (countDownTimer && countDownTimer->isCounting()) {
        countDownTimer->tick();
    }
}

bool KRCheckPhoneBaseController::reachability() {
    const bool reachable = BaseViewController::reachability();
    console::log(reachable ? QStringLiteral("当前网络已连接") : krcheckphone::kNoNetwork);
    isNetworkBreak_ = !reachable;
    return reachable;
}

bool KRCheckPhoneBaseController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                                 int length,
                                                                 const QString& replacement) {
    // The field still holds its old text at this point, so the rules are applied to what the edit
    // would make of it.
    const QString result =
        ui::TextInputFilter::applied(field->text(), {location, length, replacement});
    if (field == phoneTextField()) {
        if (result.size() < KRAccountRules::kPhoneLength) {
            return true;
        }
        // An edit that reaches 11 characters is written here, cut to length, and focus moves on to
        // the captcha. With 10 digits in the field, typing one more sets all 11; pasting 13 into
        // an empty field keeps the first 11. Returning false stops the field from applying the
        // same edit again.
        field->setText(ui::TextCut::left(result, KRAccountRules::kPhoneLength));
        authCodeTextField()->becomeFirstResponder();
        return false;
    }
    if (field == authCodeTextField()) {
        // Too long an edit is refused whole, not cut: 8 characters pasted into an empty field
        // leave it empty.
        return result.size() <= KRAccountRules::kCaptchaLength;
    }
    return true;
}

void KRCheckPhoneBaseController::sendCaptchaRequest(std::unique_ptr<KRInterface>& slot,
                                                    KRInterfaceDelegate* delegate, int kind,
                                                    bool emptyPhone) {
    // The held button already ignores taps; this also stops calls that come from elsewhere while a
    // request is out.
    if (countDownTimer->isHeld()) {
        return;
    }
    authCodeTextField()->becomeFirstResponder();
    QJsonObject param{{"type", kind}};
    if (emptyPhone) {
        param.insert(QStringLiteral("phone"), phoneTextField()->text());
    } else {
        insertFilled(param, QStringLiteral("phone"), phoneTextField()->text());
    }
    // Held and kept before it sends: with the socket down the failure is told inside the
    // call, and the screen knows its replies only by the facade it keeps.
    countDownTimer->hold();
    // Filling the slot destroys the facade of any earlier request, so a subclass comparing
    // pointers recognises only the latest one.
    slot = KRInterface::interfaceWithDelegate(delegate);
    slot->interfaceWithType(0x02, param);
}

void KRCheckPhoneBaseController::showLockedPhone(const QString& phone) {
    // The requests and checks read the phone from the field, so a locked number has to be put
    // there too, not just shown.
    phoneTextField()->setText(phone);
    phoneTextField()->setUserInteractionEnabled(false);
    phoneTextField()->setTextColor(KRAccountRules::hintGrey());
}

void KRCheckPhoneBaseController::captchaRequestAnswered(const KRError& error) {
    // Must be reached for each answer, failed ones included: while the hold lasts,
    // sendCaptchaRequest returns without asking. A failure frees the button at once, a success
    // makes it wait out the countdown.
    if (error) {
        countDownTimer->release();
        MessageHUD::showError(error.domain());
    } else {
        createCountDownView();
    }
}

void KRCheckPhoneBaseController::insertFilled(QJsonObject& param, const QString& key,
                                              const QString& text) {
    if (!text.isEmpty()) {
        param.insert(key, text);
    }
}

bool KRCheckPhoneBaseController::textFieldShouldReturn(ui::TextField* field) {
    Q_UNUSED(field);
    // Both fields give up focus, so it doesn't matter which one the return key came from.
    phoneTextField()->resignFirstResponder();
    authCodeTextField()->resignFirstResponder();
    return true;
}

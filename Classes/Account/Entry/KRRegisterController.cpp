/*
 * Takes a new courier from a typed phone number to a logged-in account through three requests: the
 * captcha, the registration and a login with the same number and password. Getters build the views
 * on first use, so one getter can call another and place its own view by that one's frame. Tap
 * handlers check the input and send through one request object per kind; the replies meet in
 * interface(), which tells them apart by pointer. Two locks keep requests from overlapping: the
 * countdown's hold for the captcha, and registering_ for the registration with its login. The
 * countdown exists from viewDidLoad() on.
 */
#include "KRRegisterController.h"

#include "Account/Entry/KRLoginReply.h"
#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Account/KRCaptchaCountdown.h"
#include "Base/KRWebViewController.h"
#include "Base/Utils/CustomSizeUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KREncryption.h"
#include "Network/KRInterface.h"
#include "Network/KRServiceConstants.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Text/TextInputFilter.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

namespace krregister {

constexpr int kCountdownSeconds = 59;
const QString kAgreementText = QStringLiteral("完成注册表示您已同意");
const QString kAgreementLink = QStringLiteral("《Tolvena服务协议》");
// Joined straight onto the resource server base with no slash of its own, so the base has to end
// in one.
const QString kAgreementPath = QStringLiteral("res/b/agreement/agreement.html");

QColor agreementGrey() {
    return QColor(102, 102, 102);
}

}  // namespace krregister

KRRegisterController::KRRegisterController() = default;

// Defined here, where KRInterface is a complete type: the unique_ptr members delete it, and the
// header only forward declares it.
KRRegisterController::~KRRegisterController() = default;

// The fields and buttons go into the table as plain subviews, not as rows, so they scroll with it.
// Where two frames overlap, the view added later lies on top, which makes the order of these calls
// matter.
void KRRegisterController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    adaptNavBarWithBgTag(2, QStringLiteral("成为Tolvena"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    view()->addSubview(tableView());
    tableView()->addSubview(phoneTextField());
    tableView()->addSubview(authCodeTextField());
    // Has to come after the captcha field, whose frame runs under it: in a view 320 wide the field
    // spans 45 to 275 and this button 191 to 291. Added first, the button would be partly covered
    // by the field.
    tableView()->addSubview(sendAuthCodeButton());
    tableView()->addSubview(passwordTextField());
    tableView()->addSubview(passwordVisiableButton());
    tableView()->addSubview(protocolView());
    // Has to come after the agreement view, which is 200 high and spans 178 to 378 while this
    // button spans 230 to 270. On top of it, the button gets its taps.
    tableView()->addSubview(sureButton());
    countDownTimer = new KRCaptchaCountdown(sendAuthCodeButton(), this);
}

// Coming back from the agreement page is an appearance too, so the focus then returns to the phone
// field.
void KRRegisterController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    phoneTextField()->becomeFirstResponder();
}

// Only the editing ends here. The countdown is not invalidated, since the agreement page also
// hides this screen and the courier comes back from it to the same wait.
void KRRegisterController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    view()->endEditing();
}

void KRRegisterController::onClickLeftItem() {
    invalidateTimer();
    navigationController()->popViewController(true);
}

// Zero until viewDidLoad() has made the countdown, so it may be asked for before the screen has
// loaded.
qint64 KRRegisterController::totalTime() const {
    return countDownTimer ? countDownTimer->secondsLeft() : 0;
}

// Views, each made once on first use.

ui::TableView* KRRegisterController::tableView() {
    if (!tableView_) {
        const QRectF whole = view()->bounds();
        // The table starts below the navigation bar, so the y values of the views inside it count
        // from the bar's lower edge, not from the top of the screen.
        tableView_ = new ui::TableView(
            QRectF(0, kNavBarHeight, whole.width(), whole.height() - kNavBarHeight));
        tableView_->setBackgroundColor(Qt::white);
        tableView_->setSeparatorStyle(ui::SeparatorStyle::None);
        tableView_->setShowsVerticalScrollIndicator(false);
        tableView_->setShowsHorizontalScrollIndicator(false);
        tableView_->setDataSource(this);
        // As the delegate, this screen hears of drags and can put the keyboard away in
        // scrollViewWillBeginDragging().
        tableView_->setDelegate(this);
        const qreal w = whole.width();
        // Hairlines at the lower edges of the phone, captcha and password fields, which span 25 to
        // 69, 69.5 to 113.5 and 114 to 158. Moving a field means moving its line here as well.
        for (const qreal y : {69.0, 113.0, 157.0}) {
            tableView_->addSubview(
                KRAccountViews::rule(QRectF(45, y, w - 90, 0.5), KRAccountRules::hairline()));
        }
        // The "+86" is a label beside the field and no part of its text, so the phone number is
        // checked and sent without it.
        tableView_->addSubview(
            KRAccountViews::prefixLabel(QRectF(41, 24, 30, 44), KRAccountRules::enteredText()));
        tableView_->addSubview(
            KRAccountViews::rule(QRectF(76, 40, 0.5, 14), KRAccountRules::hairline()));
        tableView_->addSubview(
            KRAccountViews::rule(QRectF(w - 128, 84, 0.5, 14), KRAccountRules::hairline()));
    }
    return tableView_;
}

ui::TextField* KRRegisterController::phoneTextField() {
    if (!phoneTextField_) {
        // Starts further right than the other fields to leave room for the prefix, yet ends with
        // the hairline: at a width of 320 it runs from 83 to 275, and the line from 45 to 275.
        phoneTextField_ = KRAccountViews::field(
            QRectF(83, 25, view()->bounds().width() - 128, 44), QStringLiteral("输入手机号码"), 14,
            KRAccountRules::enteredText(), KRAccountRules::hintGrey());
        phoneTextField_->setKeyboardType(ui::KeyboardType::PhonePad);
        phoneTextField_->setTextContentType(ui::TextContentType::TelephoneNumber);
        phoneTextField_->setDelegate(this);
    }
    return phoneTextField_;
}

ui::TextField* KRRegisterController::authCodeTextField() {
    if (!authCodeTextField_) {
        authCodeTextField_ = KRAccountViews::field(
            QRectF(45, 69.5, view()->bounds().width() - 90, 44), QStringLiteral("请输入验证码"), 14,
            KRAccountRules::enteredText(), KRAccountRules::hintGrey());
        authCodeTextField_->setKeyboardType(ui::KeyboardType::PhonePad);
        authCodeTextField_->setDelegate(this);
    }
    return authCodeTextField_;
}

ui::Button* KRRegisterController::sendAuthCodeButton() {
    if (!sendAuthCodeButton_) {
        sendAuthCodeButton_ = new ui::Button(QRectF(view()->bounds().width() - 129, 68.5, 100, 45));
        sendAuthCodeButton_->setTitleFont(fonts::systemFont(15));
        sendAuthCodeButton_->setTitleColor(KRAccountRules::accentGreen());
        sendAuthCodeButton_->setTitle(QStringLiteral("发送验证码"));
        sendAuthCodeButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                       [this] { sendAuthCodeButtonClicked(); });
    }
    return sendAuthCodeButton_;
}

ui::TextField* KRRegisterController::passwordTextField() {
    if (!passwordTextField_) {
        passwordTextField_ = KRAccountViews::field(
            QRectF(45, 114, view()->bounds().width() - 128, 44), QStringLiteral("请设置登录密码"),
            14, KRAccountRules::enteredText(), KRAccountRules::hintGrey());
        passwordTextField_->setSecureTextEntry(true);
        passwordTextField_->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
        passwordTextField_->setDelegate(this);
    }
    return passwordTextField_;
}

ui::Button* KRRegisterController::passwordVisiableButton() {
    if (!passwordVisiableButton_) {
        // Placed by the password field's frame, directly to its right: at a width of 320 the field
        // spans 45 to 237 and the button 237 to 287. The agreement line and the done button
        // measure from this button's bottom, 158, so moving the password field moves all three.
        const QRectF field = passwordTextField()->frame();
        passwordVisiableButton_ = new ui::Button(QRectF(field.right(), field.top(), 50, 44));
        passwordVisiableButton_->setImage(ui::Image::named("personal_visiable"), ui::StateNormal);
        passwordVisiableButton_->setImage(ui::Image::named("personal_unvisiable"),
                                          ui::StateSelected);
        passwordVisiableButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                           [this] { passwordVisiableButtonDidClicked(); });
    }
    return passwordVisiableButton_;
}

ui::View* KRRegisterController::protocolView() {
    // This also makes protocolButton_, which has no getter that builds it: agreementButton()
    // returns null until this method has run.
    if (!protocolView_) {
        const qreal screenWidth = ui::Screen::width();
        protocolView_ = new ui::View(
            QRectF(0, passwordVisiableButton()->frame().bottom() + 20, screenWidth, 200));
        const QFont font = fonts::systemFont(12);
        // The label and the link are centred as one text.
        const qreal measured = CustomSizeUtils::customSizeWithStr(
                                   krregister::kAgreementText + krregister::kAgreementLink, font,
                                   QSizeF(screenWidth, 16))
                                   .width();
        // Only the starting point follows the measured text. The label's width is fixed at 120 and
        // the link begins 6 before its right edge, 114 after its start, so a new text or font
        // needs new numbers here.
        auto* label = new ui::Label(QRectF((screenWidth - measured) / 2, 0, 120, 20));
        label->setFont(font);
        label->setTextColor(krregister::agreementGrey());
        label->setText(krregister::kAgreementText);
        protocolView_->addSubview(label);
        protocolButton_ = new ui::Button(QRectF(label->frame().right() - 6, 0, 121, 20));
        protocolButton_->setTitleFont(font);
        protocolButton_->setTitleColor(krregister::agreementGrey());
        protocolButton_->setTitle(krregister::kAgreementLink);
        protocolButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                   [this] { protocolButtonDidClicked(); });
        protocolView_->addSubview(protocolButton_);
        // The underline is a view of its own, fitted by hand to the link: it starts 13 into the
        // 121 wide button and is 96 long, which leaves 12 on the right.
        protocolView_->addSubview(
            KRAccountViews::rule(QRectF(protocolButton_->frame().left() + 13,
                                        protocolButton_->frame().bottom() - 3, 96, 0.5),
                                 krregister::agreementGrey()));
    }
    return protocolView_;
}

ui::Button* KRRegisterController::sureButton() {
    if (!sureButton_) {
        // With the visibility button ending at 158, this gives 230. The agreement line starts at
        // 178 and its label and link are 20 high, so they end at 198, above the button.
        const qreal top = passwordVisiableButton()->frame().bottom() + 72;
        sureButton_ = KRAccountViews::filledButton(
            QRectF((view()->bounds().width() - 286) / 2, top, 286, 40), QStringLiteral("完成注册"),
            18, KRAccountRules::accentGreen(), 20);
        sureButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                               [this] { sureButtonDidClicked(); });
    }
    return sureButton_;
}

// The table has no rows and serves as a scrolling container for its subviews. With no rows to
// show, cellForRowAtIndexPath() has no cell to give and returns null.
int KRRegisterController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 0;
}

ui::TableViewCell* KRRegisterController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                               const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return nullptr;
}

void KRRegisterController::scrollViewWillBeginDragging(ui::ScrollView* scrollView) {
    Q_UNUSED(scrollView);
    view()->endEditing();
}

// Captcha.

KRInterface* KRRegisterController::interfaceSlot(std::unique_ptr<KRInterface>& slot) {
    // Made on first need with this screen as its delegate, then kept for later requests. The
    // pointer in a slot therefore stays the same, which interface() relies on to tell the replies
    // apart.
    if (!slot) {
        slot = KRInterface::interfaceWithDelegate(this);
    }
    return slot.get();
}

// Shows the error itself, so callers just stop on false. Eleven digits are not enough: a number
// beginning 12 fails, because the pattern wants 3, 4, 5, 7 or 8 in second place.
bool KRRegisterController::verifyPhoneNumberCorrectly() {
    const QString phone = phoneTextField()->text();
    if (phone.size() != KRAccountRules::kPhoneLength || !KRAccountRules::isMobileNumber(phone)) {
        MessageHUD::showError(QStringLiteral("手机号码格式错误"));
        return false;
    }
    return true;
}

void KRRegisterController::sendAuthCodeButtonClicked() {
    if (!reachability()) {
        MessageHUD::showError(QStringLiteral("当前网络不可用"));
        return;
    }
    if (!verifyPhoneNumberCorrectly()) {
        return;
    }
    startRequestCaptcha();
}

void KRRegisterController::startRequestCaptcha() {
    // A tap while a captcha request is still out ends here without sending another. An error reply
    // releases the hold in interface(), and a good one starts the countdown.
    if (countDownTimer->isHeld()) {
        return;
    }
    // Held before it sends: a failure without a network is told inside the call.
    countDownTimer->hold();
    interfaceSlot(sendCaptchaInterface)
        ->interfaceWithType(0x02, {{"phone", phoneTextField()->text()},
                                   {"type", KRAccountRules::RegistrationCaptcha}});
}

// Called when the captcha request has succeeded, so the 59 seconds run from the reply and not from
// the tap.
void KRRegisterController::createCountDownView() {
    countDownTimer->start(krregister::kCountdownSeconds);
}

void KRRegisterController::timeFireMethod() {
    if (countDownTimer->isCounting()) {
        countDownTimer->tick();
    }
}

void KRRegisterController::invalidateTimer() {
    countDownTimer->invalidate();
}

// Registration and the login after it.

bool KRRegisterController::verifyPasswordCorrectly() {
    const QString password = passwordTextField()->text();
    // Tested apart from the pattern, which an empty text would fail too, so that a missing
    // password gets its own message.
    if (password.isEmpty()) {
        MessageHUD::showError(QStringLiteral("请输入密码"));
        return false;
    }
    // "abc123" passes; "abc12" is too short, and "abc-123" fails because of the hyphen.
    if (!KRAccountRules::isPassword(password)) {
        MessageHUD::showError(QStringLiteral("请输入6-16位数字加英文字母"));
        return false;
    }
    return true;
}

void KRRegisterController::sureButtonDidClicked() {
    // The checks run from here down and stop at the first failure, so one tap shows one message. A
    // bad phone number or an empty captcha also moves the focus to its field.
    if (!reachability()) {
        MessageHUD::showError(QStringLiteral("当前网络不可用"));
        return;
    }
    if (!verifyPasswordCorrectly()) {
        return;
    }
    if (!verifyPhoneNumberCorrectly()) {
        phoneTextField()->becomeFirstResponder();
        return;
    }
    if (authCodeTextField()->text().isEmpty()) {
        MessageHUD::showError(QStringLiteral("验证码不能为空"));
        authCodeTextField()->becomeFirstResponder();
        return;
    }
    if (registering_) {
        return;
    }
    registerRequest();
}

void KRRegisterController::registerRequest() {
    // Set before the request goes out, because a failure without a network is told inside the
    // call. Set after it, this would overwrite the false from interface() and leave the button
    // grey with no request out.
    setRegistering(true);
    const QString phone = phoneTextField()->text();
    const QString password = passwordTextField()->text();
    // The password goes as typed: the login entity sends only its digest.
    loginParam_ = {{"phone", phone}, {"pwd", password}};
    interfaceSlot(registerInterface)
        ->interfaceWithType(0x04,
                            {{"phone", phone},
                             {"authCode", authCodeTextField()->text()},
                             {"password", KREncryption::stringWithMD5EncryptionString(password)}});
}

// From the registration until the login after it has ended, "完成注册" is grey and takes no
// taps: a second registration could not go out meanwhile, whatever the fields became.
void KRRegisterController::setRegistering(bool registering) {
    registering_ = registering;
    sureButton()->setBackgroundColor(registering ? KRAccountRules::hintGrey()
                                                 : KRAccountRules::accentGreen());
    sureButton()->setUserInteractionEnabled(!registering);
}

// Runs after the registration and again for each resend. It reads the stored parameters, not the
// fields, so a resend carries the same account as the first try.
void KRRegisterController::loginRequest() {
    interfaceSlot(loginInterface)->interfaceWithType(0x01, loginParam_);
}

void KRRegisterController::interface(KRInterface* interface, const KRResult& result,
                                     const KRError& error) {
    // A captcha reply touches the countdown alone and leaves registering_ as it is, so it may
    // arrive while a registration is out.
    if (interface == sendCaptchaInterface.get()) {
        if (error) {
            countDownTimer->release();
            MessageHUD::showError(error.domain());
        } else {
            createCountDownView();
        }
        return;
    }
    if (interface == registerInterface.get()) {
        if (error) {
            setRegistering(false);
            MessageHUD::showError(error.domain());
            return;
        }
        // registering_ stays set on success: the lock passes on to the login and is lifted when
        // that ends.
        view()->endEditing();
        loginRequest();
        return;
    }
    if (interface != loginInterface.get()) {
        return;
    }
    if (error) {
        // A resend keeps the button locked, as the login has not ended yet. When no resend is due,
        // the lock is lifted and the courier can tap again.
        if (KRLoginReply::shouldResend(error, reconnectNum)) {
            loginRequest();
        } else {
            setRegistering(false);
        }
        return;
    }
    setRegistering(false);
    // A reply without a result is passed on as an empty object. reconnectNum is the same counter
    // that shouldResend() was given above.
    KRLoginReply::loggedIn(result.value_or(QJsonObject()), reconnectNum,
                           [this] { loginFinished(); });
}

void KRRegisterController::loginFinished() {
    // The countdown ends first, before the screens go. Without a navigation controller this is all
    // that happens.
    invalidateTimer();
    // The top screen dismisses the whole presented login stack.
    if (ui::NavigationController* nav = navigationController()) {
        nav->topViewController()->dismissViewController(true);
    }
}

// Fields.

void KRRegisterController::passwordVisiableButtonDidClicked() {
    ui::Button* button = passwordVisiableButton();
    // The button's state and the field's mode flip together and must start in step: unselected
    // with hidden text. The first tap gives selected and readable, the second brings both back.
    button->setSelected(!button->isSelected());
    ui::TextField* field = passwordTextField();
    // The text is taken out before the mode changes and put back after it, so the field is filled
    // anew in its new mode and nothing typed is lost.
    const QString kept = field->text();
    field->setText(QString());
    field->setSecureTextEntry(!field->isSecureTextEntry());
    field->setText(kept);
}

void KRRegisterController::protocolButtonDidClicked() {
    auto* page = new KRWebViewController;
    page->setURLString(KRResourceServerBase() + krregister::kAgreementPath);
    page->setNavTitle(QStringLiteral("服务协议"));
    navigationController()->pushViewController(page, true);
}

bool KRRegisterController::textFieldShouldReturn(ui::TextField* field) {
    Q_UNUSED(field);
    // All three fields give up the focus, whichever one the return key was pressed in.
    phoneTextField()->resignFirstResponder();
    authCodeTextField()->resignFirstResponder();
    passwordTextField()->resignFirstResponder();
    return true;
}

void KRRegisterController::textFieldDidBeginEditing(ui::TextField* field) {
    // The password is typed afresh each time: editing it starts from an empty field.
    if (field == passwordTextField()) {
        field->setText(QString());
    }
}

bool KRRegisterController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                           int length, const QString& replacement) {
    // The text as it would be after the edit. The limits below are tested on this, so typing,
    // pasting and deleting go through the same rules.
    const QString result =
        ui::TextInputFilter::applied(field->text(), {location, length, replacement});
    if (field == phoneTextField()) {
        // Up to 10 characters the field makes the edit itself. The 11th moves the focus to the
        // captcha, and the text is set here, cut to 11; false then keeps the field from applying
        // the same edit again. Of a pasted 15 characters the first 11 stay.
        if (result.size() < KRAccountRules::kPhoneLength) {
            return true;
        }
        authCodeTextField()->becomeFirstResponder();
        field->setText(ui::TextCut::left(result, KRAccountRules::kPhoneLength));
        return false;
    }
    if (field == authCodeTextField()) {
        // Works as for the phone number, with 6 characters and the password field next.
        if (result.size() < KRAccountRules::kCaptchaLength) {
            return true;
        }
        passwordTextField()->becomeFirstResponder();
        field->setText(ui::TextCut::left(result, KRAccountRules::kCaptchaLength));
        return false;
    }
    if (field == passwordTextField()) {
        // Too long an edit is refused whole, not cut: with 10 characters in the field, pasting 7
        // more changes nothing, while pasting 6 gives the full 16.
        return result.size() <= KRAccountRules::kPasswordMaxLength;
    }
    return true;
}

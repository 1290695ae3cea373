/*
 * Proves ownership of a phone number in two requests before a new password may be chosen. One
 * facade asks for the captcha and another checks it; both answer through interface(), which tells
 * them apart by pointer. The phone and captcha are copied when the check goes out, and a
 * successful check hands those copies and the returned signature to the next screen.
 */
#include "KRForgetPassController.h"

#include "Account/Entry/KRNewPassController.h"
#include "Account/KRAccountRules.h"
#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "UI/Views/Image.h"

KRForgetPassController::KRForgetPassController() = default;

KRForgetPassController::~KRForgetPassController() = default;

void KRForgetPassController::viewDidLoad() {
    KRCheckPhoneBaseController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("忘记密码"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    adaptFirstRightItemWithTitle(QStringLiteral("下一步"));
}

void KRForgetPassController::viewDidAppear(bool animated) {
    KRCheckPhoneBaseController::viewDidAppear(animated);
    phoneTextField()->becomeFirstResponder();
}

void KRForgetPassController::viewDidDisappear(bool animated) {
    KRCheckPhoneBaseController::viewDidDisappear(animated);
    view()->endEditing();
}

void KRForgetPassController::getAuthCodeBtnClick() {
    if (getAuthCodeCheck()) {
        getAuthCodeRequest();
    }
}

void KRForgetPassController::getAuthCodeRequest() {
    sendCaptchaRequest(checkInterface, this, KRAccountRules::ForgottenPasswordCaptcha,
                       /*emptyPhone=*/true);
}

void KRForgetPassController::onClickFirstRightItem() {
    if (checkNextStep()) {
        nextStepRequest();
    }
    // The keyboard closes whether or not the check went out. By now nextStepRequest() has copied
    // both texts.
    phoneTextField()->resignFirstResponder();
    authCodeTextField()->resignFirstResponder();
}

void KRForgetPassController::nextStepRequest() {
    // One check at a time: a second tap would check the captcha again, and the refusal of a
    // captcha the first check used would be the answer that counts.
    if (checkOut_) {
        return;
    }
    // Raised before the request goes out, because a failure can be answered inside the call and
    // interface() has to find the flag set to lower it.
    checkOut_ = true;
    // What the check proves goes on to the new password, whatever the fields hold by then.
    checkedPhone_ = phoneTextField()->text();
    checkedCaptcha_ = authCodeTextField()->text();
    // The facade is stored before it sends, since interface() recognises the answer by comparing
    // against this member.
    checkCaptchaInterface = KRInterface::interfaceWithDelegate(this);
    checkCaptchaInterface->interfaceWithType(0x03,
                                             {{"phone", checkedPhone_},
                                              {"captcha", checkedCaptcha_},
                                              {"type", KRAccountRules::ForgottenPasswordCaptcha}});
}

void KRForgetPassController::interface(KRInterface* interface, const KRResult& result,
                                       const KRError& error) {
    // The null test matters: before the first request the member is empty too, and two null
    // pointers would compare equal.
    if (interface && interface == checkInterface.get()) {
        captchaRequestAnswered(error);
        return;
    }
    if (!interface || interface != checkCaptchaInterface.get()) {
        return;
    }
    // Lowered for success and failure alike, so a refused captcha can be corrected and checked
    // again.
    checkOut_ = false;
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // The result is read only past the error return, where the reply is a success.
    checkCaptchaSign_ = KRValue::textValue(result->value(QStringLiteral("capSign")));
    auto* next = new KRNewPassController;
    next->setPhoneNumber(checkedPhone_);
    next->setCaptcha(checkedCaptcha_);
    next->setCaptchaSign(checkCaptchaSign_);
    ViewControllerUtils::pushOnTop(this, next);
}

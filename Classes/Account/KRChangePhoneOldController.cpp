/*
 * Checks the courier's current phone with a captcha, then branches on isModifyPhone: true opens
 * the form for a new phone, false opens the company picker. The phone field is locked, so the
 * captcha is the only thing to type. oldPhoneNumber and isModifyPhone must be set before the
 * screen loads, as the field is filled once in viewDidLoad.
 */
#include "KRChangePhoneOldController.h"

#include "Account/KRAccountRules.h"
#include "Account/KRChangePhoneNewController.h"
#include "Account/KRCompanySelectController.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "UI/NavigationController.h"

KRChangePhoneOldController::KRChangePhoneOldController() = default;

KRChangePhoneOldController::~KRChangePhoneOldController() = default;

void KRChangePhoneOldController::viewDidLoad() {
    KRCheckPhoneBaseController::viewDidLoad();
    createView();
}

void KRChangePhoneOldController::createView() {
    showLockedPhone(oldPhoneNumber);
}

void KRChangePhoneOldController::viewWillAppear(bool animated) {
    KRCheckPhoneBaseController::viewWillAppear(animated);
    // Laid out again at each appearance. The notice speaks of a new number, so the company flow
    // passes an empty text instead.
    setUpContentLabel(
        isModifyPhone
            ? QStringLiteral("您当前的手机号为%1,更换后个人信息不变，下次可以使用新手机号码登录")
                  .arg(oldPhoneNumber)
            : QString());
}

void KRChangePhoneOldController::getAuthCodeBtnClick() {
    if (getAuthCodeCheck()) {
        authCodeRequest();
    }
}

void KRChangePhoneOldController::authCodeRequest() {
    sendCaptchaRequest(getCodeInterface, this, KRAccountRules::PhoneCaptcha, /*emptyPhone=*/false);
}

void KRChangePhoneOldController::onClickFirstRightItem() {
    if (!checkNextStep()) {
        return;
    }
    // Reached only after the checks pass; a refused captcha leaves the keyboard up for correction.
    view()->endEditing();
    checkRequest();
}

void KRChangePhoneOldController::checkRequest() {
    QJsonObject param{{"type", KRAccountRules::PhoneCaptcha}};
    insertFilled(param, QStringLiteral("phone"), phoneTextField()->text());
    insertFilled(param, QStringLiteral("captcha"), authCodeTextField()->text());
    // Assigned before sending, since interface compares the sender with this member and the reply
    // can come inside the call.
    nextStepInterface = KRInterface::interfaceWithDelegate(this);
    nextStepInterface->interfaceWithType(0x03, param);
}

void KRChangePhoneOldController::interface(KRInterface* interface, const KRResult& result,
                                           const KRError& error) {
    if (interface && interface == getCodeInterface.get()) {
        captchaRequestAnswered(error);
        return;
    }
    // Also covers a null sender, which would otherwise equal a slot that was never filled.
    if (!interface || interface != nextStepInterface.get()) {
        return;
    }
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // This branch returns before the signature is read: the picker gets only the flag that says
    // where it was opened from, and oldCaptchaSign stays untouched.
    if (!isModifyPhone) {
        auto* picker = new KRCompanySelectController;
        picker->setIsFromPersonalDetailInfo(true);
        navigationController()->pushViewController(picker, true);
        return;
    }
    // The signature belongs with the phone and captcha just checked. All three go to the next
    // controller before the push, and it sends them as oPhone, oCaptcha and oCapSign.
    oldCaptchaSign = KRValue::textValue(result->value(QStringLiteral("capSign")));
    auto* next = new KRChangePhoneNewController;
    next->setOldPhoneNumber(phoneTextField()->text());
    next->setOldCodeNumber(authCodeTextField()->text());
    next->setOldCaptchaSign(oldCaptchaSign);
    navigationController()->pushViewController(next, true);
}

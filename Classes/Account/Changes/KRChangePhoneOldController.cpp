/*
 * Shows the stored phone locked, sends its captcha for checking and, once that passes, opens one
 * of two screens. The isModifyPhone flag picks both the notice and the next screen, so it must be
 * set with the phone before this screen is shown.
 */
#include "KRChangePhoneOldController.h"

#include "Account/Changes/KRChangePhoneNewController.h"
#include "Account/KRAccountRules.h"
#include "Account/KRCompanySelectController.h"
#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"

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
    // Set on each appearance. A change of company passes an empty text, so no notice about a new
    // number is shown there.
    setUpContentLabel(
        isModifyPhone
            ? QStringLiteral("您当前的手机号为%1,更换后个人信息不变，下次可以使用新手机号码登录")
                  .arg(oldPhoneNumber)
            : QString());
}

int KRChangePhoneOldController::captchaKind() const {
    return KRAccountRules::PhoneCaptcha;
}

void KRChangePhoneOldController::nextStep() {
    view()->endEditing();
    checkRequest();
}

void KRChangePhoneOldController::authCodeRequest() {
    requestCaptcha();
}

void KRChangePhoneOldController::checkRequest() {
    sendCaptchaCheck();
}

void KRChangePhoneOldController::stepPassed(const KRResult& result, const QJsonObject& sent) {
    // The company picker is told only where it was opened from; it gets no phone, captcha or
    // signature from here.
    if (!isModifyPhone) {
        auto* picker = new KRCompanySelectController;
        picker->setIsFromPersonalDetailInfo(true);
        ViewControllerUtils::pushOnTop(this, picker);
        return;
    }
    oldCaptchaSign = KRValue::textValue(result->value(QStringLiteral("capSign")));
    auto* next = new KRChangePhoneNewController;
    // The signature comes from the answer, but phone and captcha come from the request that was
    // sent. The captcha field may have been edited since, and the signature belongs to the values
    // that were checked.
    next->setOldPhoneNumber(KRValue::textValue(sent.value(QStringLiteral("phone"))));
    next->setOldCodeNumber(KRValue::textValue(sent.value(QStringLiteral("captcha"))));
    next->setOldCaptchaSign(oldCaptchaSign);
    ViewControllerUtils::pushOnTop(this, next);
}

/*
 * Locks the account's phone into the form on load and, when the captcha check passes, keeps the
 * returned signature and opens the next form with it.
 */
#include "KRChangeCheckController.h"

#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"

#include "UI/Text/TextField.h"

KRChangeCheckController::KRChangeCheckController() = default;

KRChangeCheckController::~KRChangeCheckController() = default;

void KRChangeCheckController::viewDidLoad() {
    KRCheckPhoneBaseController::viewDidLoad();
    setUpContentLabel(noticeText());
    showLockedPhone(phoneNumber_);
}

void KRChangeCheckController::nextStep() {
    checkRequest();
}

void KRChangeCheckController::authCodeRequest() {
    requestCaptcha();
}

void KRChangeCheckController::checkRequest() {
    sendCaptchaCheck();
}

// Phone and captcha come from the request that passed, not from the fields, so the signature goes
// on with the very values it was issued for.
void KRChangeCheckController::stepPassed(const KRResult& result, const QJsonObject& sent) {
    checkCaptchaSign_ = KRValue::textValue(result->value(QStringLiteral("capSign")));
    ViewControllerUtils::pushOnTop(
        this,
        makeForm(KRValue::textValue(sent.value(QStringLiteral("phone"))),
                 KRValue::textValue(sent.value(QStringLiteral("captcha"))), checkCaptchaSign_));
}

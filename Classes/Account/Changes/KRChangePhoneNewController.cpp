/*
 * Takes the new number and its captcha and sends them together with the old phone's number,
 * captcha and signature as one request of type 0x27. The three old values must be set before
 * saving, since they are read only when the request is built.
 */
#include "KRChangePhoneNewController.h"

#include "Account/KRAccountRules.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"

KRChangePhoneNewController::KRChangePhoneNewController() = default;

KRChangePhoneNewController::~KRChangePhoneNewController() = default;

void KRChangePhoneNewController::viewDidLoad() {
    KRCheckPhoneBaseController::viewDidLoad();
    setUpContentLabel(QStringLiteral("请确认以上信息真实无误"));
    updateNavBarWithTitle(QStringLiteral("变更手机号"));
    adaptFirstRightItemWithTitle(QStringLiteral("保存"));
}

void KRChangePhoneNewController::viewWillAppear(bool animated) {
    KRCheckPhoneBaseController::viewWillAppear(animated);
    phoneTextField()->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
}

int KRChangePhoneNewController::captchaKind() const {
    return KRAccountRules::PhoneCaptcha;
}

void KRChangePhoneNewController::nextStep() {
    // Compares the exact texts and stops before anything is sent, so the user can correct the
    // number and save again.
    if (phoneTextField()->text() == oldPhoneNumber) {
        MessageHUD::showError(QStringLiteral("新手机与旧手机相同"));
        return;
    }
    nextStepRequest();
}

void KRChangePhoneNewController::getAuthCodeRequest() {
    requestCaptcha();
}

void KRChangePhoneNewController::nextStepRequest() {
    QJsonObject param;
    insertFilled(param, QStringLiteral("oPhone"), oldPhoneNumber);
    insertFilled(param, QStringLiteral("oCaptcha"), oldCodeNumber);
    insertFilled(param, QStringLiteral("oCapSign"), oldCaptchaSign);
    insertFilled(param, QStringLiteral("phone"), phoneTextField()->text());
    insertFilled(param, QStringLiteral("captcha"), authCodeTextField()->text());
    sendStep(0x27, param);
}

void KRChangePhoneNewController::stepPassed(const KRResult& result, const QJsonObject& sent) {
    Q_UNUSED(result);
    Q_UNUSED(sent);
    // One step back would land on the check screen that pushed this one and still holds the old
    // number, so the return goes straight to the root.
    ViewControllerUtils::returnTo(this, ViewControllerUtils::rootOf(this));
}

/*
 * Submits a change of phone number: the new phone and its captcha go out together with the old
 * phone, its captcha and its signature. The three old values must be set before saving, since
 * insertFilled leaves empty ones out of the request without an error. Replies to the captcha and
 * save requests share one callback and are matched against the two kept facades.
 */
#include "KRChangePhoneNewController.h"

#include "Account/KRAccountRules.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "UI/NavigationController.h"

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

void KRChangePhoneNewController::getAuthCodeBtnClick() {
    if (getAuthCodeCheck()) {
        getAuthCodeRequest();
    }
}

void KRChangePhoneNewController::getAuthCodeRequest() {
    // The same captcha kind as in the check of the old phone; here it is asked for the number
    // typed in this form.
    sendCaptchaRequest(getCodeInterface, this, KRAccountRules::PhoneCaptcha, /*emptyPhone=*/false);
}

void KRChangePhoneNewController::onClickFirstRightItem() {
    if (!checkNextStep()) {
        return;
    }
    // Compared as plain text, after checkNextStep has made sure of the length, so an unchanged
    // number costs no request.
    if (phoneTextField()->text() == oldPhoneNumber) {
        MessageHUD::showError(QStringLiteral("新手机与旧手机相同"));
        return;
    }
    nextStepRequest();
}

void KRChangePhoneNewController::nextStepRequest() {
    QJsonObject param;
    insertFilled(param, QStringLiteral("oPhone"), oldPhoneNumber);
    insertFilled(param, QStringLiteral("oCaptcha"), oldCodeNumber);
    insertFilled(param, QStringLiteral("oCapSign"), oldCaptchaSign);
    insertFilled(param, QStringLiteral("phone"), phoneTextField()->text());
    insertFilled(param, QStringLiteral("captcha"), authCodeTextField()->text());
    // Stored before the send, so that a failure reported inside the call still matches
    // nextStepInterface. A second save replaces the facade and destroys the first one.
    nextStepInterface = KRInterface::interfaceWithDelegate(this);
    nextStepInterface->interfaceWithType(0x27, param);
}

void KRChangePhoneNewController::interface(KRInterface* interface, const KRResult& result,
                                           const KRError& error) {
    Q_UNUSED(result);
    if (interface && interface == getCodeInterface.get()) {
        captchaRequestAnswered(error);
        return;
    }
    // A reply from anything but the current save facade is dropped, so it can't close the screen.
    if (!interface || interface != nextStepInterface.get()) {
        return;
    }
    // On failure the screen and its fields stay as they are, and the user can save again.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    navigationController()->popToRootViewController(true);
}

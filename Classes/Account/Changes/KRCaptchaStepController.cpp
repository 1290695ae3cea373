#include "KRCaptchaStepController.h"

#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

KRCaptchaStepController::KRCaptchaStepController() = default;

KRCaptchaStepController::~KRCaptchaStepController() = default;

void KRCaptchaStepController::getAuthCodeBtnClick() {
    if (getAuthCodeCheck()) {
        requestCaptcha();
    }
}

void KRCaptchaStepController::requestCaptcha() {
    sendCaptchaRequest(captchaInterface_, this, captchaKind(), /*emptyPhone=*/false);
}

void KRCaptchaStepController::onClickFirstRightItem() {
    if (checkNextStep()) {
        nextStep();
    }
}

void KRCaptchaStepController::sendStep(int type, const QJsonObject& param) {
    // One step at a time: a second tap would send the step again, and a change the first one
    // made (its captcha used) would come back refused, the refusal being the answer that
    // counts.
    if (stepOut_) {
        return;
    }
    stepOut_ = true;
    stepSent_ = param;
    stepInterface_ = KRInterface::interfaceWithDelegate(this);
    stepInterface_->interfaceWithType(type, param);
}

void KRCaptchaStepController::sendCaptchaCheck() {
    QJsonObject param{{"type", captchaKind()}};
    insertFilled(param, QStringLiteral("phone"), phoneTextField()->text());
    insertFilled(param, QStringLiteral("captcha"), authCodeTextField()->text());
    sendStep(0x03, param);
}

void KRCaptchaStepController::interface(KRInterface* interface, const KRResult& result,
                                        const KRError& error) {
    if (interface && interface == captchaInterface_.get()) {
        captchaRequestAnswered(error);
        return;
    }
    if (!interface || interface != stepInterface_.get()) {
        return;
    }
    stepOut_ = false;
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    stepPassed(result, stepSent_);
}

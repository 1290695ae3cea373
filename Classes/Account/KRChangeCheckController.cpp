/*
 * Runs a two-step phone check: the first request asks for a captcha for the locked phone, the
 * second submits phone and captcha, and a pass hands both to pushForm with the reply's capSign.
 * Both replies arrive in interface and are told apart by the facade they come from. Subclasses
 * supply the captcha kind, the notice and the form; phoneNumber_ must be set before viewDidLoad,
 * which copies it into the field.
 */
#include "KRChangeCheckController.h"

#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "UI/TextField.h"

KRChangeCheckController::KRChangeCheckController() = default;

KRChangeCheckController::~KRChangeCheckController() = default;

void KRChangeCheckController::viewDidLoad() {
    KRCheckPhoneBaseController::viewDidLoad();
    setUpContentLabel(noticeText());
    showLockedPhone(phoneNumber_);
}

void KRChangeCheckController::getAuthCodeBtnClick() {
    if (getAuthCodeCheck()) {
        authCodeRequest();
    }
}

void KRChangeCheckController::authCodeRequest() {
    sendCaptchaRequest(sendAuthInterface_, this, captchaKind(), /*emptyPhone=*/false);
}

void KRChangeCheckController::onClickFirstRightItem() {
    if (checkNextStep()) {
        checkRequest();
    }
}

void KRChangeCheckController::checkRequest() {
    QJsonObject param{{"type", captchaKind()}};
    insertFilled(param, QStringLiteral("phone"), phoneTextField()->text());
    insertFilled(param, QStringLiteral("captcha"), authCodeTextField()->text());
    // Kept in the member before sending, because a reply given inside the call is recognised only
    // by this pointer.
    checkInterface_ = KRInterface::interfaceWithDelegate(this);
    checkInterface_->interfaceWithType(0x03, param);
}

void KRChangeCheckController::interface(KRInterface* interface, const KRResult& result,
                                        const KRError& error) {
    // The null test matters: before any captcha request the slot is empty, and a null sender would
    // compare equal to it.
    if (interface && interface == sendAuthInterface_.get()) {
        captchaRequestAnswered(error);
        return;
    }
    if (!interface || interface != checkInterface_.get()) {
        return;
    }
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    checkCaptchaSign_ = KRValue::textValue(result->value(QStringLiteral("capSign")));
    pushForm(phoneTextField()->text(), authCodeTextField()->text(), checkCaptchaSign_);
}

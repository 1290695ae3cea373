#include "KRChangeLocationCheckController.h"

#include "Account/KRAccountRules.h"
#include "Account/KRPersonalDetailReturn.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "UI/Text/TextField.h"

KRChangeLocationCheckController::KRChangeLocationCheckController() = default;

KRChangeLocationCheckController::~KRChangeLocationCheckController() = default;

void KRChangeLocationCheckController::viewDidLoad() {
    KRCheckPhoneBaseController::viewDidLoad();
    setUpContentLabel(QStringLiteral(
        "更改取派范围后原来的取派范围内订单将不会再接收，订单接收以新输入的取派范围为标准"));
    showLockedPhone(KRValue::textValue(KRLocalUserInfoUtils::getUserPhone()));
}

// Only the blank character goes; other white space stays as typed.
QString KRChangeLocationCheckController::withoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

void KRChangeLocationCheckController::getAuthCodeBtnClick() {
    if (getAuthCodeCheck()) {
        getAuthCodeRequest();
    }
}

void KRChangeLocationCheckController::getAuthCodeRequest() {
    sendCaptchaRequest(interfaceGetAuth_, this, KRAccountRules::RangeChangeCaptcha,
                       /*emptyPhone=*/true);
}

void KRChangeLocationCheckController::onClickFirstRightItem() {
    if (checkNextStep()) {
        authCaptchatWithPhone(withoutBlanks(phoneTextField()->text()),
                              withoutBlanks(authCodeTextField()->text()));
    }
}

void KRChangeLocationCheckController::authCaptchatWithPhone(const QString& phone,
                                                            const QString& code) {
    // One check and change at a time: a second tap would check the captcha again, and the
    // refusal of a captcha the first one used would be the answer that counts.
    if (stepOut_) {
        return;
    }
    stepOut_ = true;
    checkedCode_ = code;
    KRInterface::interfaceIn(interfaceNext_, this)
        ->interfaceWithType(
            0x03,
            {{"phone", phone}, {"captcha", code}, {"type", KRAccountRules::RangeChangeCaptcha}});
}

void KRChangeLocationCheckController::scopeWithRequstWithAuthCode(const QString& code,
                                                                  const QString& sign) {
    QJsonObject param{
        {"phone", KRValue::textValue(KRLocalUserInfoUtils::getUserPhone())},
        // The corners go as numbers; each holds its latitude first, the service wants
        // longitude and latitude by name.
        {"beginLon", leftTopCoor_.longitude},
        {"beginLat", leftTopCoor_.latitude},
        {"endLon", rightBottomCoor_.longitude},
        {"endLat", rightBottomCoor_.latitude},
    };
    insertFilled(param, QStringLiteral("captcha"), code);
    insertFilled(param, QStringLiteral("capSign"), sign);
    KRInterface::interfaceIn(interfaceScope_, this)->interfaceWithType(0x24, param);
}

void KRChangeLocationCheckController::interface(KRInterface* interface, const KRResult& result,
                                                const KRError& error) {
    if (!interface) {
        return;
    }
    if (interface == interfaceGetAuth_.get()) {
        captchaRequestAnswered(error);
        return;
    }
    if (interface != interfaceNext_.get() && interface != interfaceScope_.get()) {
        return;
    }
    if (error) {
        stepOut_ = false;
        MessageHUD::showError(error.domain());
        return;
    }
    if (interface == interfaceScope_.get()) {
        stepOut_ = false;
        KRPersonalDetailReturn::popBack(this);
        return;
    }
    const QString sign = KRValue::textValue(result->value(QStringLiteral("capSign")));
    // Only a whole signature proves the check; anything else ends the flow quietly.
    if (sign.size() == kCapSignLength) {
        scopeWithRequstWithAuthCode(checkedCode_, sign);
    } else {
        stepOut_ = false;
    }
}

/*
 * Supplies the captcha kind, the notice naming the current site and the form for the site change.
 */
#include "KRChangeSiteCheckController.h"

#include "Account/Changes/KRChangeSiteDetailController.h"
#include "Account/KRAccountRules.h"

int KRChangeSiteCheckController::captchaKind() const {
    return KRAccountRules::SiteChangeCaptcha;
}

QString KRChangeSiteCheckController::noticeText() const {
    return QStringLiteral("您当前所在的网点为%1,变更后将不能接收该网点的快递订单").arg(indexSite_);
}

// The form is filled with the proof of the check and returned without being shown or kept here.
ui::ViewController* KRChangeSiteCheckController::makeForm(const QString& phone,
                                                          const QString& captcha,
                                                          const QString& sign) {
    auto* form = new KRChangeSiteDetailController;
    form->setPhoneNumber(phone);
    form->setAuthCodeNumber(captcha);
    form->setAuthSignature(sign);
    return form;
}

/*
 * Fills in the company-change flow's captcha kind, its notice and the form that follows a passed
 * check.
 */
#include "KRChangeCompanyCheckController.h"

#include "Account/Changes/KRChangeCompanyDetailController.h"
#include "Account/KRAccountRules.h"

int KRChangeCompanyCheckController::captchaKind() const {
    return KRAccountRules::CompanyChangeCaptcha;
}

QString KRChangeCompanyCheckController::noticeText() const {
    // Both names go in through one arg() call, so a name holding "%2" is not itself substituted.
    return QStringLiteral("您当前所在的快递公司为%1，更换后将不能接收%2的快递订单")
        .arg(indexCompany_, indexCompany_);
}

ui::ViewController* KRChangeCompanyCheckController::makeForm(const QString& phone,
                                                             const QString& captcha,
                                                             const QString& sign) {
    auto* form = new KRChangeCompanyDetailController;
    // Set before the form is handed back: the caller pushes it at once.
    form->setPhoneNumber(phone);
    form->setAuthCodeNumber(captcha);
    form->setAuthSignature(sign);
    return form;
}

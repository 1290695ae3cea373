#pragma once

#include "Account/Changes/KRChangeCheckController.h"

// The phone check before a change of courier company (captcha kind 5); the change-company
// form follows.
class KRChangeCompanyCheckController : public KRChangeCheckController {
    Q_OBJECT
public:
    // The courier's current company, named twice in the notice; set by the opener.
    void setIndexCompany(const QString& company) { indexCompany_ = company; }

protected:
    int captchaKind() const override;
    QString noticeText() const override;
    ui::ViewController* makeForm(const QString& phone, const QString& captcha,
                                 const QString& sign) override;

private:
    QString indexCompany_;
};

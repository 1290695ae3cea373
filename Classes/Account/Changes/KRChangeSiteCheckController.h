#pragma once

#include "Account/Changes/KRChangeCheckController.h"

// The phone check before a change of site (captcha kind 4); the change-site form follows.
class KRChangeSiteCheckController : public KRChangeCheckController {
    Q_OBJECT
public:
    // The courier's current site, named in the notice; set by the opener.
    void setIndexSite(const QString& site) { indexSite_ = site; }

protected:
    int captchaKind() const override;
    QString noticeText() const override;
    ui::ViewController* makeForm(const QString& phone, const QString& captcha,
                                 const QString& sign) override;

private:
    QString indexSite_;
};

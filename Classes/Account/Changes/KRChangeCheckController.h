#pragma once

#include "Account/Changes/KRCaptchaStepController.h"

// The phone check before a change request of the site or the courier company: the
// account's phone, locked, gets a captcha of the flow's kind; a passed check opens the
// flow's form with the phone, the captcha and the check's signature.
class KRChangeCheckController : public KRCaptchaStepController {
    Q_OBJECT
public:
    KRChangeCheckController();
    ~KRChangeCheckController() override;

    // Set by the opener before the push.
    void setPhoneNumber(const QString& phone) { phoneNumber_ = phone; }
    QString checkCaptchaSign() const { return checkCaptchaSign_; }
    // The latest captcha request and the latest check.
    KRInterface* sendAuthInterface() const { return captchaInterface(); }
    KRInterface* checkInterface() const { return stepInterface(); }

protected:
    void viewDidLoad() override;
    void nextStep() override;
    void stepPassed(const KRResult& result, const QJsonObject& sent) override;

    // What the change means, under the fields.
    virtual QString noticeText() const = 0;
    // The flow's form for a passed check of the phone with the captcha, which stepPassed()
    // pushes over the check while the check is on top.
    virtual ui::ViewController* makeForm(const QString& phone, const QString& captcha,
                                         const QString& sign) = 0;

private:
    void authCodeRequest();
    void checkRequest();

    QString phoneNumber_;
    QString checkCaptchaSign_;
};

#pragma once

#include "Account/Changes/KRCaptchaStepController.h"

// The new phone number with its own captcha; saving sends the change with the proof of both
// checks and goes back to the home screen.
class KRChangePhoneNewController : public KRCaptchaStepController {
    Q_OBJECT
public:
    KRChangePhoneNewController();
    ~KRChangePhoneNewController() override;

    // Set by the check of the current phone before the push.
    void setOldPhoneNumber(const QString& phone) { oldPhoneNumber = phone; }
    void setOldCodeNumber(const QString& code) { oldCodeNumber = code; }
    void setOldCaptchaSign(const QString& sign) { oldCaptchaSign = sign; }
    // The latest captcha request and the latest change request.
    KRInterface* getCodeInterface() const { return captchaInterface(); }
    KRInterface* nextStepInterface() const { return stepInterface(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int captchaKind() const override;
    void nextStep() override;
    void stepPassed(const KRResult& result, const QJsonObject& sent) override;

private:
    void getAuthCodeRequest();
    // The change itself: the old phone's proof and the new phone's.
    void nextStepRequest();

    QString oldPhoneNumber;
    QString oldCodeNumber;
    QString oldCaptchaSign;
};

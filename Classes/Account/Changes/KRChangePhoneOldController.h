#pragma once

#include "Account/Changes/KRCaptchaStepController.h"

// The check of the courier's current phone before a change: a change of phone goes on to
// the new phone with the proof of this check; a change of courier company goes on to the
// company picker.
class KRChangePhoneOldController : public KRCaptchaStepController {
    Q_OBJECT
public:
    KRChangePhoneOldController();
    ~KRChangePhoneOldController() override;

    // Set by the opener before the push.
    void setOldPhoneNumber(const QString& phone) { oldPhoneNumber = phone; }
    void setIsModifyPhone(bool modifyPhone) { isModifyPhone = modifyPhone; }
    QString oldCaptchaSignature() const { return oldCaptchaSign; }
    // The latest captcha request and the latest check.
    KRInterface* getCodeInterface() const { return captchaInterface(); }
    KRInterface* nextStepInterface() const { return stepInterface(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int captchaKind() const override;
    void nextStep() override;
    void stepPassed(const KRResult& result, const QJsonObject& sent) override;

private:
    void createView();
    void authCodeRequest();
    void checkRequest();

    bool isModifyPhone = false;
    QString oldPhoneNumber;
    QString oldCaptchaSign;
};

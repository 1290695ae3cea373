#pragma once

#include "Account/KRCheckPhoneBaseController.h"
#include "Network/KRInterfaceDelegate.h"

#include <memory>

class KRInterface;

// The new phone number with its own captcha; saving sends the change with the proof of both
// checks and goes back to the home screen.
class KRChangePhoneNewController : public KRCheckPhoneBaseController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    KRChangePhoneNewController();
    ~KRChangePhoneNewController() override;

    // Set by the check of the current phone before the push.
    void setOldPhoneNumber(const QString& phone) { oldPhoneNumber = phone; }
    void setOldCodeNumber(const QString& code) { oldCodeNumber = code; }
    void setOldCaptchaSign(const QString& sign) { oldCaptchaSign = sign; }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getAuthCodeBtnClick() override;
    void onClickFirstRightItem() override;

private:
    void getAuthCodeRequest();
    void nextStepRequest();

    QString oldPhoneNumber;
    QString oldCodeNumber;
    QString oldCaptchaSign;
    std::unique_ptr<KRInterface> getCodeInterface;
    std::unique_ptr<KRInterface> nextStepInterface;
};

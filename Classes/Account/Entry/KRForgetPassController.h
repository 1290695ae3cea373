#pragma once

#include "Account/KRCheckPhoneBaseController.h"
#include "Network/KRInterfaceDelegate.h"

#include <memory>

class KRInterface;

// Step one of a forgotten password: a captcha proves the phone number, and the phone, the
// captcha and the signature of its check go on to the new-password screen.
class KRForgetPassController : public KRCheckPhoneBaseController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    KRForgetPassController();
    ~KRForgetPassController() override;

    QString checkCaptchaSign() const { return checkCaptchaSign_; }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void getAuthCodeBtnClick() override;
    void onClickFirstRightItem() override;

private:
    void getAuthCodeRequest();
    void nextStepRequest();

    std::unique_ptr<KRInterface> checkInterface;
    std::unique_ptr<KRInterface> checkCaptchaInterface;
    bool checkOut_ = false;
    QString checkedPhone_;
    QString checkedCaptcha_;
    QString checkCaptchaSign_;
};

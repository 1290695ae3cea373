#pragma once

#include "Account/KRCheckPhoneBaseController.h"
#include "Network/KRInterfaceDelegate.h"

#include <memory>

class KRInterface;

// The phone check before a change request of the site or the courier company: the
// account's phone, locked, gets a captcha of the flow's kind; a passed check opens the
// flow's form with the phone, the captcha and the check's signature.
class KRChangeCheckController : public KRCheckPhoneBaseController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    KRChangeCheckController();
    ~KRChangeCheckController() override;

    // Set by the opener before the push.
    void setPhoneNumber(const QString& phone) { phoneNumber_ = phone; }
    QString checkCaptchaSign() const { return checkCaptchaSign_; }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void getAuthCodeBtnClick() override;
    void onClickFirstRightItem() override;

    // The captcha kind of the flow.
    virtual int captchaKind() const = 0;
    // What the change means, under the fields.
    virtual QString noticeText() const = 0;
    // Pushes the flow's form after a passed check.
    virtual void pushForm(const QString& phone, const QString& captcha, const QString& sign) = 0;

private:
    void authCodeRequest();
    void checkRequest();

    QString phoneNumber_;
    QString checkCaptchaSign_;
    std::unique_ptr<KRInterface> sendAuthInterface_;
    std::unique_ptr<KRInterface> checkInterface_;
};

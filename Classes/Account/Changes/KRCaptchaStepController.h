#pragma once

#include "Account/KRCheckPhoneBaseController.h"
#include "Network/KRInterfaceDelegate.h"

#include <QJsonObject>
#include <memory>

class KRInterface;

// A phone form of the change flows: the send button asks a captcha of the form's kind for the
// typed phone, and the bar item, once the fields pass their checks, takes the form's one step
// request. A reply is told apart by the facade that sent it; the step's error shows, its
// success is the form's own, which goes on with what the step sent: the fields may have been
// edited while it was out.
class KRCaptchaStepController : public KRCheckPhoneBaseController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    KRCaptchaStepController();
    ~KRCaptchaStepController() override;

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void getAuthCodeBtnClick() override;
    void onClickFirstRightItem() override;

    // The captcha kind the form asks for.
    virtual int captchaKind() const = 0;
    // The fields passed their checks: the form sends its step, or says why not.
    virtual void nextStep() = 0;
    // The step went through; sent is what it carried.
    virtual void stepPassed(const KRResult& result, const QJsonObject& sent) = 0;

    // The facades of the latest captcha request and of the latest step; null before the first.
    KRInterface* captchaInterface() const { return captchaInterface_.get(); }
    KRInterface* stepInterface() const { return stepInterface_.get(); }

    // A captcha of the form's kind for the typed phone, through a new facade.
    void requestCaptcha();
    // Sends the step through a facade kept before it sends.
    void sendStep(int type, const QJsonObject& param);
    // The step that checks the typed captcha, of the form's kind, for the typed phone.
    void sendCaptchaCheck();

private:
    std::unique_ptr<KRInterface> captchaInterface_;
    std::unique_ptr<KRInterface> stepInterface_;
    QJsonObject stepSent_;
    bool stepOut_ = false;
};

#pragma once

#include "Account/Entry/KRChangePassBaseController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Text/TextField.h"

#include <memory>

class KRInterface;
namespace ui {
class Button;
}

// The last step of a forgotten password: the new password, typed twice, goes out with the
// phone number, the captcha and the signature of its check; success lands on the login
// screen at the root of the stack.
class KRNewPassController : public KRChangePassBaseController,
                            public KRInterfaceDelegate,
                            public ui::TextFieldDelegate {
    Q_OBJECT
public:
    KRNewPassController();
    ~KRNewPassController() override;

    // Set by the phone check before the push.
    void setPhoneNumber(const QString& phone) { phoneNumber = phone; }
    void setCaptcha(const QString& code) { captcha = code; }
    void setCaptchaSign(const QString& sign) { captchaSign = sign; }

    ui::Button* confirmButton();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void updateChangePassBtnEnable();
    void confirmButtonClick();
    void startRequestFogetPassword();

    QString phoneNumber;
    QString captcha;
    QString captchaSign;
    ui::Button* confirmButton_ = nullptr;
    std::unique_ptr<KRInterface> forgetInterface;
    bool forgetOut_ = false;
};

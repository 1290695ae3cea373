#pragma once

#include "Base/BaseViewController.h"
#include "UI/Text/TextField.h"

#include <QJsonObject>
#include <memory>

class KRCaptchaCountdown;
class KRError;
class KRInterface;
class KRInterfaceDelegate;
namespace ui {
class Button;
class Label;
}  // namespace ui

// The base of the screens that prove the courier holds a phone number with a captcha sent
// to it: the phone field behind "+86", the captcha field with its send button and 60-second
// resend countdown, an explanatory text under them, the two checks, and whether the network
// is known to be down. Subclasses send the requests from the hooks.
class KRCheckPhoneBaseController : public BaseViewController, public ui::TextFieldDelegate {
    Q_OBJECT
public:
    KRCheckPhoneBaseController();
    ~KRCheckPhoneBaseController() override;

    ui::TextField* phoneTextField();
    ui::TextField* authCodeTextField();
    ui::Button* sendAuthCode();
    ui::Label* contentMessage();
    ui::Button* nextButton() const { return navFirstRightBarBtn; }
    qint32 totalTime() const;
    bool isNetworkBreak() const { return isNetworkBreak_; }

    // The explanatory text under the fields.
    void setUpContentLabel(const QString& text);
    // Before a captcha request: a network, and a phone number as the service takes it.
    bool getAuthCodeCheck();
    // Before the next step: a network, 11 characters of phone and 6 of captcha.
    bool checkNextStep();
    // Starts the resend countdown from 60.
    void createCountDownView();
    // One step of the countdown: the seconds left on the button, or the button ready again
    // once none are; nothing while no countdown runs.
    void timeFireMethod();

    // Also records whether the network is down, for the checks.
    bool reachability() override;

    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;
    bool textFieldShouldReturn(ui::TextField* field) override;

protected:
    void viewDidLoad() override;
    // Only a text that holds something goes into a request.
    static void insertFilled(QJsonObject& param, const QString& key, const QString& text);
    // The captcha field takes the focus and a captcha of the kind is asked for the phone
    // typed, through a new facade put in slot before it sends; the send button is held until
    // the answer. The phone goes as an empty text when none is typed if emptyPhone, else not
    // at all. Nothing is asked while an earlier request is out.
    void sendCaptchaRequest(std::unique_ptr<KRInterface>& slot, KRInterfaceDelegate* delegate,
                            int kind, bool emptyPhone);
    // The account's own number: shown, in grey, and not to be edited.
    void showLockedPhone(const QString& phone);
    // The reply to that request: the countdown starts, or the error's text shows and the
    // button is ready again.
    void captchaRequestAnswered(const KRError& error);
    // The send button was tapped.
    virtual void getAuthCodeBtnClick() {}

private:
    ui::TextField* phoneTextField_ = nullptr;
    ui::TextField* authCodeTextField_ = nullptr;
    ui::Button* sendAuthCode_ = nullptr;
    ui::Label* contentMessage_ = nullptr;
    KRCaptchaCountdown* countDownTimer = nullptr;
    bool isNetworkBreak_ = false;
};

#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/TextField.h"

#include <QJsonObject>
#include <memory>

class KRCaptchaCountdown;
class KRInterface;
namespace ui {
class Button;
}

// Registration: a phone number, the captcha sent to it and a password create the account,
// then the same number and password log the new courier in, which ends the login stack as
// a login on the login screen does. The resend countdown runs to a deadline: it stops while
// the screen is hidden (the agreement page over it) and shows the time left, or "重新获取",
// when the screen shows again; it never outlives the screen.
class KRRegisterController : public BaseViewController,
                             public KRInterfaceDelegate,
                             public ui::TextFieldDelegate,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
    Q_OBJECT
public:
    KRRegisterController();
    ~KRRegisterController() override;

    ui::TextField* phoneField() { return phoneTextField(); }
    ui::TextField* captchaField() { return authCodeTextField(); }
    ui::TextField* passwordField() { return passwordTextField(); }
    ui::Button* sendButton() { return sendAuthCodeButton(); }
    ui::Button* visibilityButton() { return passwordVisiableButton(); }
    ui::Button* agreementButton() { return protocolButton_; }
    ui::Button* doneButton() { return sureButton(); }
    ui::View* agreementLine() { return protocolView(); }
    qint64 totalTime() const;

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    bool textFieldShouldReturn(ui::TextField* field) override;
    void textFieldDidBeginEditing(ui::TextField* field) override;
    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(ui::ScrollView* scrollView) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void onClickLeftItem() override;

private:
    void sendAuthCodeButtonClicked();
    void startRequestCaptcha();
    void createCountDownView();
    // One step of the countdown: the seconds left, or the button ready again once none are.
    void timeFireMethod();
    void invalidateTimer();
    void sureButtonDidClicked();
    bool verifyPhoneNumberCorrectly();
    bool verifyPasswordCorrectly();
    void registerRequest();
    void loginRequest();
    void loginFinished();
    void passwordVisiableButtonDidClicked();
    void protocolButtonDidClicked();
    KRInterface* interfaceSlot(std::unique_ptr<KRInterface>& slot);

    ui::TableView* tableView();
    ui::TextField* phoneTextField();
    ui::TextField* authCodeTextField();
    ui::TextField* passwordTextField();
    ui::Button* sendAuthCodeButton();
    ui::Button* passwordVisiableButton();
    ui::View* protocolView();
    ui::Button* sureButton();
    void setRegistering(bool registering);

    std::unique_ptr<KRInterface> sendCaptchaInterface;
    std::unique_ptr<KRInterface> registerInterface;
    std::unique_ptr<KRInterface> loginInterface;
    // The number and the password of the registration out last, as typed: the login after it
    // is for that account, whatever the fields hold by then.
    QJsonObject loginParam_;
    qint64 reconnectNum = 0;
    KRCaptchaCountdown* countDownTimer = nullptr;
    // From a registration request until its reply fails or the login after it ends: a second
    // tap meanwhile would replace the request in flight, whose reply would then be lost.
    bool registering_ = false;

    ui::TableView* tableView_ = nullptr;
    ui::TextField* phoneTextField_ = nullptr;
    ui::TextField* authCodeTextField_ = nullptr;
    ui::TextField* passwordTextField_ = nullptr;
    ui::Button* sendAuthCodeButton_ = nullptr;
    ui::Button* passwordVisiableButton_ = nullptr;
    ui::View* protocolView_ = nullptr;
    ui::Button* protocolButton_ = nullptr;
    ui::Button* sureButton_ = nullptr;
};

#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Text/TextField.h"

#include <QJsonObject>
#include <memory>

class KRInterface;
namespace ui {
class ActivityIndicator;
class Button;
class ScrollView;
class View;
}  // namespace ui

// The login screen: phone number and password, at the root of the login stack presented
// over the home window. A successful login stores the courier, tells the app, dismisses the
// stack and files this device under the courier's push tag and alias. A reply asking for a
// reconnect (204) sends the login again at once, up to 30 times in a row.
class KRLoginController : public BaseViewController,
                          public KRInterfaceDelegate,
                          public ui::TextFieldDelegate {
    Q_OBJECT
public:
    KRLoginController();
    ~KRLoginController() override;

    ui::TextField* phoneField() { return phoneNumberField(); }
    ui::TextField* passwordField() { return passWordField(); }
    ui::Button* loginButton() { return loginBtn(); }
    ui::Button* forgetButton() { return forgetBtn(); }
    ui::Button* registerButton() { return registerBtn(); }
    ui::ActivityIndicator* indicator() { return indicatorView(); }
    ui::View* phoneUnderline() { return firstLine(); }
    ui::View* passwordUnderline() { return secondLine(); }
    ui::ScrollView* backView() { return backScrollView(); }
    qint64 reconnectCount() const { return reconnectNum; }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    void textFieldDidBeginEditing(ui::TextField* field) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void loginBtnClick();
    bool checkOutBeforeLogin();
    void startLoginRequest();
    void sendLogin(const QJsonObject& param);
    void goHomeController();
    void registerBtnClick();
    void forgetBtnClick();
    void clickBackView();
    void keyboardWillChangeFrame(const QRectF& keyboardEnd, double duration);
    // A view's top in window coordinates.
    static qreal screenViewYValue(ui::View* view);
    void isHighLightLineWithTextField(ui::TextField* field);
    void resetUnderlines();

    ui::TextField* phoneNumberField();
    ui::TextField* passWordField();
    ui::Button* loginBtn();
    ui::ActivityIndicator* indicatorView();
    ui::View* firstLine();
    ui::View* secondLine();
    ui::ScrollView* backScrollView();
    ui::Button* logoView();
    ui::Button* forgetBtn();
    ui::Button* registerBtn();
    ui::View* horizontalLine();
    ui::View* verticalLine();
    qreal phoneRowTop();

    std::unique_ptr<KRInterface> loginInterface;
    // The login out last: a reconnect sends it again as it was, whatever the fields hold now.
    QJsonObject loginSent_;
    qint64 reconnectNum = 0;
    ui::TextField* phoneNumberField_ = nullptr;
    ui::TextField* passWordField_ = nullptr;
    ui::Button* loginBtn_ = nullptr;
    ui::ActivityIndicator* indicatorView_ = nullptr;
    ui::View* firstLine_ = nullptr;
    ui::View* secondLine_ = nullptr;
    ui::ScrollView* backScrollView_ = nullptr;
    ui::Button* logoView_ = nullptr;
    ui::Button* forgetBtn_ = nullptr;
    ui::Button* registerBtn_ = nullptr;
    ui::View* horizontalLine_ = nullptr;
    ui::View* verticalLine_ = nullptr;
};

#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"

#include <memory>

class KRInterface;
namespace ui {
class Button;
class TextField;
}  // namespace ui

// The login screen: phone number and password. A successful login stores the courier,
// files this device under the courier's push tag and alias, tells the app and goes away.
class KRLoginController : public BaseViewController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    KRLoginController();
    ~KRLoginController() override;

    ui::TextField* phoneField() const { return phone_; }
    ui::TextField* passwordField() const { return password_; }
    ui::Button* loginButton() const { return login_; }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;

private:
    void login();

    std::unique_ptr<KRInterface> loginInterface_;
    ui::TextField* phone_ = nullptr;
    ui::TextField* password_ = nullptr;
    ui::Button* login_ = nullptr;
};

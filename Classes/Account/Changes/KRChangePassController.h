#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Text/TextField.h"

#include <memory>

class KRInterface;
namespace ui {
class Button;
class Label;
}  // namespace ui

// Changing the password of the courier logged in: the old password and the new one twice.
// Both passwords go out only as digests; success goes back to the settings screen and
// leaves the stored courier record as it is.
class KRChangePassController : public BaseViewController,
                               public KRInterfaceDelegate,
                               public ui::TextFieldDelegate {
    Q_OBJECT
public:
    KRChangePassController();
    ~KRChangePassController() override;

    ui::TextField* oldPasswordField() const { return textOldPwd; }
    ui::TextField* newPasswordField() const { return textNewPwd; }
    ui::TextField* confirmPasswordField() const { return textNewTwo; }
    ui::Button* confirmButton() const { return btnNext; }
    ui::Label* hintLabel() const { return hint_; }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;

protected:
    void viewDidLoad() override;

private:
    void krCreateForTextField();
    void krCreateForButton();
    void setNavigationBar();
    void confirmButtonClick();
    bool checkPassWord();
    bool isNewPassWordSame();
    bool checkPassWordWithTextField(ui::TextField* field);
    void confirmRequest();

    ui::TextField* textOldPwd = nullptr;
    ui::TextField* textNewPwd = nullptr;
    ui::TextField* textNewTwo = nullptr;
    ui::Label* hint_ = nullptr;
    ui::Button* btnNext = nullptr;
    std::unique_ptr<KRInterface> confirmInterface;
    bool confirmOut_ = false;
};

#pragma once

#include "Base/BaseViewController.h"

namespace ui {
class Button;
}

// The settings of the courier's centre, so far as the account flows need them: the row
// that opens the change of password.
class KRSettingController : public BaseViewController {
    Q_OBJECT
public:
    KRSettingController();
    ~KRSettingController() override;

    ui::Button* changePassButton() const { return changePass; }

protected:
    void viewDidLoad() override;

private:
    void changePassClick();

    ui::Button* changePass = nullptr;
};

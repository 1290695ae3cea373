#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Overlays/AlertView.h"

#include <QList>
#include <QStringList>
#include <memory>

class KRInterface;
namespace ui {
class Button;
}

// The settings of the courier's centre: change of password, feedback, about, and the logout
// after a confirmation, which ends the courier's login on this device.
class KRSettingController : public BaseViewController,
                            public KRInterfaceDelegate,
                            public ui::AlertViewDelegate {
    Q_OBJECT
public:
    KRSettingController();
    ~KRSettingController() override;

    ui::Button* changePassButton() const { return changePass; }
    ui::Button* feedBackButton() const { return feedBack; }
    ui::Button* aboutButton() const { return about; }
    ui::Button* logoutButton() const { return logoutButton_; }

    // The rows' actions: the password change, the feedback and about screens.
    void changePassButtonClick();
    void feedbackButtonClick();
    void aboutUsButtonClick();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int index) override;

protected:
    void viewDidLoad() override;

private:
    // The rows' titles and buttons, before the view exists.
    void initWithData();
    void setNavigationBar();
    void createView();
    void createCommitButton();
    void setButtonAction();
    void logout();

    QStringList nameArray;
    QList<ui::Button*> selArray;
    ui::Button* changePass = nullptr;
    ui::Button* feedBack = nullptr;
    ui::Button* about = nullptr;
    ui::Button* logoutButton_ = nullptr;
    bool rowsPlaced_ = false;
    std::unique_ptr<KRInterface> logoutInterface;
};

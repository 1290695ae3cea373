#pragma once

#include "Base/BaseViewController.h"

namespace ui {
class Label;
}

// What the app is: its logo, version, a short description and the product's name.
class KRAboutController : public BaseViewController {
    Q_OBJECT
public:
    KRAboutController();
    ~KRAboutController() override;

    ui::Label* versionLabel() const { return lblVersion; }
    ui::Label* messageLabel() const { return lblMessage; }

protected:
    void viewDidLoad() override;

private:
    void initNavBar();
    void setAboutView();
    void setUpContentLabel(const QString& text);

    ui::Label* lblVersion = nullptr;
    ui::Label* lblMessage = nullptr;
};

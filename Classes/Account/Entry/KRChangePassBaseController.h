#pragma once

#include "Base/BaseViewController.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

// A new password typed twice, with a hint under the two fields, and the rule both must pass
// before the form goes out.
class KRChangePassBaseController : public BaseViewController {
    Q_OBJECT
public:
    KRChangePassBaseController();
    ~KRChangePassBaseController() override;

    ui::TextField* firstPassField();
    ui::TextField* secondPassField();
    ui::Label* underLabel();

    // Shows the hint under the fields, as many lines as it needs.
    void setUpContentLabel(const QString& text);
    // Long enough, made of letters and digits, and typed the same twice; shows the first
    // failure.
    bool checkBeforeSubmit();

protected:
    void viewDidLoad() override;

private:
    ui::TextField* firstPassField_ = nullptr;
    ui::TextField* secondPassField_ = nullptr;
    ui::Label* underLabel_ = nullptr;
};

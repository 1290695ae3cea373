/*
 * Shows a single white row under the navigation bar and opens the password change when it is
 * tapped. The row is a plain button with a label laid over it, wired up once when the view loads.
 */
#include "KRSettingController.h"

#include "Account/KRChangePassController.h"

#include "Fonts/Fonts.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/Label.h"
#include "UI/NavigationController.h"

KRSettingController::KRSettingController() = default;

KRSettingController::~KRSettingController() = default;

void KRSettingController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    adaptNavBarWithBgTag(2, QStringLiteral("设置"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    const qreal w = view()->bounds().width();
    changePass = new ui::Button(QRectF(0, kNavBarHeight + 15, w, 50));
    changePass->setBackgroundColor(Qt::white);
    auto* title = new ui::Label(QRectF(15, 0, w - 30, 50));
    title->setFont(fonts::systemFont(16));
    title->setTextColor(QColor(51, 51, 51));
    title->setText(QStringLiteral("修改密码"));
    // The label covers nearly the whole button, so it must let touches through or taps on it would
    // not reach the button's action.
    title->setUserInteractionEnabled(false);
    changePass->addSubview(title);
    changePass->addAction(ui::ControlEvent::TouchUpInside, this, [this] { changePassClick(); });
    view()->addSubview(changePass);
}

void KRSettingController::changePassClick() {
    navigationController()->pushViewController(new KRChangePassController, true);
}

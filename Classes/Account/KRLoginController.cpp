/*
 * Builds the phone and password form, sends both texts in one request and completes the login when
 * the reply arrives. The button leads to login(), whose answer comes back in interface(). An error
 * leaves the form up for another try, while success stores the user, registers for push, posts the
 * login notification and dismisses the screen.
 */
#include "KRLoginController.h"

#include "App/AppNotifications.h"
#include "App/VoPush.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"
#include "Notifications/NotificationCenter.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Button.h"
#include "UI/TextField.h"

KRLoginController::KRLoginController() = default;

KRLoginController::~KRLoginController() = default;

void KRLoginController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(1, QStringLiteral("登录"), {});
    phone_ = new ui::TextField(QRectF(30, 120, 315, 44));
    phone_->setPlaceholder(QStringLiteral("手机号"));
    phone_->setKeyboardType(ui::KeyboardType::NumberPad);
    view()->addSubview(phone_);
    password_ = new ui::TextField(QRectF(30, 176, 315, 44));
    password_->setPlaceholder(QStringLiteral("密码"));
    password_->setSecureTextEntry(true);
    view()->addSubview(password_);
    login_ = new ui::Button(QRectF(30, 250, 315, 44));
    login_->setTitle(QStringLiteral("登录"));
    login_->setTitleColor(Qt::white);
    login_->setBackgroundColor(QColor(0xff, 0x8a, 0x00));
    view()->addSubview(login_);
    login_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { login(); });
}

void KRLoginController::login() {
    // Created on the first tap and reused afterwards, so the pointer comparison in interface()
    // holds for repeated tries.
    if (!loginInterface_) {
        loginInterface_ = KRInterface::interfaceWithDelegate(this);
    }
    loginInterface_->interfaceWithType(0x01,
                                       {{"phone", phone_->text()}, {"pwd", password_->text()}});
}

void KRLoginController::interface(KRInterface* interface, const KRResult& result,
                                  const KRError& error) {
    // Only replies of the login request are handled.
    if (interface != loginInterface_.get()) {
        return;
    }
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // Storing comes first because the alias and the userLoggedIn() check below both read from this
    // store. A reply without a result is stored as an empty object.
    KRLocalUserInfoUtils::setLocalUserInfo(result.value_or(QJsonObject()));
    const QString alias = QString::number(KRValue::integerValue(KRLocalUserInfoUtils::getUserId()));
    VoPush::setTags({QStringLiteral("courier")}, alias, &VoPush::logTagsAliasResult);
    // Posted only if the store itself now counts the user as logged in, and after the push call
    // has been made.
    if (KRLocalUserInfoUtils::userLoggedIn()) {
        notes::NotificationCenter::defaultCenter().post(kUserLoggedInNotification);
    }
    dismissViewController(true);
}

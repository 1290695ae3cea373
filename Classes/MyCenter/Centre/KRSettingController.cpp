/*
 * Lists three settings rows and a logout button at the foot of the screen. The row buttons are
 * made in the constructor, then placed and wired when the view loads; each opens its own screen on
 * the navigation stack. Logging out runs in steps: the button shows an alert, its confirmation
 * sends the logout request, and the answer to that request ends the session. The push tags and
 * alias are reset last.
 */
#include "KRSettingController.h"

#include "Account/Changes/KRChangePassController.h"
#include "App/KRLogoutCleanup.h"
#include "App/VoPush.h"
#include "MyCenter/Centre/KRAboutController.h"
#include "MyCenter/Centre/KRFeedbackController.h"
#include "Network/KRInterface.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

namespace krsetting {

constexpr qreal kRowHeight = 46;
// The first two rows touch, as 64 + 46 = 110; the third starts 15 below the second, which ends at
// 156.
constexpr qreal kRowTops[] = {64, 110, 171};
constexpr bool kRowSeparators[] = {true, false, true};

QColor darkGrey() {
    return QColor(51, 51, 51);
}

}  // namespace krsetting

KRSettingController::KRSettingController() {
    initWithData();
}

// The rows exist before the view does.
void KRSettingController::initWithData() {
    // Names, buttons, kRowTops and kRowSeparators are matched by index in createView. A new row
    // needs an entry in all four, or the loop reads past the end of the shorter ones.
    nameArray = {QStringLiteral("修改密码"), QStringLiteral("意见反馈"), QStringLiteral("关于")};
    changePass = new ui::Button;
    feedBack = new ui::Button;
    about = new ui::Button;
    selArray = {changePass, feedBack, about};
}

KRSettingController::~KRSettingController() {
    // Until they are placed in the view, the rows are the screen's own.
    if (!rowsPlaced_) {
        qDeleteAll(selArray);
    }
}

void KRSettingController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    setNavigationBar();
    createView();
    createCommitButton();
    setButtonAction();
}

void KRSettingController::setNavigationBar() {
    adaptNavBarWithBgTag(2, QStringLiteral("设置"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

void KRSettingController::createView() {
    using namespace krsetting;
    const qreal w = view()->bounds().width();
    // From here on the buttons go to the view's rows, and the destructor must leave them alone, or
    // they would be deleted twice.
    rowsPlaced_ = true;
    for (int i = 0; i < int(selArray.size()); ++i) {
        auto* row = new ui::View(QRectF(0, kRowTops[i], w, kRowHeight));
        row->setBackgroundColor(Qt::white);
        ui::Button* button = selArray[i];
        button->setFrame(QRectF(0, 0, w - 28, kRowHeight));
        button->setTitle(nameArray[i]);
        button->setTitleFont(fonts::systemFont(14));
        button->setTitleColor(darkGrey());
        button->setContentHorizontalAlignment(Qt::AlignLeft);
        button->setTitleEdgeInsets(QMarginsF(15, 0, 0, 0));
        row->addSubview(button);
        auto* arrow = new ui::ImageView(QRectF(w - 28, 16, 13, 13));
        arrow->setImage(ui::Image::named(QStringLiteral("personal_rightarrow")));
        row->addSubview(arrow);
        if (kRowSeparators[i]) {
            // Ends flush with the row, 45.5 + 0.5 = 46, and is inset by 15 to line up with the
            // button's title.
            auto* line = new ui::View(QRectF(15, 45.5, w - 15, 0.5));
            line->setBackgroundColor(QColor(233, 233, 233));
            row->addSubview(line);
        }
        view()->addSubview(row);
    }
}

void KRSettingController::createCommitButton() {
    const QRectF bounds = view()->bounds();
    logoutButton_ = new ui::Button(QRectF(0, bounds.height() - 45, bounds.width(), 45));
    logoutButton_->setBackgroundColor(Qt::white);
    logoutButton_->setTitle(QStringLiteral("退出当前账号"));
    logoutButton_->setTitleFont(fonts::systemFont(16));
    logoutButton_->setTitleColor(krsetting::darkGrey());
    logoutButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { logout(); });
    view()->addSubview(logoutButton_);
}

void KRSettingController::setButtonAction() {
    changePass->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this] { changePassButtonClick(); });
    feedBack->addAction(ui::ControlEvent::TouchUpInside, this, [this] { feedbackButtonClick(); });
    about->addAction(ui::ControlEvent::TouchUpInside, this, [this] { aboutUsButtonClick(); });
}

void KRSettingController::changePassButtonClick() {
    // The new screen is handed to the navigation stack and no pointer to it is kept here; the
    // other two rows do the same.
    navigationController()->pushViewController(new KRChangePassController, true);
}

void KRSettingController::feedbackButtonClick() {
    navigationController()->pushViewController(new KRFeedbackController, true);
}

void KRSettingController::aboutUsButtonClick() {
    navigationController()->pushViewController(new KRAboutController, true);
}

void KRSettingController::logout() {
    // Nothing is logged out yet: the work waits for alertViewDidDismissWithButtonIndex, where the
    // cancel button is index 0.
    auto* alert = new ui::AlertView(QStringLiteral("您确认退出吗？"), QString(), this,
                                    QStringLiteral("取消"), {QStringLiteral("确定")}, this);
    alert->show();
}

void KRSettingController::alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int index) {
    // Done before the index is looked at, so that cancelling frees the alert too. The deletion is
    // deferred because the alert may still be running the code that made this call.
    alertView->deleteLater();
    if (index == 0) {
        return;
    }
    // The local logout answers before the call returns: the whole clean-up below is done,
    // and this screen is off the stack, by the time the push alias is reset.
    KRInterface::interfaceIn(logoutInterface, this)->interfaceWithType(0x34);
    // Uses no member of this screen, and should stay that way, since the clean-up has already
    // taken the screen off the stack.
    VoPush::setTags({}, QString(), &VoPush::logTagsAliasResult);
}

// Result and error are both ignored, so the session ends here whether the logout succeeded or
// failed.
void KRSettingController::interface(KRInterface* interface, const KRResult& result,
                                    const KRError& error) {
    Q_UNUSED(result);
    Q_UNUSED(error);
    // Null is turned away on its own: while logoutInterface is empty, a null argument would
    // compare equal to it and end the session.
    if (!interface || interface != logoutInterface.get()) {
        return;
    }
    // The window is taken from the view before the clean-up starts, while this screen is still in
    // place.
    KRLogoutCleanup::endSession(view()->hostWindow(), KRLogoutCleanup::Stores::Clear);
}

/*
 * Hosts the menu table and, above it, a banner that tells the user about the state of their
 * account. The table is shown with locally stored figures when the view loads, asks for new ones
 * each time the screen appears and is told to save when it disappears. On each appearance the
 * banner is taken off and decided afresh from the stored account state, which also sets where the
 * table starts. Views are created on first use through their accessors, so callers go through
 * those and not the pointers. Taps in the table come back through the KRMCTV_ methods, which push
 * the matching screen.
 */
#include "KRMyCenterController.h"

#include "Base/Utils/KRValue.h"
#include "Home/Messages/KRActivityMessageController.h"
#include "Home/Messages/KRSystemMessageNotificationController.h"
#include "MyCenter/Centre/KRMyCenterGradient.h"
#include "MyCenter/Centre/KRMyCenterTableView.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "MyCenter/Invitations/KRRecommendPrizeController.h"
#include "MyCenter/KRServiceHotline.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Application/Application.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QUrl>
#include <optional>

namespace krmycenter {

constexpr qreal kBannerHeight = 30;

// The banner's text for the stored account state; none for an approved account, and
// nothing decided (std::nullopt) for a state the page does not know.
std::optional<QString> bannerText() {
    // Being locked outranks the review state, so a locked account sees this text even when it is
    // approved.
    if (KRLocalUserInfoUtils::userLocked()) {
        return QStringLiteral("您的账号暂时被冻结，查看详情");
    }
    switch (KRValue::integerValue(KRLocalUserInfoUtils::getUserAuth())) {
        case 0:
            return QStringLiteral("当前您还无法接单，请完善个人资料");
        // States 1 and 2 share one text.
        case 1:
        case 2:
            return QStringLiteral("您的账号正在审核中，通过后可接单");
        case 3:
            // An empty text is a decision, no banner and the table moved up, whereas std::nullopt
            // below leaves the layout untouched.
            return QString();
        case 4:
            return QStringLiteral("审核未通过，修改后重新提交审核");
        default:
            return std::nullopt;
    }
}

}  // namespace krmycenter

KRMyCenterController::KRMyCenterController() = default;

KRMyCenterController::~KRMyCenterController() {
    // Off the view, the banner is the screen's own.
    if (messageView_ && !messageView_->superview()) {
        delete messageView_;
    }
}

void KRMyCenterController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Under the bar, which the base put at the back.
    gradientLayer_ = KRMyCenterGradient::addTo(view());
    adaptNavBarWithBgTag(2, QStringLiteral("我的"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    // This first call creates the table; the local figures are loaded right after it is in place,
    // before viewWillAppear() asks for new ones.
    view()->addSubview(myCenterTableView());
    myCenterTableView()->startShowLocalMyCenterInfo();
}

void KRMyCenterController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Runs on every appearance, so figures changed on a screen pushed from here are asked for
    // again on the way back.
    myCenterTableView()->startRequestMyCenterInfo();
    // initializeHeadMessageView() only ever adds the banner, so it is taken off first; otherwise
    // an account approved since the last visit would keep its old banner. On the first appearance
    // this call also creates the view.
    messageView()->removeFromSuperview();
    initializeHeadMessageView();
}

void KRMyCenterController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    myCenterTableView()->startSaveMyCenterInfo();
}

KRMyCenterTableView* KRMyCenterController::myCenterTableView() {
    if (!myCenterTableView_) {
        myCenterTableView_ = new KRMyCenterTableView(
            QRectF(0, kNavBarHeight, ui::Screen::width(), ui::Screen::height() - kNavBarHeight));
        // Row taps and taps on the personal details reach this controller through the delegate.
        myCenterTableView_->setKrMyCenterTableViewDelegate(this);
        // Lets the gradient behind the table show through.
        myCenterTableView_->setBackgroundColor(Qt::transparent);
        myCenterTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    }
    return myCenterTableView_;
}

ui::View* KRMyCenterController::messageView() {
    if (!messageView_) {
        const qreal w = ui::Screen::width();
        // Sits directly under the navigation bar, in the strip that initializeHeadMessageView()
        // frees by moving the table down.
        messageView_ = new ui::View(QRectF(0, kNavBarHeight, w, krmycenter::kBannerHeight));
        messageView_->setBackgroundColor(QColor(255, 240, 227));
        messageImageView_ = new ui::ImageView(QRectF(15, 8, 14, 14));
        messageImageView_->setImage(ui::Image::named(QStringLiteral("home_horn")));
        messageView_->addSubview(messageImageView_);
        messageView_->addSubview(messageLabel());
    }
    return messageView_;
}

ui::Label* KRMyCenterController::messageLabel() {
    if (!messageLabel_) {
        // Starts 6 after the horn icon, at 15 + 14 + 6 = 35; on a width of 375 it is 332 wide and
        // ends at 367, 8 short of the edge.
        messageLabel_ = new ui::Label(QRectF(15 + 14 + 6, 9, ui::Screen::width() - 43, 12));
        messageLabel_->setFont(fonts::systemFont(12));
        messageLabel_->setTextColor(QColor(102, 102, 102));
    }
    return messageLabel_;
}

ui::ImageView* KRMyCenterController::messageRightArrowImageView() {
    if (!messageRightArrowImageView_) {
        messageRightArrowImageView_ = new ui::ImageView(QRectF());
        messageView()->addSubview(messageRightArrowImageView_);
    }
    return messageRightArrowImageView_;
}

ui::Button* KRMyCenterController::messageButton() {
    if (!messageButton_) {
        messageButton_ = new ui::Button(messageView()->bounds());
        messageButton_->setBackgroundColor(Qt::transparent);
        messageButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                  [this] { onClickShowMessageDetailInfo(); });
        messageView()->addSubview(messageButton_);
    }
    return messageButton_;
}

// Brings the table's frame and the banner in line with the account state. It expects the banner to
// be off the view already, as viewWillAppear() sees to.
void KRMyCenterController::initializeHeadMessageView() {
    const std::optional<QString> text = krmycenter::bannerText();
    // For an unknown state the table keeps the frame it has, and no banner is added.
    if (!text) {
        return;
    }
    const qreal h = ui::Screen::height();
    // The table starts at the bar without a banner and 30 lower with one. Its height is the rest
    // of the screen, so the bottom edge stays put in both cases.
    const qreal top = text->isEmpty() ? kNavBarHeight : kNavBarHeight + krmycenter::kBannerHeight;
    myCenterTableView()->setFrame(QRectF(0, top, ui::Screen::width(), h - top));
    if (text->isEmpty()) {
        return;
    }
    messageLabel()->setText(*text);
    view()->addSubview(messageView());
}

void KRMyCenterController::push(ui::ViewController* screen) {
    navigationController()->pushViewController(screen, true);
}

// The index is tied to the order of the table's entries: reordering them there without changing
// these cases would open the wrong screens.
void KRMyCenterController::KRMCTV_onClickShowMoreMsgWithIndex(int index) {
    switch (index) {
        case 0:
            push(new KRMyWalletViewController);
            break;
        case 1:
            push(new KRRecommendPrizeController);
            break;
        case 2:
            push(new KRSystemMessageNotificationController);
            break;
        case 3:
            push(new KRActivityMessageController);
            break;
        case 4:
            push(new KRSettingController);
            break;
        // Takes every index outside 0 to 4, so an entry added to the table without a case of its
        // own would bring up the call prompt.
        default:
            // The phone's call prompt for the hotline; no screen of ours.
            app::Application::shared().openURL(
                QUrl(QStringLiteral("telprompt://") + KRServiceHotline::digits()));
            break;
    }
}

void KRMyCenterController::KRMCTV_onClickShowPersonalDetailInfo() {
    push(new KRPersonalDetailController);
}

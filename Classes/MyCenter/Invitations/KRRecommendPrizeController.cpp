/*
 * Builds a menu of two picture buttons under the navigation bar and opens a page for the one
 * tapped. viewDidLoad stamps each button with a tag and btnClick chooses the page by that tag, so
 * the order of the pictures and the two tag constants must stay in step. Sizes follow from the
 * width of the area that holds the buttons.
 */
#include "KRRecommendPrizeController.h"

#include "KRInviteClientController.h"
#include "KRInviteLinks.h"

#include "Base/KRWebViewController.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

namespace recommendprize {
constexpr qreal kMargin = 18;
constexpr qreal kGap = 16;
}  // namespace recommendprize

KRRecommendPrizeController::KRRecommendPrizeController() = default;

KRRecommendPrizeController::~KRRecommendPrizeController() = default;

void KRRecommendPrizeController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(235, 235, 235));
    adaptNavBarWithBgTag(2, QStringLiteral("邀请赚钱"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    const QRectF bounds = view()->bounds();
    backScrollView_ =
        new ui::View(QRectF(0, kNavBarHeight, bounds.width(), bounds.height() - kNavBarHeight));
    backScrollView_->setBackgroundColor(Qt::transparent);
    view()->addSubview(backScrollView_);
    // The area must exist by now: without it the height would be worked out from the screen's
    // width instead.
    const qreal h = getAutoScaleHeight();
    const QStringList pictures = {QStringLiteral("share_inviteclient"),
                                  QStringLiteral("share_invitecourier")};
    for (int i = 0; i < pictures.size(); ++i) {
        // Each button starts one height and a gap of 16 below the last: with h at 184 the tops are
        // 16 and 216.
        auto* button =
            new ui::Button(QRectF(recommendprize::kMargin, recommendprize::kGap + i * (h + 16),
                                  bounds.width() - 2 * recommendprize::kMargin, h));
        // Picture 0 gets 1111 and picture 1 gets 1112, the two tags btnClick knows. A third
        // picture would get 1113 and its tap would do nothing.
        button->setTag(kInviteClientTag + i);
        button->setBackgroundImage(ui::Image::named(pictures.at(i)));
        button->setCornerRadius(3);
        button->setClipsToBounds(true);
        button->setAdjustsImageWhenHighlighted(false);
        button->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this, button] { btnClick(button); });
        backScrollView_->addSubview(button);
        ++buttonNumber_;
    }
}

// An area 365 wide leaves 329 between the margins, which gives a height of exactly 184.
qreal KRRecommendPrizeController::getAutoScaleHeight() const {
    const qreal width = backScrollView_ ? backScrollView_->bounds().width() : ui::Screen::width();
    return (width - 2 * recommendprize::kMargin) / 329 * 184;
}

// Null before the view has loaded, and also when the tag belongs to no button.
ui::Button* KRRecommendPrizeController::buttonWithTag(qint64 tag) const {
    return backScrollView_ ? qobject_cast<ui::Button*>(backScrollView_->viewWithTag(tag)) : nullptr;
}

QString KRRecommendPrizeController::getSignatureForMd5() {
    return KRInviteLinks::signature(KRInviteLinks::Campaign::RecruitCourier);
}

void KRRecommendPrizeController::btnClick(ui::Button* button) {
    if (button->tag() == kInviteClientTag) {
        navigationController()->pushViewController(new KRInviteClientController, true);
    } else if (button->tag() == kInviteCourierTag) {
        auto* page = new KRWebViewController;
        page->setNavTitle(QStringLiteral("Tolvena-快递员招募中"));
        page->setURLString(KRInviteLinks::link(KRInviteLinks::Campaign::RecruitCourier));
        navigationController()->pushViewController(page, true);
    }
}

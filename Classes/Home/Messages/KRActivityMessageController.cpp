/*
 * Sets up the shared message list with the activity tag, so its table asks for activities and
 * draws banner rows. The table hands a tapped row's entry back through the delegate call, which
 * turns "des" and "url" into a web page's title and address and pushes that page.
 */
#include "KRActivityMessageController.h"

#include "Base/CustomStringUtils.h"
#include "Base/KRWebViewController.h"
#include "Home/Messages/KRNotificationTableView.h"
#include "UI/Controllers/NavigationController.h"

KRActivityMessageController::KRActivityMessageController()
    : KRMessageListBaseController(KRNotificationTableView::kActivityTag,
                                  QStringLiteral("活动消息")) {}

KRActivityMessageController::~KRActivityMessageController() = default;

void KRActivityMessageController::viewDidLoad() {
    KRMessageListBaseController::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    notificationTableView()->setBackgroundColor(Qt::transparent);
}

void KRActivityMessageController::KRNTVD_didSelectTableViewWithDictionary(
    const QJsonObject& entry) {
    const QJsonValue des = entry.value(QStringLiteral("des"));
    const QJsonValue url = entry.value(QStringLiteral("url"));
    const QString address = CustomStringUtils::isBlankString(url) ? QString() : url.toString();
    ui::NavigationController* stack = navigationController();
    // Tested before the page is made, so a screen outside a navigation stack or an address that
    // opensAddress refuses leaves no page behind.
    if (!stack || !KRWebViewController::opensAddress(address)) {
        return;
    }
    auto* page = new KRWebViewController;
    page->setNavTitle(CustomStringUtils::isBlankString(des) ? QString() : des.toString());
    page->setURLString(address);
    stack->pushViewController(page, true);
}

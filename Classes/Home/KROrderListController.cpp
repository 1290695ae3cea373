/*
 * Gathers orders from notifications between appearing and disappearing, and shows their running
 * total in a label. The orders stay with the controller, so a later appearance goes on from the
 * same list.
 */
#include "KROrderListController.h"

#include "App/AppNotifications.h"
#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Button.h"
#include "UI/Label.h"
#include "UI/NavigationController.h"

KROrderListController::KROrderListController() = default;

KROrderListController::~KROrderListController() = default;

void KROrderListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(1, QStringLiteral("抢单"), {});
    count_ = new ui::Label(QRectF(20, kNavBarHeight + 20, 335, 30));
    count_->setFont(fonts::systemFont(15));
    view()->addSubview(count_);
    stopWork_ = new ui::Button(QRectF(20, 580, 335, 44));
    stopWork_->setTitle(QStringLiteral("下班"));
    stopWork_->setBackgroundColor(QColor(0xff, 0x8a, 0x00));
    stopWork_->setTitleColor(Qt::white);
    view()->addSubview(stopWork_);
    stopWork_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { stopRushOrder(); });
}

void KROrderListController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    notes::NotificationCenter::defaultCenter().observe(
        kRushOrderNotification, this, [this](const notes::Notification& note) {
            // Each notification carries a list, and lists add up: 3 orders followed by 2 show "5".
            // The label has no text until the first one arrives.
            orders_.append(note.object.value<QList<KROrderDetail>>());
            count_->setText(QStringLiteral("%1").arg(orders_.size()));
        });
}

void KROrderListController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Ends what viewWillAppear began: orders posted while the screen is away are not added.
    notes::NotificationCenter::defaultCenter().remove(this);
}

// The delegate hears of the stop before the pop begins. The two steps are independent: without a
// delegate the screen still pops, and outside a navigation stack the delegate is still told.
void KROrderListController::stopRushOrder() {
    if (KROrderListDelegate* owner = delegate_.get()) {
        owner->KROLD_didStopRushOrder();
    }
    if (ui::NavigationController* stack = navigationController()) {
        stack->popViewController(true);
    }
}

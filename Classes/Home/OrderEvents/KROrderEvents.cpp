#include "KROrderEvents.h"

#include "Base/AppNotifications.h"
#include "Base/CustomStringUtils.h"
#include "Base/PlaySoundUtil.h"
#include "Base/Utils/KRValue.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "Home/OrderViews/KRNoticeView.h"
#include "Model/KROrderDetail.h"
#include "Network/KRInterface.h"
#include "Notifications/NotificationCenter.h"
#include "Order/Detail/KRCancelDetailController.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/KROrderChanges.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

namespace krorderevents {

QString textOf(const QJsonObject& push, const char* key) {
    const QString text = KRValue::textValue(push.value(QLatin1String(key)));
    return text.isNull() ? QString() : text;
}

// What an appointed order's kind says: the message and the notice type; none for a kind
// that raises nothing.
struct Appointment {
    qint64 otype;
    const char* format;
    qint64 noticeType;
};
constexpr Appointment kAppointments[] = {
    {1, "用户%1追加新订单给您", 0},
    {2, "用户%1指定新订单给您", 1},
    {3, "用户%1指定新订单给您", 2},
};

// The owner whose pop-up is on the window, if any.
KROrderEvents* g_onWindow = nullptr;

}  // namespace krorderevents

KROrderEvents::KROrderEvents(KRNoticeViewDelegate* noticeDelegate,
                             KRCancelOrderViewDelegate* cancelDelegate)
    : noticeDelegate_(noticeDelegate), cancelDelegate_(cancelDelegate) {
    notes::NotificationCenter::defaultCenter().observe(kUserLoggedOutNotification, &session_,
                                                       [this](const notes::Notification&) {
                                                           dropNoticeView();
                                                           dropCancelOrderView();
                                                           noticeOrderId_.clear();
                                                           cancelOrderId_.clear();
                                                       });
}

KROrderEvents::~KROrderEvents() {
    if (krorderevents::g_onWindow == this) {
        krorderevents::g_onWindow = nullptr;
    }
    // Pop-ups on a window belong to it; one that never found a window belongs here.
    if (noticeView_ && !noticeView_->superview()) {
        delete noticeView_;
    }
    if (cancelOrderView_ && !cancelOrderView_->superview()) {
        delete cancelOrderView_;
    }
}

void KROrderEvents::switchRoute(KRInterface* monitor, int type, bool on) {
    // A binding adds a listener, and the routes change hands: home binds until the app
    // delegate binds its own, the delegate binds again at every auto-login at work, home the
    // new-order route at every start of work, in whatever order the login's notice and the
    // bindings come. Every listener goes first ("off" takes them all, whoever bound them),
    // so a route never has two and no event is handled twice.
    monitor->interfaceWithType(type, {{"on", 0}});
    if (on) {
        monitor->interfaceWithType(type, {{"on", 1}});
    }
}

void KROrderEvents::takeTheWindow() {
    // A pop-up raised by the route's earlier owner would stay under this one's.
    if (krorderevents::g_onWindow && krorderevents::g_onWindow != this) {
        krorderevents::g_onWindow->dropNoticeView();
        krorderevents::g_onWindow->dropCancelOrderView();
    }
    krorderevents::g_onWindow = this;
}

void KROrderEvents::postNewOrders(const QJsonObject& push) {
    QList<KROrderDetail> orders;
    for (const QJsonObject& order : KRValue::dictionariesOf(push.value(QStringLiteral("orList")))) {
        orders.append(KROrderDetail::orderDetailWithDict(order));
    }
    notes::NotificationCenter::defaultCenter().post(kRushOrderNotification,
                                                    QVariant::fromValue(orders));
    PlaySoundUtil::sharePlaySoundUtil()->playingSoundEffectWith(QStringLiteral("vorlisha.wav"));
}

KRNoticeView* KROrderEvents::notice() {
    if (!noticeView_) {
        noticeView_ = new KRNoticeView(ui::Screen::bounds());
        noticeView_->setNoticeViewDelegate(noticeDelegate_);
        if (ui::Window* key = ui::Window::keyWindow()) {
            key->addSubview(noticeView_);
        }
    }
    return noticeView_;
}

KRCancelOrderView* KROrderEvents::card() {
    if (!cancelOrderView_) {
        cancelOrderView_ = new KRCancelOrderView(cancelDelegate_);
        cancelOrderView_->setTag(kCancelOrderViewTag);
    }
    return cancelOrderView_;
}

void KROrderEvents::dropNoticeView() {
    if (noticeView_) {
        noticeView_->removeFromSuperview();
        noticeView_->deleteLater();
        noticeView_ = nullptr;
    }
}

void KROrderEvents::dropCancelOrderView() {
    if (cancelOrderView_) {
        cancelOrderView_->removeFromSuperview();
        cancelOrderView_->deleteLater();
        cancelOrderView_ = nullptr;
    }
}

void KROrderEvents::cancelled(const QJsonObject& push) {
    cancelOrderId_ = krorderevents::textOf(push, "orderId");
    const QString sAddr = krorderevents::textOf(push, "sAddr");
    const qsizetype slash = sAddr.indexOf(QLatin1Char('/'));
    const QString place = slash < 0 ? QString() : sAddr.mid(slash + 1);
    takeTheWindow();
    dropNoticeView();
    card()->show(place + krorderevents::textOf(push, "sDetail"));
    KROrderChanges::cancelled(push);
}

void KROrderEvents::closed(const QJsonObject& push) {
    takeTheWindow();
    dropCancelOrderView();
    showNotice(kClosedNoticeTag, QStringLiteral("您有一笔订单被用户关闭"), 3,
               krorderevents::textOf(push, "orderId"));
    KROrderChanges::closed(noticeOrderId_);
}

void KROrderEvents::appointed(const QJsonObject& push) {
    const qint64 otype = KRValue::integerValue(push.value(QStringLiteral("otype")));
    for (const krorderevents::Appointment& a : krorderevents::kAppointments) {
        if (a.otype == otype) {
            takeTheWindow();
            dropCancelOrderView();
            showNotice(kAppointedNoticeTag,
                       QString::fromUtf8(a.format).arg(krorderevents::textOf(push, "phone")),
                       a.noticeType, krorderevents::textOf(push, "orderId"));
            KROrderChanges::appointed(noticeOrderId_);
            return;
        }
    }
    // A kind that raises nothing still takes the card away, whoever raised it; a notice
    // stays.
    dropCancelOrderView();
    if (krorderevents::g_onWindow) {
        krorderevents::g_onWindow->dropCancelOrderView();
    }
}

void KROrderEvents::showNotice(qint64 tag, const QString& message, qint64 type,
                               const QString& orderId) {
    noticeOrderId_ = orderId;
    KRNoticeView* view = notice();
    view->setTag(tag);
    view->showNoticeViewWithMsg(message, type);
}

ui::ViewController* KROrderEvents::noticeDetail(const KRNoticeView* view) const {
    const bool blank = CustomStringUtils::isBlankString(noticeOrderId_);
    if (view->tag() == kClosedNoticeTag) {
        auto* detail = new KRFinishedDetailController;
        if (!blank) {
            detail->setOrderNumber(noticeOrderId_);
        }
        return detail;
    }
    if (view->tag() == kAppointedNoticeTag) {
        auto* detail = new KRUnfinishedDetailController;
        if (!blank) {
            detail->setOrderId(noticeOrderId_);
        }
        return detail;
    }
    return nullptr;
}

ui::ViewController* KROrderEvents::cancelDetail() const {
    auto* detail = new KRCancelDetailController;
    detail->setOrderId(cancelOrderId_);
    return detail;
}

#include "KRStoredPayloadRouter.h"

#include "Base/AppNotifications.h"
#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"
#include "Clock/Clock.h"
#include "Defaults/Defaults.h"
#include "Home/Messages/KRActivityMessageController.h"
#include "Home/Messages/KRSystemMessageNotificationController.h"
#include "Order/Detail/KRCancelDetailController.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/KROrderChanges.h"
#include "Store/KRWorkCycle.h"
#include "UI/Controllers/NavigationController.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace krpayload {

enum class Action {
    UnfinishedDetail,
    CancelDetail,
    FinishedDetail,
    ByStatus,  // 6 as a cancelled order, 7 as a finished one
    OffWork,
    Refresh,
    SystemMessages,
    ActivityMessages,
};

struct Kind {
    qint64 dvFlag;
    Action action;
};

constexpr Kind kKinds[] = {
    {1, Action::UnfinishedDetail}, {7, Action::UnfinishedDetail}, {2, Action::CancelDetail},
    {10, Action::FinishedDetail},  {94, Action::ByStatus},        {95, Action::OffWork},
    {96, Action::Refresh},         {98, Action::SystemMessages},  {99, Action::ActivityMessages},
};

void popToRootUnlessOnTop(ui::ViewController* screen) {
    ui::NavigationController* stack = screen->navigationController();
    if (stack && stack->topViewController() != screen) {
        stack->popToRootViewController(false);
    }
}

// "dvData" as a dictionary, given as one or as the JSON text of one; empty otherwise.
QJsonObject dataOf(const QJsonValue& value) {
    if (value.isString()) {
        return QJsonDocument::fromJson(value.toString().toUtf8()).object();
    }
    return value.toObject();
}

class Route {
public:
    Route(ui::ViewController* screen, const KRStoredPayloadRouter::Requests& requests,
          const QJsonObject& data)
        : screen_(screen), requests_(requests), data_(data) {}

    void run(Action action) {
        switch (action) {
            case Action::UnfinishedDetail:
                if (hasOrder()) {
                    auto* detail = new KRUnfinishedDetailController;
                    if (!blankOrder()) {
                        detail->setOrderId(orderId());
                    }
                    ViewControllerUtils::pushOn(screen_, detail);
                }
                break;
            case Action::CancelDetail:
                if (hasOrder()) {
                    // Heard here as from a push on the socket: the order's screens leave and
                    // the lists drop it, before its page opens where the courier lands.
                    KROrderChanges::cancelled(data_);
                    // On the screen on top once the event that brought the payload has done
                    // what it does to the screens: a login on the login screen is announced
                    // before that screen goes, and the detail belongs where the courier
                    // arrives, not in the stack sliding away.
                    clk::after(0, screen_, [id = orderId()] {
                        auto* detail = new KRCancelDetailController;
                        detail->setOrderId(id);
                        ViewControllerUtils::pushOn(ViewControllerUtils::currentViewController(),
                                                    detail);
                    });
                }
                break;
            case Action::FinishedDetail:
                if (hasOrder()) {
                    auto* detail = new KRFinishedDetailController;
                    if (!blankOrder()) {
                        detail->setOrderNumber(orderId());
                    }
                    ViewControllerUtils::pushOn(screen_, detail);
                }
                break;
            case Action::ByStatus:
                switch (KRValue::integerValue(data_.value(QStringLiteral("status")))) {
                    case 6:
                        run(Action::CancelDetail);
                        break;
                    case 7:
                        if (hasOrder()) {
                            KROrderChanges::closed(orderId());
                        }
                        run(Action::FinishedDetail);
                        break;
                    default:
                        break;
                }
                break;
            case Action::OffWork:
                // The service has put the courier off work: nothing is sent back, and no new
                // order reaches them any longer (the new-order route goes with being at work).
                requests_.courierInfo();
                KRWorkCycle::setAtWork(false);
                popToRootUnlessOnTop(screen_);
                break;
            case Action::Refresh:
                popToRootUnlessOnTop(screen_);
                requests_.courierInfo();
                break;
            case Action::SystemMessages:
                ViewControllerUtils::pushOn(screen_, new KRSystemMessageNotificationController);
                break;
            case Action::ActivityMessages:
                ViewControllerUtils::pushOn(screen_, new KRActivityMessageController);
                break;
        }
    }

private:
    bool hasOrder() const { return data_.contains(QStringLiteral("orderId")); }
    QJsonValue orderValue() const { return data_.value(QStringLiteral("orderId")); }
    bool blankOrder() const { return CustomStringUtils::isBlankString(orderValue()); }
    QString orderId() const {
        const QString text = KRValue::textValue(orderValue());
        return text.isNull() ? QString() : text;
    }

    ui::ViewController* screen_;
    const KRStoredPayloadRouter::Requests& requests_;
    QJsonObject data_;
};

}  // namespace krpayload

bool KRStoredPayloadRouter::handleRemoteNotification(ui::ViewController* screen,
                                                     const Requests& requests) {
    const QJsonValue parked = defaults::value(kRemoteNotificationKey);
    if (parked.isUndefined()) {
        return false;
    }
    requests.redBubble();
    const QJsonObject payload = parked.toObject();
    const qint64 kind = KRValue::integerValue(payload.value(QStringLiteral("dvFlag")));
    krpayload::Route route(screen, requests,
                           krpayload::dataOf(payload.value(QStringLiteral("dvData"))));
    // Removed before the route runs: a screen it opens or closes may look for a payload again.
    defaults::remove(kRemoteNotificationKey);
    for (const krpayload::Kind& k : krpayload::kKinds) {
        if (k.dvFlag == kind) {
            route.run(k.action);
            break;
        }
    }
    return true;
}

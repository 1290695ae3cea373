#include "KROrderChanges.h"

#include "Base/AppNotifications.h"
#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"
#include "Notifications/NotificationCenter.h"
#include "Order/KRSessionOrders.h"
#include "UI/Controllers/ViewController.h"

#include <QList>
#include <QPointer>

namespace krorderchanges {

// Closes and appointments; a cancellation goes as "Complete_Cancel_Order".
const QString kChangedNotification = QStringLiteral("KROrderChanged");

// A screen opened for an order, and the order.
struct Follower {
    QPointer<ui::ViewController> screen;
    QString orderId;
};

// The orders cancelled or closed, in the session that heard of it.
KRSessionOrders& endedOrders() {
    static KRSessionOrders ended;
    return ended;
}

QList<Follower>& followers() {
    static QList<Follower> list;
    list.removeIf([](const Follower& f) { return f.screen.isNull(); });
    return list;
}

QString orderIdOf(const QJsonObject& push) {
    return KRValue::textValue(push.value(QStringLiteral("orderId")));
}

// The order's screens leave and it is noted as ended; false for a blank id, which names none.
bool end(const QString& orderId) {
    if (CustomStringUtils::isBlankString(orderId)) {
        return false;
    }
    endedOrders().insert(orderId);
    QList<ui::ViewController*> leaving;
    for (const Follower& f : followers()) {
        if (f.orderId == orderId) {
            leaving.append(f.screen.data());
        }
    }
    ViewControllerUtils::leaveTogether(leaving);
    return true;
}

void post(const QString& orderId, KROrderChanges::Change change) {
    notes::NotificationCenter::defaultCenter().post(
        kChangedNotification,
        QJsonObject{{QStringLiteral("orderId"), orderId}, {QStringLiteral("change"), int(change)}});
}

}  // namespace krorderchanges

void KROrderChanges::cancelled(const QJsonObject& push) {
    krorderchanges::end(krorderchanges::orderIdOf(push));
    // Posted for a blank id too, as the push came: the lists make nothing of it.
    notes::NotificationCenter::defaultCenter().post(kCompleteCancelOrderNotification, push);
}

void KROrderChanges::closed(const QString& orderId) {
    if (krorderchanges::end(orderId)) {
        krorderchanges::post(orderId, Change::Closed);
    }
}

void KROrderChanges::appointed(const QString& orderId) {
    if (!CustomStringUtils::isBlankString(orderId)) {
        krorderchanges::post(orderId, Change::Appointed);
    }
}

bool KROrderChanges::hasEnded(const QString& orderId) {
    return krorderchanges::endedOrders().contains(orderId);
}

void KROrderChanges::observe(
    QObject* context, const std::function<void(const QString& orderId, Change change)>& handler) {
    auto& center = notes::NotificationCenter::defaultCenter();
    center.observe(
        kCompleteCancelOrderNotification, context, [handler](const notes::Notification& note) {
            const QString orderId = krorderchanges::orderIdOf(note.object.toJsonObject());
            // A push that names no order cancels none.
            if (!CustomStringUtils::isBlankString(orderId)) {
                handler(orderId, Change::Cancelled);
            }
        });
    center.observe(krorderchanges::kChangedNotification, context,
                   [handler](const notes::Notification& note) {
                       const QJsonObject change = note.object.toJsonObject();
                       handler(krorderchanges::orderIdOf(change),
                               Change(change.value(QStringLiteral("change")).toInt()));
                   });
}

void KROrderChanges::leaveWith(ui::ViewController* screen, const QString& orderId) {
    if (screen && !CustomStringUtils::isBlankString(orderId)) {
        krorderchanges::followers().append({screen, orderId});
    }
}

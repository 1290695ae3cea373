/*
 * Every read or write first passes one check that drops notes left from an earlier session.
 */
#include "KRSessionOrders.h"

#include "Store/KRLastCourier.h"

void KRSessionOrders::insert(const QString& orderId, const QString& note) {
    current().insert(orderId, note);
}

bool KRSessionOrders::contains(const QString& orderId) {
    return current().contains(orderId);
}

QString KRSessionOrders::note(const QString& orderId) {
    return current().value(orderId);
}

QHash<QString, QString>& KRSessionOrders::current() {
    // The stamp is renewed together with the clearing, so a new session empties the set only once.
    if (session_ != KRLastCourier::session()) {
        session_ = KRLastCourier::session();
        orders_.clear();
    }
    return orders_;
}

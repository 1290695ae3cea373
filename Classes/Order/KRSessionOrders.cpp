#include "KRSessionOrders.h"

#include "Store/KRLastCourier.h"

void KRSessionOrders::insert(const QString& orderId) {
    current().insert(orderId);
}

bool KRSessionOrders::contains(const QString& orderId) {
    return current().contains(orderId);
}

QSet<QString>& KRSessionOrders::current() {
    if (session_ != KRLastCourier::session()) {
        session_ = KRLastCourier::session();
        orders_.clear();
    }
    return orders_;
}

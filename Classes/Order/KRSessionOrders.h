#pragma once

#include <QSet>
#include <QString>

// Order ids noted for the courier's session now (KRLastCourier::session()): once that session
// is over (a way out, another login), none of them holds any longer and the set starts empty.
class KRSessionOrders {
public:
    void insert(const QString& orderId);
    bool contains(const QString& orderId);

private:
    QSet<QString>& current();

    quint64 session_ = 0;
    QSet<QString> orders_;
};

#pragma once

#include <QHash>
#include <QString>

// Order ids noted for the courier's session now (KRLastCourier::session()), each with a note of
// its own: once that session is over (a way out, another login), none of them holds any longer
// and the set starts empty.
class KRSessionOrders {
public:
    void insert(const QString& orderId, const QString& note = QString());
    bool contains(const QString& orderId);
    // What was noted with orderId; none for an order not noted.
    QString note(const QString& orderId);

private:
    QHash<QString, QString>& current();

    quint64 session_ = 0;
    QHash<QString, QString> orders_;
};

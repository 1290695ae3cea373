#pragma once

#include "Order/KRunfinishedList.h"
#include "Order/MyOrders/KRFinishedList.h"

#include <QList>
#include <QString>
#include <variant>

// One section of the my-orders list. It shows the screen's own list, not a copy, so a change
// to that list (an order cancelled, a page added) shows in the section at once.
class KRMyOrder {
public:
    using Orders = std::variant<const QList<KRunfinishedList>*, const QList<KRFinishedList>*>;

    KRMyOrder() = default;
    KRMyOrder(const QString& title, Orders orders) : title(title), orders(orders) {}
    int count() const {
        return std::visit([](auto list) { return list ? int(list->size()) : 0; }, orders);
    }

    QString title;
    Orders orders = static_cast<const QList<KRunfinishedList>*>(nullptr);
};

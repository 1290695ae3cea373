#pragma once

#include <QJsonValue>

// One answer of the "my" page's figures. Values are kept as the service sent them: a page
// reads each as text or as a number where it shows it.
class KRMyCenter {
public:
    KRMyCenter() = default;
    // From the answer's "data": every key that names a field sets it; anything but a
    // dictionary gives an empty record.
    explicit KRMyCenter(const QJsonValue& dictionary);

    QJsonValue img;
    QJsonValue name;
    QJsonValue company;
    QJsonValue grade;
    QJsonValue totalOrderCount;
    QJsonValue pickPercent;
    QJsonValue lastIncome;
    QJsonValue lastOnline;
    QJsonValue lastOrderCount;
    QJsonValue balance;
};

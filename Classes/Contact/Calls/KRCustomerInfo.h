#pragma once

#include "Model/KRModelMapper.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <span>

// One customer of the courier's customer list on the service.
class KRCustomerInfo {
public:
    KRCustomerInfo() = default;
    explicit KRCustomerInfo(const QJsonObject& dict);
    static std::span<const KRModelField<KRCustomerInfo>> fields();
    // Field name to reply key.
    static QHash<QString, QString> modelCustomPropertyMapper();

    QString customerId;
    QString customerName;
    QString avatar;
    QString phone;
    QString address;
    QString mark;
};

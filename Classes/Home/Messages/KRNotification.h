#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <span>

// One system notification as a record, its keys named as its fields. No screen reads it yet:
// the lists keep the service's dictionaries.
class KRNotification {
public:
    KRNotification() = default;
    // The fields the dictionary names, by key; a key that names none is left out.
    explicit KRNotification(const QJsonObject& dict);

    static std::span<const KRModelField<KRNotification>> fields();

    // A record filled from the dictionary; none when the dictionary holds a key that names no
    // field, which would otherwise be dropped unseen.
    static std::optional<KRNotification> couponsWithDict(const QJsonObject& dict);

    qint64 notificationID = 0;
    QString notificationType;
    QString notificationMessage;
    QString notificationDate;
};

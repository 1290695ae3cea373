#pragma once

#include "Model/KRModelMapper.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <span>

// One booking of the account flow.
class KRAccountDetail {
public:
    KRAccountDetail() = default;
    static KRAccountDetail modelWithDict(const QJsonObject& dict);
    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KRAccountDetail>> fields();

    qint64 isIncome = 0;  // "come": non-zero when money came in
    QString happenTime;   // "time", milliseconds since 1970
    QString happenCause;  // "title"
    QString happenMoney;  // "money", yuan without sign
};

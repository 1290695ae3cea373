#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <span>

// The courier's order figures. Filled key by key from a dictionary whose keys name the fields.
class KROrderStatic {
public:
    KROrderStatic() = default;
    explicit KROrderStatic(const QJsonObject& dict);
    static KROrderStatic orderStaticWithDict(const QJsonObject& dict);
    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KROrderStatic>> fields();

    qint64 vaildOrderNumber = 0;
    double onlineTime = 0;
    double amountMoney = 0;
    qint64 waitOrderNumber = 0;
};

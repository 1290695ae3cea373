#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <span>

// One courier of a ranking. Filled key by key from a dictionary whose keys name the fields.
class KRCourierRank {
public:
    KRCourierRank() = default;
    explicit KRCourierRank(const QJsonObject& dict);
    static KRCourierRank courierRankWithDict(const QJsonObject& dict);
    static std::span<const KRModelField<KRCourierRank>> fields();

    qint64 selfRank = 0;
    QString courierName;
    QString courierCompany;
    qint64 finishedCount = 0;
    qint64 courierRank = 0;
    qint64 pageNumber = 0;
};

#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <span>

// A prize of an activity. Filled key by key from a dictionary whose keys name the fields.
class KRPrizeDetail {
public:
    KRPrizeDetail() = default;
    explicit KRPrizeDetail(const QJsonObject& dict);
    static KRPrizeDetail prizeDetailWithDict(const QJsonObject& dict);
    static std::span<const KRModelField<KRPrizeDetail>> fields();

    QString prizeTitle;
    QString prizeDate;
    QString prizeContent;
};

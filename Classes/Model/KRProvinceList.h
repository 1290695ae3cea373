#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <span>

// A province of the region tree read from "city.json".
class KRProvinceList {
public:
    KRProvinceList() = default;
    explicit KRProvinceList(const QJsonObject& dict);
    static KRProvinceList provinceListWithDict(const QJsonObject& dict);

    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KRProvinceList>> fields();

    QString name;
    qint64 provinceId = 0;  // "id"
    QJsonArray sub;         // the province's child dictionaries as read
};

#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <span>

// A city of the region tree read from "city.json".
class KRCityList {
public:
    KRCityList() = default;
    explicit KRCityList(const QJsonObject& dict);
    static KRCityList cityListWithDict(const QJsonObject& dict);

    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KRCityList>> fields();

    QString name;
    qint64 cityId = 0;  // "id"
    QJsonArray sub;     // the city's child dictionaries as read
};

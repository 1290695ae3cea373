#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <span>

// A district of the region tree read from "city.json".
class KRAreaList {
public:
    KRAreaList() = default;
    explicit KRAreaList(const QJsonObject& dict);
    static KRAreaList areaListWithDict(const QJsonObject& dict);

    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KRAreaList>> fields();

    QString name;
    qint64 areaId = 0;  // "id"
};

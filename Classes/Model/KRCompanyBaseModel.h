#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonObject>
#include <QString>
#include <span>

// A courier company: id, name and logo address. Filled key by key from a dictionary whose keys name
// the fields.
class KRCompanyBaseModel {
public:
    KRCompanyBaseModel() = default;
    explicit KRCompanyBaseModel(const QJsonObject& dict);
    static KRCompanyBaseModel courierInfoWithDict(const QJsonObject& dict);
    static std::span<const KRModelField<KRCompanyBaseModel>> fields();

    QString corId;
    QString name;
    QString logo;
};

/*
 * Builds a province from a JSON object through its field table, with provinceId read from "id";
 * sub keeps the child array as JSON, which the caller can pass on entry by entry to build cities.
 */
#include "KRProvinceList.h"

KRProvinceList::KRProvinceList(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict, modelCustomPropertyMapper());
}

KRProvinceList KRProvinceList::provinceListWithDict(const QJsonObject& dict) {
    return KRProvinceList(dict);
}

QHash<QString, QString> KRProvinceList::modelCustomPropertyMapper() {
    return {{QStringLiteral("provinceId"), QStringLiteral("id")}};
}

std::span<const KRModelField<KRProvinceList>> KRProvinceList::fields() {
    using M = KRProvinceList;
    static const KRModelField<M> kFields[] = {
        {"name", &M::name},
        {"provinceId", &M::provinceId},
        {"sub", &M::sub},
    };
    return kFields;
}

/*
 * Builds a city from a JSON object through its field table, with cityId read from "id"; sub takes
 * the child array unparsed, so turning its entries into districts is left to the caller.
 */
#include "KRCityList.h"

KRCityList::KRCityList(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict, modelCustomPropertyMapper());
}

KRCityList KRCityList::cityListWithDict(const QJsonObject& dict) {
    return KRCityList(dict);
}

QHash<QString, QString> KRCityList::modelCustomPropertyMapper() {
    return {{QStringLiteral("cityId"), QStringLiteral("id")}};
}

std::span<const KRModelField<KRCityList>> KRCityList::fields() {
    using M = KRCityList;
    static const KRModelField<M> kFields[] = {
        {"name", &M::name},
        {"cityId", &M::cityId},
        {"sub", &M::sub},
    };
    return kFields;
}

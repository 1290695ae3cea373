/*
 * Builds a district from a JSON object by walking the field table, with name read from the key of
 * its own name and areaId redirected to "id" by the key table.
 */
#include "KRAreaList.h"

KRAreaList::KRAreaList(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict, modelCustomPropertyMapper());
}

KRAreaList KRAreaList::areaListWithDict(const QJsonObject& dict) {
    return KRAreaList(dict);
}

QHash<QString, QString> KRAreaList::modelCustomPropertyMapper() {
    return {{QStringLiteral("areaId"), QStringLiteral("id")}};
}

std::span<const KRModelField<KRAreaList>> KRAreaList::fields() {
    using M = KRAreaList;
    static const KRModelField<M> kFields[] = {
        {"name", &M::name},
        {"areaId", &M::areaId},
    };
    return kFields;
}

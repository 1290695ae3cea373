#include "KRProvinceList.h"

namespace {

using M = KRProvinceList;
const KRModelField<M> kFields[] = {
    {"name", &M::name},
    {"provinceId", &M::provinceId},
    {"sub", &M::sub},
};

}  // namespace

KRProvinceList::KRProvinceList(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict, modelCustomPropertyMapper());
}

QHash<QString, QString> KRProvinceList::modelCustomPropertyMapper() {
    return {{QStringLiteral("provinceId"), QStringLiteral("id")}};
}

std::span<const KRModelField<KRProvinceList>> KRProvinceList::fields() {
    return kFields;
}

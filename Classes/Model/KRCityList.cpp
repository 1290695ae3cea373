#include "KRCityList.h"

namespace {

using M = KRCityList;
const KRModelField<M> kFields[] = {
    {"name", &M::name},
    {"cityId", &M::cityId},
    {"sub", &M::sub},
};

}  // namespace

KRCityList::KRCityList(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict, modelCustomPropertyMapper());
}

QHash<QString, QString> KRCityList::modelCustomPropertyMapper() {
    return {{QStringLiteral("cityId"), QStringLiteral("id")}};
}

std::span<const KRModelField<KRCityList>> KRCityList::fields() {
    return kFields;
}

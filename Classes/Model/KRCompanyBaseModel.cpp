#include "KRCompanyBaseModel.h"

namespace {

using M = KRCompanyBaseModel;
const KRModelField<M> kFields[] = {
    {"corId", &M::corId},
    {"name", &M::name},
    {"logo", &M::logo},
};

}  // namespace

KRCompanyBaseModel::KRCompanyBaseModel(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

KRCompanyBaseModel KRCompanyBaseModel::courierInfoWithDict(const QJsonObject& dict) {
    return KRCompanyBaseModel(dict);
}

std::span<const KRModelField<KRCompanyBaseModel>> KRCompanyBaseModel::fields() {
    return kFields;
}

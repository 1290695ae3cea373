/*
 * Fills a courier company from a JSON object whose keys equal the field names; no key table is
 * passed, so a field added to the class also needs a row in fields().
 */
#include "KRCompanyBaseModel.h"

KRCompanyBaseModel::KRCompanyBaseModel(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

KRCompanyBaseModel KRCompanyBaseModel::courierInfoWithDict(const QJsonObject& dict) {
    return KRCompanyBaseModel(dict);
}

std::span<const KRModelField<KRCompanyBaseModel>> KRCompanyBaseModel::fields() {
    using M = KRCompanyBaseModel;
    static const KRModelField<M> kFields[] = {
        {"corId", &M::corId},
        {"name", &M::name},
        {"logo", &M::logo},
    };
    return kFields;
}

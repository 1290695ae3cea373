/*
 * Fills a customer from a reply object: fields() ties names to members, and
 * modelCustomPropertyMapper() gives the reply key where it differs.
 */
#include "KRCustomerInfo.h"

KRCustomerInfo::KRCustomerInfo(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict, modelCustomPropertyMapper());
}

std::span<const KRModelField<KRCustomerInfo>> KRCustomerInfo::fields() {
    using M = KRCustomerInfo;
    // Static, as the returned span refers to this array.
    static const KRModelField<M> kFields[] = {
        {"customerId", &M::customerId}, {"customerName", &M::customerName}, {"avatar", &M::avatar},
        {"phone", &M::phone},           {"address", &M::address},           {"mark", &M::mark},
    };
    return kFields;
}

// Fields without an entry, such as phone, keep the name given in fields().
QHash<QString, QString> KRCustomerInfo::modelCustomPropertyMapper() {
    return {{QStringLiteral("customerId"), QStringLiteral("cusId")},
            {QStringLiteral("customerName"), QStringLiteral("name")},
            {QStringLiteral("address"), QStringLiteral("addr")}};
}

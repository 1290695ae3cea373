/*
 * Describes to KRModelMapper how a reply entry becomes a booking: one table ties member names to
 * the reply's keys, the other ties the same names to the members themselves. A name must be
 * spelled alike in both tables to stay connected.
 */
#include "KRAccountDetail.h"

KRAccountDetail KRAccountDetail::modelWithDict(const QJsonObject& dict) {
    return KRModelMapper::modelWithDict<KRAccountDetail>(dict);
}

QHash<QString, QString> KRAccountDetail::modelCustomPropertyMapper() {
    return {
        {QStringLiteral("isIncome"), QStringLiteral("come")},
        {QStringLiteral("happenTime"), QStringLiteral("time")},
        {QStringLiteral("happenCause"), QStringLiteral("title")},
        {QStringLiteral("happenMoney"), QStringLiteral("money")},
    };
}

std::span<const KRModelField<KRAccountDetail>> KRAccountDetail::fields() {
    using M = KRAccountDetail;
    static const KRModelField<M> kFields[] = {
        {"isIncome", &M::isIncome},
        {"happenTime", &M::happenTime},
        {"happenCause", &M::happenCause},
        {"happenMoney", &M::happenMoney},
    };
    return kFields;
}

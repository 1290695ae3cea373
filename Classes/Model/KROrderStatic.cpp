/*
 * Fills the order figures from a JSON object, under one of two sets of keys. The constructor
 * passes no key table and reads "onlineTime"; KRModelMapper::modelWithDict() applies
 * modelCustomPropertyMapper() and reads "onTime" for the same field. A dictionary read the wrong
 * way leaves the fields at 0.
 */
#include "KROrderStatic.h"

KROrderStatic::KROrderStatic(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

KROrderStatic KROrderStatic::orderStaticWithDict(const QJsonObject& dict) {
    return KROrderStatic(dict);
}

QHash<QString, QString> KROrderStatic::modelCustomPropertyMapper() {
    return {{QStringLiteral("vaildOrderNumber"), QStringLiteral("vaildNum")},
            {QStringLiteral("onlineTime"), QStringLiteral("onTime")},
            {QStringLiteral("amountMoney"), QStringLiteral("amount")},
            {QStringLiteral("waitOrderNumber"), QStringLiteral("wait")}};
}

std::span<const KRModelField<KROrderStatic>> KROrderStatic::fields() {
    using M = KROrderStatic;
    static const KRModelField<M> kFields[] = {
        {"vaildOrderNumber", &M::vaildOrderNumber},
        {"onlineTime", &M::onlineTime},
        {"amountMoney", &M::amountMoney},
        {"waitOrderNumber", &M::waitOrderNumber},
    };
    return kFields;
}

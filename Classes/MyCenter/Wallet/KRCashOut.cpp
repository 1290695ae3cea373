/*
 * Describes a cash-out record to the shared model mapper, through a member table and a list of
 * reply keys that differ from the member names; bankName needs no translation.
 */
#include "KRCashOut.h"

KRCashOut KRCashOut::modelWithDict(const QJsonObject& dict) {
    return KRModelMapper::modelWithDict<KRCashOut>(dict);
}

QHash<QString, QString> KRCashOut::modelCustomPropertyMapper() {
    return {
        {QStringLiteral("cashTime"), QStringLiteral("time")},
        {QStringLiteral("cardNumber"), QStringLiteral("cardNum")},
        {QStringLiteral("cashMoney"), QStringLiteral("money")},
        {QStringLiteral("cashStatus"), QStringLiteral("status")},
        {QStringLiteral("cashReason"), QStringLiteral("reason")},
    };
}

std::span<const KRModelField<KRCashOut>> KRCashOut::fields() {
    using M = KRCashOut;
    // Static so that the span returned below still points at live entries after the call.
    static const KRModelField<M> kFields[] = {
        {"cashTime", &M::cashTime},     {"bankName", &M::bankName},
        {"cardNumber", &M::cardNumber}, {"cashMoney", &M::cashMoney},
        {"cashStatus", &M::cashStatus}, {"cashReason", &M::cashReason},
    };
    return kFields;
}

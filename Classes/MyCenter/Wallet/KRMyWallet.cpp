/*
 * Reads the wallet record out of the service's JSON, with one table that renames keys and one that
 * points at the members, and lets a later answer replace the figures only while the app has not
 * changed them itself.
 */
#include "KRMyWallet.h"

KRMyWallet KRMyWallet::modelWithDict(const QJsonObject& dict) {
    return KRModelMapper::modelWithDict<KRMyWallet>(dict);
}

QHash<QString, QString> KRMyWallet::modelCustomPropertyMapper() {
    return {
        {QStringLiteral("balanceMoney"), QStringLiteral("deposit")},
        {QStringLiteral("expressMoney"), QStringLiteral("outlay")},
        {QStringLiteral("benifitMoney"), QStringLiteral("award")},
        {QStringLiteral("amountMoney"), QStringLiteral("tCome")},
        {QStringLiteral("waitAward"), QStringLiteral("wAward")},
        {QStringLiteral("cashAbleMoney"), QStringLiteral("cGet")},
    };
}

std::span<const KRModelField<KRMyWallet>> KRMyWallet::fields() {
    using M = KRMyWallet;
    static const KRModelField<M> kFields[] = {
        {"balanceMoney", &M::balanceMoney}, {"expressMoney", &M::expressMoney},
        {"benifitMoney", &M::benifitMoney}, {"amountMoney", &M::amountMoney},
        {"waitAward", &M::waitAward},       {"cashAbleMoney", &M::cashAbleMoney},
        {"binding", &M::binding},
    };
    return kFields;
}

bool KRMyWallet::takeAnswer(const KRMyWallet& answered, quint64 askedAt) {
    if (askedAt != ownChanges_) {
        return false;
    }
    // The assignment overwrites the counter along with the figures, so the count is put back: one
    // that fell to 0 could climb again to a value an older request had noted.
    const quint64 changes = ownChanges_;
    *this = answered;
    ownChanges_ = changes;
    return true;
}

/*
 * Builds a wallet record from a JSON dictionary by handing the mapper one static table that pairs
 * each key with its member; a field must be listed there to be filled.
 */
#include "KRWalletDetail.h"

KRWalletDetail::KRWalletDetail(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

KRWalletDetail KRWalletDetail::walletDetailWithDict(const QJsonObject& dict) {
    return KRWalletDetail(dict);
}

std::span<const KRModelField<KRWalletDetail>> KRWalletDetail::fields() {
    using M = KRWalletDetail;
    static const KRModelField<M> kFields[] = {
        {"dealMoney", &M::dealMoney},   {"happenDate", &M::happenDate},
        {"happenTime", &M::happenTime}, {"happenCause", &M::happenCause},
        {"pageNumber", &M::pageNumber},
    };
    return kFields;
}

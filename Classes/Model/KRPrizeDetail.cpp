/*
 * Fills a prize from a JSON object through three text fields, each read from the key of its own
 * name and left empty when that key is missing.
 */
#include "KRPrizeDetail.h"

KRPrizeDetail::KRPrizeDetail(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

KRPrizeDetail KRPrizeDetail::prizeDetailWithDict(const QJsonObject& dict) {
    return KRPrizeDetail(dict);
}

std::span<const KRModelField<KRPrizeDetail>> KRPrizeDetail::fields() {
    using M = KRPrizeDetail;
    static const KRModelField<M> kFields[] = {
        {"prizeTitle", &M::prizeTitle},
        {"prizeDate", &M::prizeDate},
        {"prizeContent", &M::prizeContent},
    };
    return kFields;
}

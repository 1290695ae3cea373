/*
 * Fills one ranking entry from a JSON object through its field table; a count sent as the text
 * "12" still arrives as 12, and a missing key leaves the default of 0.
 */
#include "KRCourierRank.h"

KRCourierRank::KRCourierRank(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

KRCourierRank KRCourierRank::courierRankWithDict(const QJsonObject& dict) {
    return KRCourierRank(dict);
}

std::span<const KRModelField<KRCourierRank>> KRCourierRank::fields() {
    using M = KRCourierRank;
    static const KRModelField<M> kFields[] = {
        {"selfRank", &M::selfRank},
        {"courierName", &M::courierName},
        {"courierCompany", &M::courierCompany},
        {"finishedCount", &M::finishedCount},
        {"courierRank", &M::courierRank},
        {"pageNumber", &M::pageNumber},
    };
    return kFields;
}

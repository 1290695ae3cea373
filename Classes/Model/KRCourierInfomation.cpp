/*
 * Fills the courier-information record from a JSON object, each row of the field table serving
 * both as the key to read and as the member to set.
 */
#include "KRCourierInfomation.h"

KRCourierInfomation::KRCourierInfomation(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

KRCourierInfomation KRCourierInfomation::courierInfoWithDict(const QJsonObject& dict) {
    return KRCourierInfomation(dict);
}

std::span<const KRModelField<KRCourierInfomation>> KRCourierInfomation::fields() {
    using M = KRCourierInfomation;
    // The table must be static because the returned span only points at it. The coordinates are
    // float members, so they are rounded on assignment: 116.397128 is kept as about 116.39713.
    static const KRModelField<M> kFields[] = {
        {"userId", &M::userId},     {"name", &M::name},
        {"card", &M::card},         {"mainAddr", &M::mainAddr},
        {"cor", &M::cor},           {"corId", &M::corId},
        {"site", &M::site},         {"beginLon", &M::beginLon},
        {"beginLat", &M::beginLat}, {"endLon", &M::endLon},
        {"endLat", &M::endLat},     {"workId", &M::workId},
        {"avatar", &M::avatar},     {"cardImage", &M::cardImage},
        {"phone", &M::phone},       {"birthday", &M::birthday},
        {"sex", &M::sex},           {"auth", &M::auth},
        {"reason", &M::reason},     {"star", &M::star},
        {"endNum", &M::endNum},
    };
    return kFields;
}

/*
 * Fills a finished order from a JSON item through a key-to-member table, which is static so that
 * the span over it outlives the call.
 */
#include "KRFinishedList.h"

void KRFinishedList::initWithDict(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

std::span<const KRModelField<KRFinishedList>> KRFinishedList::fields() {
    using F = KRModelField<KRFinishedList>;
    using O = KRFinishedList;
    static const F kFields[] = {
        {"orderId", &O::orderId},   {"type", &O::type}, {"time", &O::time},
        {"orderNum", &O::orderNum}, {"send", &O::send}, {"receive", &O::receive},
    };
    return kFields;
}

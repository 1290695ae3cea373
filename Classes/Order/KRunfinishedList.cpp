/*
 * Fills an order from JSON through one table that pairs each key with the member it sets.
 */
#include "KRunfinishedList.h"

void KRunfinishedList::initWithDict(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

std::span<const KRModelField<KRunfinishedList>> KRunfinishedList::fields() {
    using F = KRModelField<KRunfinishedList>;
    using O = KRunfinishedList;
    // Static because the span returned only points at the table, which must outlive the call.
    static const F kFields[] = {
        {"orderId", &O::orderId}, {"send", &O::send},         {"receive", &O::receive},
        {"tag", &O::tag},         {"orderNum", &O::orderNum}, {"time", &O::time},
        {"sLon", &O::sLon},       {"sLat", &O::sLat},         {"tip", &O::tip},
        {"type", &O::type},       {"now", &O::now},
    };
    return kFields;
}

/*
 * Fills an order from a JSON object and compares orders by id. The constructor reads each field
 * from its own name, while KRModelMapper::modelWithDict() also passes the key table; as that table
 * maps names to themselves, both ways give the same record. What gets read is decided by fields()
 * alone.
 */
#include "KROrderDetail.h"

#include "Base/CustomStringUtils.h"

KROrderDetail::KROrderDetail(const QJsonObject& dict) {
    KRModelMapper::fill(*this, fields(), dict);
}

KROrderDetail KROrderDetail::orderDetailWithDict(const QJsonObject& dict) {
    return KROrderDetail(dict);
}

bool KROrderDetail::isEqualTo(const KROrderDetail& other) const {
    // Checking this side is enough: if the ids are equal, the other one is not blank either.
    return !CustomStringUtils::isBlankString(orderId) && orderId == other.orderId;
}

QHash<QString, QString> KROrderDetail::modelCustomPropertyMapper() {
    // Every pushed order is read through this table: built once, shared after.
    static const QHash<QString, QString> table = [] {
        // Each name maps to itself. Names left out, such as "income" or "status", are still read,
        // because fill() falls back to the field's own name.
        QHash<QString, QString> built;
        for (const char* name :
             {"orderId", "sLat",    "sLon",  "time", "sTime",   "award",  "tag",
              "insured", "now",     "rAddr", "type", "ePay",    "sAddr",  "tip",
              "rDetail", "sDetail", "mark",  "cost", "company", "cAward", "gUTime"}) {
            built.insert(QLatin1String(name), QLatin1String(name));
        }
        return built;
    }();
    return table;
}

std::span<const KRModelField<KROrderDetail>> KROrderDetail::fields() {
    using F = KRModelField<KROrderDetail>;
    using O = KROrderDetail;

    // The member type selects the conversion: tip accepts 3.5 or the text "3.5", now is clamped to
    // 32 bits, and tag changes only when the value is an array. A member without a row here stays
    // at its default, even if the key table names it.
    static const F kFields[] = {
        {"orderId", &O::orderId},
        {"sAddr", &O::sAddr},
        {"sDetail", &O::sDetail},
        {"rAddr", &O::rAddr},
        {"rDetail", &O::rDetail},
        {"time", &O::time},
        {"type", &O::type},
        {"cost", &O::cost},
        {"tip", &O::tip},
        {"sLon", &O::sLon},
        {"sLat", &O::sLat},
        {"mark", &O::mark},
        {"tag", &O::tag},
        {"ePay", &O::ePay},
        {"insured", &O::insured},
        {"add", &O::add},
        {"income", &O::income},
        {"pay", &O::pay},
        {"status", &O::status},
        {"sTime", &O::sTime},
        {"weight", &O::weight},
        {"cor", &O::cor},
        {"award", &O::award},
        {"rTime", &O::rTime},
        {"sPhone", &O::sPhone},
        {"gTime", &O::gTime},
        {"outlay", &O::outlay},
        {"number", &O::number},
        {"name", &O::name},
        {"sIcon", &O::sIcon},
        {"now", &O::now},
        {"sName", &O::sName},
        {"company", &O::company},
        {"cAward", &O::cAward},
        {"gUTime", &O::gUTime},
        {"closeReason", &O::closeReason},
        {"closeTime", &O::closeTime},
    };
    return kFields;
}

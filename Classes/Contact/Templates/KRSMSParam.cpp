/*
 * Lists the members of a parameter that are read from a dictionary under their own names.
 */
#include "KRSMSParam.h"

std::span<const KRModelField<KRSMSParam>> KRSMSParam::fields() {
    using M = KRSMSParam;
    static const KRModelField<M> kFields[] = {
        {"name", &M::name},
        {"title", &M::title},
        {"type", &M::type},
        {"mark", &M::mark},
    };
    return kFields;
}

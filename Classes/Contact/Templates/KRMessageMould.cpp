/*
 * Names the template members that are read from a service reply, and the keys that differ.
 */
#include "KRMessageMould.h"

// indexNumber and isSelected are not in the table, so they are not mapped.
std::span<const KRModelField<KRMessageMould>> KRMessageMould::fields() {
    using M = KRMessageMould;
    static const KRModelField<M> kFields[] = {
        {"mouId", &M::mouId}, {"mouTitle", &M::mouTitle},           {"content", &M::content},
        {"param", &M::param}, {"requireParams", &M::requireParams},
    };
    return kFields;
}

QHash<QString, QString> KRMessageMould::modelCustomPropertyMapper() {
    return {{QStringLiteral("mouTitle"), QStringLiteral("title")},
            {QStringLiteral("requireParams"), QStringLiteral("rParam")}};
}

/*
 * Copies a fixed set of keys from a JSON object into the members of the same names, without
 * converting the values; any other JSON type leaves the record empty.
 */
#include "KRMyCenter.h"

#include <QJsonObject>

KRMyCenter::KRMyCenter(const QJsonValue& dictionary) {
    if (!dictionary.isObject()) {
        return;
    }
    const QJsonObject d = dictionary.toObject();
    const struct {
        const char* key;
        QJsonValue KRMyCenter::*field;
    } fields[] = {
        {"img", &KRMyCenter::img},
        {"name", &KRMyCenter::name},
        {"company", &KRMyCenter::company},
        {"grade", &KRMyCenter::grade},
        {"totalOrderCount", &KRMyCenter::totalOrderCount},
        {"pickPercent", &KRMyCenter::pickPercent},
        {"lastIncome", &KRMyCenter::lastIncome},
        {"lastOnline", &KRMyCenter::lastOnline},
        {"lastOrderCount", &KRMyCenter::lastOrderCount},
        {"balance", &KRMyCenter::balance},
    };
    for (const auto& f : fields) {
        // The check keeps an absent key's member at its default, JSON null; assigning value()
        // regardless would make it undefined.
        if (d.contains(QLatin1String(f.key))) {
            this->*(f.field) = d.value(QLatin1String(f.key));
        }
    }
}

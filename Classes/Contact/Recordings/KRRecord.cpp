#include "KRRecord.h"

#include "Base/Utils/KRValue.h"

namespace krrecord {

// Keys of the stored entries and of the replies, each with the field it fills.
struct Key {
    const char* name;
    QString KRRecord::*field;
};

constexpr Key kKeys[] = {
    {"recordId", &KRRecord::recordId},     {"recordPhone", &KRRecord::recordPhone},
    {"recordDate", &KRRecord::recordDate}, {"recordUrl", &KRRecord::recordUrl},
    {"recordTime", &KRRecord::recordTime}, {"recordFilePath", &KRRecord::recordFilePath},
    {"recUrl", &KRRecord::recordUrl},      {"beginCallTime", &KRRecord::recordDate},
    {"recTime", &KRRecord::recordTime},
};

}  // namespace krrecord

KRRecord KRRecord::fromDictionary(const QJsonValue& value) {
    KRRecord record;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const krrecord::Key& key : krrecord::kKeys) {
            if (it.key() == QLatin1String(key.name)) {
                record.*key.field = KRValue::textValue(it.value());
                known = true;
                break;
            }
        }
        // An address may come as a key of its own.
        if (!known && it.key().contains(QLatin1String("http"))) {
            record.recordUrl = it.key();
        }
    }
    return record;
}

/*
 * Fills a record from a JSON object through one table that pairs key names with members.
 * couponsWithDict checks the dictionary's keys against that table and then uses the constructor,
 * which passes the same table to KRModelMapper.
 */
#include "KRNotification.h"

std::span<const KRModelField<KRNotification>> KRNotification::fields() {
    using F = KRModelField<KRNotification>;
    // Static, because the returned span only points at the array and must outlive the call.
    static const F kFields[] = {
        {"notificationID", &KRNotification::notificationID},
        {"notificationType", &KRNotification::notificationType},
        {"notificationMessage", &KRNotification::notificationMessage},
        {"notificationDate", &KRNotification::notificationDate},
    };
    return kFields;
}

std::optional<KRNotification> KRNotification::couponsWithDict(const QJsonObject& dict) {
    // An unknown key is refused, a missing one is not: an empty object passes the loop and still
    // gives a record.
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it) {
        const auto named = std::find_if(fields().begin(), fields().end(),
                                        [&it](const KRModelField<KRNotification>& f) {
                                            return it.key() == QLatin1String(f.name);
                                        });
        if (named == fields().end()) {
            return std::nullopt;
        }
    }
    return KRNotification(dict);
}

KRNotification::KRNotification(const QJsonObject& dict) {
    KRModelMapper::fill<KRNotification>(*this, fields(), dict);
}

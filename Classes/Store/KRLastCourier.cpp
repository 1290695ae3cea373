#include "KRLastCourier.h"

#include "Base/Utils/KRValue.h"
#include "Defaults/Defaults.h"

namespace {

const QString kLastCourierKey = QStringLiteral("lastCourier");
const QString kLastCourierRecordKey = QStringLiteral("localUserInfo");
const QString kLastCourierIdKey = QStringLiteral("userId");
const QString kLastCourierPhoneKey = QStringLiteral("phone");

// The last courier as stored; a phone that has only a courier record (written before the
// last courier was kept apart) takes it from there.
QJsonObject lastCourier() {
    const QJsonValue stored = defaults::value(kLastCourierKey);
    if (stored.isObject()) {
        return stored.toObject();
    }
    const QJsonValue record = defaults::value(kLastCourierRecordKey);
    return record.isObject() ? record.toObject() : QJsonObject();
}

// An entry worth comparing, as text, or an empty text when it is missing, null or blank.
// Kinds may differ between a stored value and a reply: 1005 and "1005" are one courier.
QString lastCourierComparable(const QJsonValue& value) {
    if (value.isUndefined() || value.isNull()) {
        return QString();
    }
    const QString text = KRValue::textValue(value).trimmed();
    return text == QLatin1String("(null)") ? QString() : text;
}

}  // namespace

KRLastCourier::Match KRLastCourier::compare(const QJsonObject& reply) {
    const QJsonObject known = lastCourier();
    if (known.isEmpty()) {
        return Match::Nobody;
    }
    for (const QString& key : {kLastCourierIdKey, kLastCourierPhoneKey}) {
        const QString mine = lastCourierComparable(known.value(key));
        const QString theirs = lastCourierComparable(reply.value(key));
        if (!mine.isEmpty() && !theirs.isEmpty()) {
            return mine == theirs ? Match::Same : Match::Other;
        }
    }
    return Match::Unknown;
}

void KRLastCourier::remember(const QJsonObject& reply) {
    QJsonObject courier;
    for (const QString& key : {kLastCourierIdKey, kLastCourierPhoneKey}) {
        const QJsonValue value = reply.value(key);
        if (!lastCourierComparable(value).isEmpty()) {
            courier.insert(key, value);
        }
    }
    defaults::setValue(kLastCourierKey, courier);
}

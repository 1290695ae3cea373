#include "KRLastCourier.h"

#include "Base/Utils/KRValue.h"
#include "Defaults/Defaults.h"

namespace {

const QString kLastCourierKey = QStringLiteral("lastCourier");
const QString kLastCourierRecordKey = QStringLiteral("localUserInfo");
const QString kLastCourierIdKey = QStringLiteral("userId");
const QString kLastCourierPhoneKey = QStringLiteral("phone");

quint64 g_session = 0;

QJsonObject lastCourier() {
    return defaults::value(kLastCourierKey).toObject();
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
    // A reply that leaves out what is known of the same courier (their id, or their phone)
    // keeps it: without the id, their next login with a new number would count as another's.
    const Match match = compare(reply);
    const QJsonObject known =
        match == Match::Same || match == Match::Unknown ? lastCourier() : QJsonObject();
    QJsonObject courier;
    for (const QString& key : {kLastCourierIdKey, kLastCourierPhoneKey}) {
        for (const QJsonObject& from : {reply, known}) {
            const QJsonValue value = from.value(key);
            if (!lastCourierComparable(value).isEmpty()) {
                courier.insert(key, value);
                break;
            }
        }
    }
    defaults::setValue(kLastCourierKey, courier);
}

void KRLastCourier::rememberStoredCourier() {
    if (defaults::value(kLastCourierKey).isObject()) {
        return;
    }
    const QJsonValue record = defaults::value(kLastCourierRecordKey);
    if (record.isObject()) {
        remember(record.toObject());
    }
}

QJsonObject KRLastCourier::lastOne() {
    return lastCourier();
}

bool KRLastCourier::isStill(const QJsonObject& courier) {
    if (courier.isEmpty()) {
        return false;
    }
    const Match match = compare(courier);
    return match == Match::Same || match == Match::Unknown;
}

quint64 KRLastCourier::session() {
    return g_session;
}

void KRLastCourier::sessionEnded() {
    ++g_session;
}

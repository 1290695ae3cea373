/*
 * Maps typed settings onto the app's defaults store through small helpers that turn a key into an
 * integer or an optional dictionary and back. A getter and its setter must pass the same key text,
 * as that is all that links them. The object holds no values itself, so a read gives what the
 * store has at that moment. The logout clean-up goes through the public setters and so gets the
 * same conversions.
 */
#include "KRUserDefaults.h"

#include "Defaults/Defaults.h"

namespace {

// A missing value, or one that is not a number (digits held as text, say), reads as 0, just like a
// stored 0.
qint64 integer(const char* key) {
    return defaults::value(QLatin1String(key)).toInteger();
}

void setInteger(const char* key, qint64 value) {
    defaults::setValue(QLatin1String(key), value);
}

// A value of another kind counts as none, while an empty dictionary is still a value.
std::optional<QJsonObject> dictionary(const char* key) {
    const QJsonValue stored = defaults::value(QLatin1String(key));
    return stored.isObject() ? std::optional<QJsonObject>(stored.toObject()) : std::nullopt;
}

void setDictionary(const char* key, const std::optional<QJsonObject>& value) {
    if (value) {
        defaults::setValue(QLatin1String(key), *value);
    } else {
        defaults::remove(QLatin1String(key));
    }
}

}  // namespace

KRUserDefaults& KRUserDefaults::standardUserDefaults() {
    static KRUserDefaults shared;
    return shared;
}

quint64 KRUserDefaults::krOrderListRushStatus() const {
    // Undoes the setter's cast: a stored -1 reads back as 18446744073709551615.
    return static_cast<quint64>(integer("krOrderListRushStatus"));
}
void KRUserDefaults::setKrOrderListRushStatus(quint64 value) {
    // Kept as the 64-bit pattern of a signed integer, which is what the file can hold.
    setInteger("krOrderListRushStatus", static_cast<qint64>(value));
}

std::optional<QJsonObject> KRUserDefaults::krOrderListRushOrderResult() const {
    return dictionary("krOrderListRushOrderResult");
}
void KRUserDefaults::setKrOrderListRushOrderResult(const std::optional<QJsonObject>& value) {
    setDictionary("krOrderListRushOrderResult", value);
}

qint64 KRUserDefaults::krHomePageCommitLocationType() const {
    return integer("krHomePageCommitLocationType");
}
void KRUserDefaults::setKrHomePageCommitLocationType(qint64 value) {
    setInteger("krHomePageCommitLocationType", value);
}

qint64 KRUserDefaults::krHomePageAccountIsLocked() const {
    return integer("krHomePageAccountIsLocked");
}
void KRUserDefaults::setKrHomePageAccountIsLocked(qint64 value) {
    setInteger("krHomePageAccountIsLocked", value);
}

std::optional<QJsonObject> KRUserDefaults::krPersonalDetailInfoResult() const {
    return dictionary("krPersonalDetailInfoResult");
}
void KRUserDefaults::setKrPersonalDetailInfoResult(const std::optional<QJsonObject>& value) {
    setDictionary("krPersonalDetailInfoResult", value);
}

void KRUserDefaults::clearAtLogout() {
    setKrOrderListRushStatus(static_cast<quint64>(-1));
    setKrHomePageAccountIsLocked(-1);
    setKrHomePageCommitLocationType(-1);
    setKrOrderListRushOrderResult(std::nullopt);
    setKrPersonalDetailInfoResult(std::nullopt);
}

/*
 * Keeps the signed-in courier as one dictionary in the user defaults, with the user key apart in
 * the keychain. setLocalUserInfo() checks a reply, stores the key and then the record; getters
 * read the record anew, and updates read it, change one entry and write it back whole. Updates
 * that go through patch() also move a counter. A caller takes ownChanges() before asking the
 * service for courier data and hands it to updateFromCourierInfo(), which drops the answer if the
 * counter has moved since.
 */
#include "KRLocalUserInfoUtils.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/DictionaryExtensions.h"
#include "Base/Utils/KRValue.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Device/Device.h"
#include "Keychain/Keychain.h"

#include <optional>

namespace {

const QString kRecordKey = QStringLiteral("localUserInfo");
const QString kUserKey = QStringLiteral("userKey");

// Entries copied from a reply as they are, or as the empty text when the reply lacks them.
const char* const kCopiedKeys[] = {
    "auth",       "userId", "beginLat", "beginLon", "card",     "cardImage", "avatar",
    "cor",        "corId",  "endLat",   "endLon",   "mainAddr", "site",      "workId",
    "expressNum", "endNum", "lock",     "name",     "reason",
};

// No value when nothing, or something other than a dictionary, is stored; an empty dictionary
// still counts as a record.
std::optional<QJsonObject> record() {
    const QJsonValue stored = defaults::value(kRecordKey);
    if (!stored.isObject()) {
        return std::nullopt;
    }
    return stored.toObject();
}

QJsonValue entry(const char* key) {
    const std::optional<QJsonObject> r = record();
    // A missing record and a missing entry both come out as Undefined.
    return r ? r->value(QLatin1String(key)) : QJsonValue(QJsonValue::Undefined);
}

KRLocalUserInfoUtils::Coordinate corner(const char* latitude, const char* longitude) {
    // One read serves both numbers, so latitude and longitude belong to the same record.
    const std::optional<QJsonObject> r = record();
    if (!r) {
        return {};
    }
    return {KRValue::doubleValue(r->value(QLatin1String(latitude))),
            KRValue::doubleValue(r->value(QLatin1String(longitude)))};
}

// Entries the app has changed itself since launch (KRLocalUserInfoUtils::ownChanges()).
quint64 g_ownChanges = 0;

void patchEntry(const char* key, const QJsonValue& value) {
    std::optional<QJsonObject> r = record();
    // An update must not create a record: one holding a single entry would pass for a stored
    // courier.
    if (!r) {
        return;
    }
    r->insert(QLatin1String(key), value);
    defaults::setValue(kRecordKey, *r);
}

// The counter moves even when there is no record to change or the value is the same, so an answer
// asked for earlier is dropped in those cases too.
void patch(const char* key, const QJsonValue& value) {
    patchEntry(key, value);
    ++g_ownChanges;
}

void patchText(const char* key, const QJsonValue& value) {
    // A blank text neither overwrites the stored entry nor counts as a change.
    if (!CustomStringUtils::isBlankString(value)) {
        patch(key, value);
    }
}

bool present(const QJsonValue& value) {
    return !value.isUndefined() && !value.isNull();
}

// Turns down only missing and null values; unlike in patchText(), an empty text is stored.
void patchValue(const char* key, const QJsonValue& value) {
    if (present(value)) {
        patch(key, value);
    }
}

// The record's star entry: the rating narrowed to a 32-bit float, with one decimal.
QString starText(const QJsonValue& star) {
    const float rating = static_cast<float>(KRValue::doubleValue(star));
    // 4.96 is kept as "5.0" and 4 as "4.0".
    return QString::asprintf("%.1f", static_cast<double>(rating));
}

// The record a reply makes, the user key aside (it goes to the keychain).
QJsonObject recordFrom(const QJsonObject& input) {
    QJsonObject stored;
    for (const char* key : kCopiedKeys) {
        stored.insert(QLatin1String(key),
                      DictionaryExtensions::JudgeNotEmptyObjectForKey(input, QLatin1String(key)));
    }
    stored.insert(QStringLiteral("star"), starText(input.value(QStringLiteral("star"))));
    stored.insert(QStringLiteral("phone"), input.value(QStringLiteral("phone")));
    const QJsonValue reCardImage = input.value(QStringLiteral("reCardImage"));
    // Left out when the reply has none, unlike the copied keys, so its getter then gives Undefined
    // and not an empty text.
    if (present(reCardImage)) {
        stored.insert(QStringLiteral("reCardImage"), reCardImage);
    }
    // Not taken from the reply: a record made here starts with automatic login on, which
    // userLoggedIn() requires.
    stored.insert(QStringLiteral("autoLogin"), 1);
    return stored;
}

bool keepUserKey(const QJsonObject& input) {
    // Account and bundle identifier must match those used to read and remove the key, or it could
    // be neither found nor deleted.
    return keychain::set(kUserKey, device::bundleIdentifier(),
                         KRValue::textValue(input.value(kUserKey)));
}

}  // namespace

// Tests the record as it would be stored, not the raw reply, so an unstorable entry that
// recordFrom() does not copy does no harm. For anything but a dictionary toObject() is empty, and
// isObject() then refuses it.
bool KRLocalUserInfoUtils::isStorable(const QJsonValue& info) {
    const QJsonObject input = info.toObject();
    // A text the defaults will not take (one holding U+0000) would leave no record at all.
    return info.isObject() && present(input.value(QStringLiteral("phone"))) &&
           present(input.value(kUserKey)) && defaults::storable(recordFrom(input)) &&
           defaults::storable(input.value(kUserKey));
}

// Stores the key alone and leaves the record as it is; getLocalUserKey() gives the key out only
// while a record exists.
bool KRLocalUserInfoUtils::storeUserKey(const QJsonObject& info) {
    return isStorable(info) && keepUserKey(info);
}

bool KRLocalUserInfoUtils::setLocalUserInfo(const QJsonValue& info) {
    if (!info.isObject()) {
        return false;
    }
    const QJsonObject input = info.toObject();
    // Check before touching anything: a reply without these, or one the defaults will not
    // take, must not cost the courier the record already stored.
    if (!isStorable(input)) {
        console::log(
            QStringLiteral("localUserInfo: reply without phone or userKey, or not "
                           "storable, ignored"));
        return false;
    }
    // The key goes first: if the keychain refuses it, the old record is still whole. The other
    // order could leave a new record beside the old key.
    if (!keepUserKey(input)) {
        // Said as it is: a login may have cleared the last courier's record just before.
        console::log(record() ? QStringLiteral("localUserInfo: cannot store the user key; "
                                               "the stored record stays as it was")
                              : QStringLiteral("localUserInfo: cannot store the user key; "
                                               "no record stored"));
        return false;
    }
    const QJsonObject stored = recordFrom(input);
    // Replaces the record whole; a copied entry that the reply lacks becomes an empty text, even
    // if an update had set it before.
    defaults::setValue(kRecordKey, stored);
    // Stored, in memory at least: a failed write of the file is tried again with the next.
    return record() == stored;
}

quint64 KRLocalUserInfoUtils::ownChanges() {
    return g_ownChanges;
}

bool KRLocalUserInfoUtils::updateFromCourierInfo(const QJsonObject& reply, quint64 askedAt) {
    // Asked at count 4, then the courier changes their site and the count is 5: the answer still
    // carries the old site, so it is dropped and the new one stays.
    if (askedAt != g_ownChanges) {
        return false;
    }
    QJsonObject record = reply;
    // Goes in over whatever the reply holds, because setLocalUserInfo() refuses a dictionary
    // without a user key and the fresh data would be lost.
    record.insert(kUserKey, getLocalUserKey());
    return setLocalUserInfo(record);
}

void KRLocalUserInfoUtils::removeLocalUserInfo() {
    // Once the record is gone getLocalUserKey() answers with a null text, even if the key itself
    // could not be removed.
    defaults::remove(kRecordKey);
    keychain::remove(kUserKey, device::bundleIdentifier());
}

QString KRLocalUserInfoUtils::getLocalUserKey() {
    // Keychain items can outlive the app's own files, so a key left behind without a record is not
    // given out.
    if (!record()) {
        return QString();
    }
    return keychain::password(kUserKey, device::bundleIdentifier()).value_or(QString());
}

// These getters hand out the entry in the kind it was stored in, number or text, so callers
// convert it themselves, as KRAccountGate does with auth. Undefined means no record or no such
// entry.
QJsonValue KRLocalUserInfoUtils::getUserId() {
    return entry("userId");
}
QJsonValue KRLocalUserInfoUtils::getUserPhone() {
    return entry("phone");
}
QJsonValue KRLocalUserInfoUtils::getUserName() {
    return entry("name");
}
QJsonValue KRLocalUserInfoUtils::getUserCompany() {
    return entry("cor");
}
QJsonValue KRLocalUserInfoUtils::getUserCompanyId() {
    return entry("corId");
}
QJsonValue KRLocalUserInfoUtils::getUserSite() {
    return entry("site");
}
QJsonValue KRLocalUserInfoUtils::getUserWorkId() {
    return entry("workId");
}
QJsonValue KRLocalUserInfoUtils::getUserExpressNum() {
    return entry("expressNum");
}
QJsonValue KRLocalUserInfoUtils::getUserCard() {
    return entry("card");
}
QJsonValue KRLocalUserInfoUtils::getUserCardImage() {
    return entry("cardImage");
}
QJsonValue KRLocalUserInfoUtils::getUserReCardImage() {
    return entry("reCardImage");
}
QJsonValue KRLocalUserInfoUtils::getUserAvatar() {
    return entry("avatar");
}
QJsonValue KRLocalUserInfoUtils::getUserAuth() {
    return entry("auth");
}
QJsonValue KRLocalUserInfoUtils::getUserMainAddr() {
    return entry("mainAddr");
}
QJsonValue KRLocalUserInfoUtils::getUserStar() {
    return entry("star");
}
QJsonValue KRLocalUserInfoUtils::getUnpassReason() {
    return entry("reason");
}

KRLocalUserInfoUtils::Coordinate KRLocalUserInfoUtils::getLeftTopCoor() {
    return corner("beginLat", "beginLon");
}

KRLocalUserInfoUtils::Coordinate KRLocalUserInfoUtils::getRightBottomCoor() {
    return corner("endLat", "endLon");
}

bool KRLocalUserInfoUtils::userLoggedIn() {
    const std::optional<QJsonObject> r = record();
    return r && r->contains(QStringLiteral("userId")) &&
           KRValue::boolValue(r->value(QStringLiteral("autoLogin")));
}

bool KRLocalUserInfoUtils::userLocked() {
    const std::optional<QJsonObject> r = record();
    // Only a value of 1 locks; a missing record or entry counts as unlocked.
    return r && r->contains(QStringLiteral("lock")) &&
           KRValue::integerValue(r->value(QStringLiteral("lock"))) == 1;
}

// Asks less than userLoggedIn(): the record need not have a "userId" entry.
bool KRLocalUserInfoUtils::userIsAutoLogin() {
    const std::optional<QJsonObject> r = record();
    return r && KRValue::boolValue(r->value(QStringLiteral("autoLogin")));
}

// This update and those after it for text entries ignore a blank value, so an entry cannot be
// emptied through them.
void KRLocalUserInfoUtils::updateUserCompany(const QJsonValue& v) {
    patchText("cor", v);
}
void KRLocalUserInfoUtils::updateUserCompanyId(const QJsonValue& v) {
    patchText("corId", v);
}
void KRLocalUserInfoUtils::updateUserPhone(const QJsonValue& v) {
    patchText("phone", v);
}
void KRLocalUserInfoUtils::updateUserName(const QJsonValue& v) {
    patchText("name", v);
}
void KRLocalUserInfoUtils::updateUserCard(const QJsonValue& v) {
    patchText("card", v);
}
void KRLocalUserInfoUtils::updateUserWorkId(const QJsonValue& v) {
    patchText("workId", v);
}
void KRLocalUserInfoUtils::updateUserExpressNum(const QJsonValue& v) {
    patchText("expressNum", v);
}
void KRLocalUserInfoUtils::updateUserSite(const QJsonValue& v) {
    patchText("site", v);
}
void KRLocalUserInfoUtils::updateUserAvatar(const QJsonValue& v) {
    patchText("avatar", v);
}

// The key lives in the keychain, so this does not go through patch() and the counter stays.
// updateFromCourierInfo() reads the key when the answer arrives, so a key changed in the meantime
// is kept.
void KRLocalUserInfoUtils::setLocalUserKey(const QJsonValue& userKey) {
    if (!CustomStringUtils::isBlankString(userKey) && record()) {
        keychain::set(kUserKey, device::bundleIdentifier(), userKey.toString());
    }
}

// From here on empty texts are taken as well; a missing or null value still changes nothing.
void KRLocalUserInfoUtils::updateUserAuth(const QJsonValue& v) {
    patchValue("auth", v);
}
void KRLocalUserInfoUtils::updateUserCardImage(const QJsonValue& v) {
    patchValue("cardImage", v);
}
void KRLocalUserInfoUtils::updateUserReCardImage(const QJsonValue& v) {
    patchValue("reCardImage", v);
}
void KRLocalUserInfoUtils::updateUserMainAddr(const QJsonValue& v) {
    patchValue("mainAddr", v);
}

void KRLocalUserInfoUtils::updateUserAutoLogin(bool autoLogin) {
    // The session's state, not the courier's: a reply asked before it is no older for it.
    patchEntry("autoLogin", autoLogin);
}

void KRLocalUserInfoUtils::updateUserLock(qint64 lock) {
    // Stored without a test of the value: 0 has to get through, or a locked courier could not be
    // unlocked here.
    patch("lock", lock);
}

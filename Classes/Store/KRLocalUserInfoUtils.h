#pragma once

#include "Base/Utils/KRCenterCoordinate.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The stored courier record: who is logged in. The record is a dictionary in the user
// defaults under "localUserInfo"; the user key, from which every request's signing key
// derives, is kept in the keychain instead, and is read only through getLocalUserKey().
// Nothing is cached: every call reads the stores afresh and every write reaches disk at once.
class KRLocalUserInfoUtils {
public:
    using Coordinate = KRCenterCoordinate::Coordinate;

    // Replaces the record from a login or courier-information reply; true when stored.
    // Anything but a dictionary, one lacking "phone" or "userKey", or a user key the keychain
    // will not take, leaves the stored record as it was.
    static bool setLocalUserInfo(const QJsonValue& info);
    // Whether setLocalUserInfo would store this reply: a dictionary with a phone and a user
    // key whose record the defaults take (no text holding U+0000).
    static bool isStorable(const QJsonValue& info);
    // Puts the user key of a storable reply in the keychain, ahead of the record; false, with
    // the keychain as it was, when it will not take it.
    static bool storeUserKey(const QJsonObject& info);
    // How often the app has changed entries of the record itself (an avatar set, a
    // submission's name and company, a lock pushed), the auto-login flag aside: a
    // courier-information request notes it as it goes out.
    static quint64 ownChanges();
    // Replaces the record from a courier-information reply, which does not carry the user key:
    // the stored key goes in with it, under the same checks as setLocalUserInfo(). A reply to
    // a request sent when ownChanges() was askedAt is dropped once the app has changed the
    // record since: the service answered before it heard of the change, and would put back
    // what the change replaced. True when stored.
    static bool updateFromCourierInfo(const QJsonObject& reply, quint64 askedAt);
    static void removeLocalUserInfo();

    // The user key, from the keychain: a text, or no value (a null text) when no record is
    // stored.
    static QString getLocalUserKey();
    // One entry each: the stored value as it is, of the kind the reply gave it (a number
    // stays a number, its text stays a text), or no value (undefined) when no record is stored
    // or the entry is absent.
    static QJsonValue getUserId();
    static QJsonValue getUserPhone();
    static QJsonValue getUserName();
    static QJsonValue getUserCompany();
    static QJsonValue getUserCompanyId();
    static QJsonValue getUserSite();
    static QJsonValue getUserWorkId();
    static QJsonValue getUserExpressNum();
    static QJsonValue getUserCard();
    static QJsonValue getUserCardImage();
    static QJsonValue getUserReCardImage();
    static QJsonValue getUserAvatar();
    static QJsonValue getUserAuth();
    static QJsonValue getUserMainAddr();
    static QJsonValue getUserStar();
    static QJsonValue getUnpassReason();

    // Corners of the pick-up range; (0, 0) without a record, 0 for a missing entry.
    static Coordinate getLeftTopCoor();
    static Coordinate getRightBottomCoor();

    // Logged in: a record with a "userId" entry (any value) and a true "autoLogin".
    static bool userLoggedIn();
    // Locked: a record whose "lock" reads as the integer 1.
    static bool userLocked();
    static bool userIsAutoLogin();

    // Updates of one entry; each does nothing without a stored record. These ignore a blank
    // value (no text, or a text of blanks, or "(null)").
    static void updateUserCompany(const QJsonValue& company);
    static void updateUserCompanyId(const QJsonValue& companyId);
    static void updateUserPhone(const QJsonValue& phone);
    static void updateUserName(const QJsonValue& name);
    static void updateUserCard(const QJsonValue& card);
    static void updateUserWorkId(const QJsonValue& workId);
    static void updateUserExpressNum(const QJsonValue& expressNum);
    static void updateUserSite(const QJsonValue& site);
    static void updateUserAvatar(const QJsonValue& avatar);
    static void setLocalUserKey(const QJsonValue& userKey);
    // These store any value as it is, and ignore a missing or null one.
    static void updateUserAuth(const QJsonValue& auth);
    static void updateUserCardImage(const QJsonValue& cardImage);
    static void updateUserReCardImage(const QJsonValue& reCardImage);
    static void updateUserMainAddr(const QJsonValue& mainAddr);

    static void updateUserAutoLogin(bool autoLogin);
    static void updateUserLock(qint64 lock);
};

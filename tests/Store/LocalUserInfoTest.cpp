/*
 * Checks how a login reply becomes the stored courier record and how that record is read, updated
 * and removed. Each test starts in its own data root, gives loginReply() or a variation of it to
 * setLocalUserInfo, and looks at the result both through the getters and directly in the defaults
 * entry localUserInfo. The user key is kept apart in the keychain, but it is written with the
 * record and removed with it. Updates change only a record that exists, so the tests of updates
 * store a reply first.
 */
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Device/Device.h"
#include "Files/Files.h"
#include "Keychain/Keychain.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>

namespace {

using Utils = KRLocalUserInfoUtils;

// Begins with "uk-" like the other keys used below, so one search of the log for that prefix finds
// whichever of them leaked.
const QString kSecretKey = QStringLiteral("uk-7f3a9c");

// A complete reply with mixed kinds on purpose: beginLat is a text but beginLon a number, endLat
// is not a number, endLon is absent, and unknown is a key the record must not take over. The key
// list, the corners of the range and the unlocked state (lock 0) tested below all depend on these
// entries.
QJsonObject loginReply() {
    return {
        {"auth", 3},
        {"userId", 1001},
        {"beginLat", "31.2"},
        {"beginLon", 121.5},
        {"card", "31011519900101"},
        {"cardImage", "http://img/front.jpg"},
        {"avatar", "http://img/a.jpg"},
        {"cor", "顺达快递"},
        {"corId", "7"},
        {"endLat", "abc"},
        {"mainAddr", "浦东新区"},
        {"site", "张江站"},
        {"workId", "W01"},
        {"expressNum", "SF100"},
        {"endNum", 12},
        {"lock", 0},
        {"name", "张三"},
        {"star", "4.85"},
        {"reason", ""},
        {"phone", "13800000000"},
        {"userKey", kSecretKey},
        {"unknown", "dropped"},
    };
}

// Reads the defaults entry without going through the class under test, so a test can tell a
// missing record (undefined) from a record with empty entries.
QJsonValue storedRecord() {
    return defaults::value("localUserInfo");
}

// Every test gets its own temporary data root, so a record stored by one test is not there for the
// next. The root is set back to a null text afterwards.
class LocalUserInfoTest : public ::testing::Test {
protected:
    void SetUp() override { files::setDataRoot(krtest::tempDir()); }
    void TearDown() override { files::setDataRoot(QString()); }
};

TEST_F(LocalUserInfoTest, WithoutRecordEverythingIsEmptyAndUpdatesCreateNothing) {
    EXPECT_TRUE(Utils::getLocalUserKey().isNull());
    EXPECT_TRUE(Utils::getUserId().isUndefined());
    EXPECT_FALSE(Utils::userLoggedIn());
    EXPECT_FALSE(Utils::userLocked());
    EXPECT_FALSE(Utils::userIsAutoLogin());
    EXPECT_EQ(Utils::getLeftTopCoor().latitude, 0);
    EXPECT_EQ(Utils::getLeftTopCoor().longitude, 0);

    // These are all values the updates accept when a record exists, so only the missing record can
    // stop them. An update that wrote its single entry anyway would leave a partial record,
    // without a userId or a phone.
    Utils::updateUserName("李四");
    Utils::updateUserAuth("1");
    Utils::updateUserAutoLogin(true);
    Utils::updateUserLock(1);
    Utils::setLocalUserKey("uk-new");
    EXPECT_TRUE(storedRecord().isUndefined());
    // Asks the keychain itself, so the check does not depend on getLocalUserKey: a good key is not
    // written either while there is no record.
    EXPECT_FALSE(keychain::password("userKey", device::bundleIdentifier()).has_value());
    Utils::removeLocalUserInfo();  // harmless
}

TEST_F(LocalUserInfoTest, ReplyBecomesTheRecordWithTheKeyInTheKeychain) {
    Utils::setLocalUserInfo(loginReply());
    defaults::reload();  // as a new launch reads it

    const QJsonObject record = storedRecord().toObject();
    QStringList keys = record.keys();
    keys.sort();
    // The set of entries is fixed by the store, not by the reply: endLon and autoLogin are present
    // though the reply has neither, while unknown and userKey are left out. Both lists are sorted,
    // so the order does not count.
    QStringList expected = {"auth",   "userId", "beginLat",   "beginLon", "card",   "cardImage",
                            "avatar", "cor",    "corId",      "endLat",   "endLon", "mainAddr",
                            "site",   "workId", "expressNum", "endNum",   "lock",   "name",
                            "star",   "reason", "phone",      "autoLogin"};
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(record.value("endLon"), QString(""));  // missing from the reply
    EXPECT_EQ(record.value("userId"), 1001);         // kinds are kept
    // The login stores the number 1 here, while updateUserAutoLogin(false) stores the boolean
    // false, so whoever reads this entry has to cope with both kinds.
    EXPECT_EQ(record.value("autoLogin"), 1);

    EXPECT_EQ(Utils::getLocalUserKey(), kSecretKey);
    EXPECT_EQ(Utils::getUserId(), QJsonValue(1001));
    EXPECT_EQ(Utils::getUserCompany(), QJsonValue("顺达快递"));
    // Unlike endLon, a back photo missing from the reply gets no empty entry, so its getter gives
    // undefined and not an empty text.
    EXPECT_TRUE(Utils::getUserReCardImage().isUndefined());
    EXPECT_TRUE(Utils::userLoggedIn());
    EXPECT_FALSE(Utils::userLocked());

    // The key stays out of the defaults file and in a file only the owner can read.
    QFile defaultsFile(defaults::path());
    ASSERT_TRUE(defaultsFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(defaultsFile.readAll().contains(kSecretKey.toUtf8()));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(keychain::path()).constData(), &info), 0);
    // st_mode also holds the file type; the mask leaves the nine permission bits, which must be
    // read and write for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The 32-bit float nearest to 4.85 is about 4.8499999, just below the halfway point, so one
// decimal gives 4.8 and not 4.9. A missing or unreadable star counts as zero and is stored as
// "0.0", not as the empty text that a missing endLon gets.
TEST_F(LocalUserInfoTest, StarIsATextWithOneDecimalOfA32BitFloat) {
    const struct Case {
        const char* name;
        QJsonValue star;
        const char* stored;
    } cases[] = {
        {"text 4.85 narrows to 4.8", QStringLiteral("4.85"), "4.8"},
        {"number 4.85 narrows to 4.8", 4.85, "4.8"},
        {"number 5", 5, "5.0"},
        {"missing", QJsonValue(QJsonValue::Undefined), "0.0"},
        {"not a number", QStringLiteral("abc"), "0.0"},
    };
    for (const Case& c : cases) {
        QJsonObject reply = loginReply();
        reply.remove("star");
        if (!c.star.isUndefined()) {
            reply.insert("star", c.star);
        }
        Utils::setLocalUserInfo(reply);
        EXPECT_EQ(storedRecord().toObject().value("star"), QString(c.stored)) << c.name;
        EXPECT_EQ(Utils::getUserStar(), QJsonValue(c.stored)) << c.name;
    }
}

// The kind has to survive both the store and the reload from disk: 1001 and "1001" are different
// QJsonValues, so turning one into the other fails here. The five entries tested are kept as they
// come, unlike star, which is rewritten as a text.
TEST_F(LocalUserInfoTest, GettersGiveTheStoredValueOfTheKindTheReplyHad) {
    const struct Case {
        const char* name;
        QJsonValue given;
    } cases[] = {
        {"number", 1001},
        {"text of a number", QStringLiteral("1001")},
        {"text", QStringLiteral("u-1001")},
        {"empty text", QStringLiteral("")},
        {"real", 10.5},
        {"boolean", true},
    };
    for (const Case& c : cases) {
        QJsonObject reply = loginReply();
        for (const char* key : {"userId", "auth", "corId", "name", "mainAddr"}) {
            reply.insert(key, c.given);
        }
        Utils::setLocalUserInfo(reply);
        defaults::reload();  // as a new launch reads it
        EXPECT_EQ(Utils::getUserId(), c.given) << c.name;
        EXPECT_EQ(Utils::getUserAuth(), c.given) << c.name;
        EXPECT_EQ(Utils::getUserCompanyId(), c.given) << c.name;
        EXPECT_EQ(Utils::getUserName(), c.given) << c.name;
        EXPECT_EQ(Utils::getUserMainAddr(), c.given) << c.name;
    }
}

// Being logged in takes a userId entry in the record and autoLogin set. A reply without userId
// still counts, while a record whose userId entry was taken out does not. Locked means 1 or the
// text "1"; 0, 2 and an empty text leave the courier unlocked.
TEST_F(LocalUserInfoTest, LoggedInAndLockedTests) {
    const struct Case {
        const char* name;
        QJsonObject changes;  // over the login reply; a null removes the key
        // Runs after the reply is stored; null where the reply alone makes the case.
        std::function<void()> then;
        bool loggedIn;
        bool locked;
    } cases[] = {
        {"plain login", {}, nullptr, true, false},
        {"no userId still counts", {{"userId", QJsonValue::Null}}, nullptr, true, false},
        {"lock empty text", {{"lock", ""}}, nullptr, true, false},
        {"lock 1", {{"lock", 1}}, nullptr, true, true},
        {"lock text 1", {{"lock", "1"}}, nullptr, true, true},
        {"lock 2", {{"lock", 2}}, nullptr, true, false},
        {"locked by update", {}, [] { Utils::updateUserLock(1); }, true, true},
        {"auto-login cleared", {}, [] { Utils::updateUserAutoLogin(false); }, false, false},
        {"auto-login set again",
         {},
         [] {
             Utils::updateUserAutoLogin(false);
             Utils::updateUserAutoLogin(true);
         },
         true,
         false},
        {"record without userId entry",
         {},
         [] {
             // The entry is taken out of the defaults by hand, because no reply leads to this
             // state: one without userId still gives a record that counts as logged in, as the
             // second case shows.
             QJsonObject r = storedRecord().toObject();
             r.remove("userId");
             defaults::setValue("localUserInfo", r);
         },
         false,
         false},
    };
    for (const Case& c : cases) {
        QJsonObject reply = loginReply();
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it) {
            if (it.value().isNull()) {
                reply.remove(it.key());
            } else {
                reply.insert(it.key(), it.value());
            }
        }
        Utils::setLocalUserInfo(reply);
        // Calling an empty std::function throws, so cases without a further step have to skip it.
        if (c.then) {
            c.then();
        }
        EXPECT_EQ(Utils::userLoggedIn(), c.loggedIn) << c.name;
        EXPECT_EQ(Utils::userLocked(), c.locked) << c.name;
        // Logged out or not, the key stays for the next auto-login.
        EXPECT_EQ(Utils::getLocalUserKey(), kSecretKey) << c.name;
    }
}

// The guards differ by entry. A name is refused when it is empty, blank, the text "(null)" or not
// a text at all, and an empty site is refused too. auth refuses a null but takes an empty text,
// and the main address takes the number 7 as it is.
TEST_F(LocalUserInfoTest, GuardedUpdates) {
    const struct Case {
        const char* name;
        std::function<void()> update;
        const char* key;  // entry expected to change; null when nothing may change
        QJsonValue stored;
    } cases[] = {
        {"name empty", [] { Utils::updateUserName(""); }, nullptr, {}},
        {"name blanks", [] { Utils::updateUserName(" \n\t"); }, nullptr, {}},
        {"name (null)", [] { Utils::updateUserName("(null)"); }, nullptr, {}},
        {"name number", [] { Utils::updateUserName(42); }, nullptr, {}},
        {"name", [] { Utils::updateUserName("李四"); }, "name", "李四"},
        {"company", [] { Utils::updateUserCompany("速运"); }, "cor", "速运"},
        {"site blank", [] { Utils::updateUserSite(""); }, nullptr, {}},
        {"auth missing", [] { Utils::updateUserAuth(QJsonValue()); }, nullptr, {}},
        {"auth text", [] { Utils::updateUserAuth("1"); }, "auth", "1"},
        {"auth blank text kept", [] { Utils::updateUserAuth(""); }, "auth", ""},
        {"main address", [] { Utils::updateUserMainAddr(7); }, "mainAddr", 7},
        {"back photo", [] { Utils::updateUserReCardImage("b.jpg"); }, "reCardImage", "b.jpg"},
        {"lock", [] { Utils::updateUserLock(1); }, "lock", 1},
        {"auto-login", [] { Utils::updateUserAutoLogin(false); }, "autoLogin", false},
    };
    for (const Case& c : cases) {
        Utils::setLocalUserInfo(loginReply());
        // The record is stored afresh for each case and compared as a whole, so an update that
        // touches a second entry fails too. For reCardImage the insert below adds an entry the
        // record did not have.
        QJsonObject expected = storedRecord().toObject();
        if (c.key) {
            expected.insert(c.key, c.stored);
        }
        c.update();
        EXPECT_EQ(storedRecord().toObject(), expected) << c.name;
    }
}

TEST_F(LocalUserInfoTest, UserKeyUpdateIsGuarded) {
    Utils::setLocalUserInfo(loginReply());
    // The number 5 is refused for its kind, the other two for being blank. A refused key must
    // leave the old one in place, not clear it.
    for (const QJsonValue& blank : {QJsonValue(""), QJsonValue("  "), QJsonValue(5)}) {
        Utils::setLocalUserKey(blank);
    }
    EXPECT_EQ(Utils::getLocalUserKey(), kSecretKey);
    Utils::setLocalUserKey("uk-rotated");
    EXPECT_EQ(Utils::getLocalUserKey(), "uk-rotated");
}

// A reply is taken whole or not at all: one that is no object, or lacks the phone or a usable
// userKey, changes neither the record nor the key and does not log the courier out.
TEST_F(LocalUserInfoTest, BadReplyKeepsTheStoredRecord) {
    const struct Case {
        const char* name;
        QJsonValue reply;
    } cases[] = {
        {"null", QJsonValue::Null},
        {"not a dictionary", QJsonArray{loginReply()}},
        {"no phone",
         [] {
             QJsonObject r = loginReply();
             r.remove("phone");
             // A key different from the stored one, so that writing the key although the phone is
             // missing would show.
             r.insert("userKey", "uk-other");
             return r;
         }()},
        {"no userKey",
         [] {
             QJsonObject r = loginReply();
             r.remove("userKey");
             return r;
         }()},
        {"null userKey",
         [] {
             QJsonObject r = loginReply();
             r.insert("userKey", QJsonValue::Null);
             return r;
         }()},
    };
    for (const Case& c : cases) {
        Utils::setLocalUserInfo(loginReply());
        // Makes the record differ from what loginReply() would produce, where lock is 0. Without
        // this, a record wrongly rewritten from a refused reply could look unchanged.
        Utils::updateUserLock(1);
        const QJsonValue before = storedRecord();
        console::Capture log;
        Utils::setLocalUserInfo(c.reply);
        EXPECT_EQ(storedRecord(), before) << c.name;
        EXPECT_EQ(Utils::getLocalUserKey(), kSecretKey) << c.name;
        EXPECT_TRUE(Utils::userLoggedIn()) << c.name;
        EXPECT_FALSE(log.contains("uk-")) << c.name;
    }
}

// A login replaces the record and does not merge into it. The old auth "1" and lock 1 become empty
// texts because the second reply lacks them, reCardImage disappears, and autoLogin, cleared
// before, is set again. With a merge, the lock of the earlier login would still hold after the new
// one.
TEST_F(LocalUserInfoTest, NewReplyReplacesEveryEntry) {
    QJsonObject first = loginReply();
    first.insert("reCardImage", "http://img/back.jpg");
    Utils::setLocalUserInfo(first);
    Utils::updateUserAuth("1");
    Utils::updateUserLock(1);
    Utils::updateUserAutoLogin(false);

    QJsonObject second = loginReply();
    second.remove("auth");
    second.remove("lock");
    second.insert("userKey", "uk-second");
    Utils::setLocalUserInfo(second);

    const QJsonObject record = storedRecord().toObject();
    EXPECT_FALSE(record.contains("reCardImage"));
    EXPECT_EQ(record.value("auth"), QString(""));
    EXPECT_EQ(record.value("lock"), QString(""));
    EXPECT_FALSE(Utils::userLocked());
    EXPECT_TRUE(Utils::userLoggedIn());
    EXPECT_EQ(Utils::getLocalUserKey(), "uk-second");
}

// The left top corner comes from beginLat and beginLon, the right bottom one from endLat and
// endLon. The text "31.2" is read as a number, while "abc" and the missing endLon both give 0, so
// a 0 can also mean that nothing usable was stored.
TEST_F(LocalUserInfoTest, CornersOfThePickUpRange) {
    Utils::setLocalUserInfo(loginReply());
    const Utils::Coordinate leftTop = Utils::getLeftTopCoor();
    EXPECT_DOUBLE_EQ(leftTop.latitude, 31.2);  // a text
    EXPECT_DOUBLE_EQ(leftTop.longitude, 121.5);
    const Utils::Coordinate rightBottom = Utils::getRightBottomCoor();
    EXPECT_EQ(rightBottom.latitude, 0);   // not a number
    EXPECT_EQ(rightBottom.longitude, 0);  // missing
}

TEST_F(LocalUserInfoTest, RemovalTakesTheKeyAlong) {
    Utils::setLocalUserInfo(loginReply());
    Utils::removeLocalUserInfo();
    EXPECT_TRUE(storedRecord().isUndefined());
    EXPECT_TRUE(Utils::getLocalUserKey().isNull());
    EXPECT_FALSE(keychain::password("userKey", device::bundleIdentifier()).has_value());
    EXPECT_FALSE(Utils::userLoggedIn());

    // A login after the removal must be able to store the key again.
    Utils::setLocalUserInfo(loginReply());
    EXPECT_EQ(Utils::getLocalUserKey(), kSecretKey);
}

}  // namespace

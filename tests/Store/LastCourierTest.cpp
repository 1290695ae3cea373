#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Store/KRLastCourier.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonObject>

namespace {

using Match = KRLastCourier::Match;

struct Case {
    const char* name;
    QList<QJsonObject> remembered;  // the last logins' replies, in turn
    QJsonObject record;  // a courier record stored before the last courier was kept apart, at
                         // launch
    QJsonObject reply;   // the login now
    Match expected;
};

// Who signs in against who last did, whatever the replies leave out.
TEST(LastCourierTest, TellsTheSameCourierFromAnother) {
    const QJsonObject a{{"userId", 1005}, {"phone", "13512340789"}};
    const Case cases[] = {
        {"same id and phone", {a}, {}, a, Match::Same},
        {"id as text", {a}, {}, {{"userId", "1005"}, {"phone", "13512340789"}}, Match::Same},
        {"same id, a new number",
         {a},
         {},
         {{"userId", 1005}, {"phone", "13900000000"}},
         Match::Same},
        {"another id, the same number",
         {a},
         {},
         {{"userId", 1004}, {"phone", "13512340789"}},
         Match::Other},
        {"reply without id: the phone decides", {a}, {}, {{"phone", "13512340789"}}, Match::Same},
        {"reply with a null id: the phone decides",
         {a},
         {},
         {{"userId", QJsonValue::Null}, {"phone", "13512340789"}},
         Match::Same},
        {"reply without id, another phone", {a}, {}, {{"phone", "13600000000"}}, Match::Other},
        {"nothing to compare",
         {{{"userId", 1005}}},
         {},
         {{"phone", "13512340789"}},
         Match::Unknown},
        {"nobody before", {}, {}, a, Match::Nobody},
        // A login whose reply left the id out keeps the one known of the same courier.
        {"a reply without id between, then a new number",
         {a, {{"phone", "13512340789"}}},
         {},
         {{"userId", 1005}, {"phone", "13900000000"}},
         Match::Same},
        {"a reply without phone between, then no id",
         {a, {{"userId", 1005}}},
         {},
         {{"phone", "13512340789"}},
         Match::Same},
        {"another courier without id between",
         {a, {{"phone", "13600000000"}}},
         {},
         {{"userId", 1005}, {"phone", "13900000000"}},
         Match::Other},
        {"only an older record", {}, a, {{"userId", 1004}, {"phone", "13600000000"}}, Match::Other},
        {"only an older record, the same courier", {}, a, a, Match::Same},
        {"an older record, then the same courier's login without id",
         {{{"phone", "13512340789"}}},
         a,
         {{"userId", 1005}, {"phone", "13900000000"}},
         Match::Same},
    };
    for (const Case& c : cases) {
        files::setDataRoot(krtest::tempDir());
        if (!c.record.isEmpty()) {
            defaults::setValue(QStringLiteral("localUserInfo"), c.record);
            KRLastCourier::rememberStoredCourier();
            // The first way out takes the record along.
            defaults::remove(QStringLiteral("localUserInfo"));
        }
        for (const QJsonObject& reply : c.remembered) {
            KRLastCourier::remember(reply);
        }
        EXPECT_EQ(KRLastCourier::compare(c.reply), c.expected) << c.name;
    }
}

// The record goes at every way out; who last signed in stays until a login replaces them.
TEST(LastCourierTest, OutlivesTheRecord) {
    files::setDataRoot(krtest::tempDir());
    KRLastCourier::remember({{"userId", 1005}, {"phone", "13512340789"}, {"userKey", "k"}});
    // A record at launch does not replace who is known.
    defaults::setValue(QStringLiteral("localUserInfo"),
                       QJsonObject{{"userId", 1004}, {"phone", "13600000000"}});
    KRLastCourier::rememberStoredCourier();
    defaults::remove(QStringLiteral("localUserInfo"));
    EXPECT_EQ(KRLastCourier::compare({{"userId", 1004}, {"phone", "13600000000"}}), Match::Other);
    KRLastCourier::remember({{"userId", 1004}, {"phone", "13600000000"}});
    EXPECT_EQ(KRLastCourier::compare({{"userId", 1004}, {"phone", "13600000000"}}), Match::Same);
    EXPECT_FALSE(defaults::value(QStringLiteral("lastCourier")).toObject().contains("userKey"));
}

// What was left for a courier is theirs until another courier signs in; a courier who cannot
// be told apart counts as the same, as at a login, and one taken while nobody was known never
// does.
TEST(LastCourierTest, StaysTheLastCourierUntilAnotherSignsIn) {
    files::setDataRoot(krtest::tempDir());
    const QJsonObject nobody = KRLastCourier::lastOne();
    KRLastCourier::remember({{"userId", 1005}, {"phone", "13512340789"}});
    EXPECT_FALSE(KRLastCourier::isStill(nobody));
    const QJsonObject a = KRLastCourier::lastOne();
    EXPECT_TRUE(KRLastCourier::isStill(a));
    KRLastCourier::remember({{"userId", "1005"}, {"phone", "13900000000"}});
    EXPECT_TRUE(KRLastCourier::isStill(a)) << "the same id under a new number";
    KRLastCourier::remember({{"userId", 1004}, {"phone", "13600000000"}});
    EXPECT_FALSE(KRLastCourier::isStill(a)) << "another courier";
    EXPECT_FALSE(KRLastCourier::isStill(nobody));
    // Known by the phone only, against a courier known by the id only.
    files::setDataRoot(krtest::tempDir());
    KRLastCourier::remember({{"userId", 1005}});
    const QJsonObject byId = KRLastCourier::lastOne();
    files::setDataRoot(krtest::tempDir());
    KRLastCourier::remember({{"phone", "13512340789"}});
    EXPECT_TRUE(KRLastCourier::isStill(byId));
}

}  // namespace

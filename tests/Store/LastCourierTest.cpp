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
    QJsonObject remembered;  // the last login's reply; empty: none
    QJsonObject record;      // a courier record stored before the last courier was kept apart
    QJsonObject reply;       // the login now
    Match expected;
};

// Who signs in against who last did, whatever the replies leave out.
TEST(LastCourierTest, TellsTheSameCourierFromAnother) {
    const QJsonObject a{{"userId", 1005}, {"phone", "13512340789"}};
    const Case cases[] = {
        {"same id and phone", a, {}, a, Match::Same},
        {"id as text", a, {}, {{"userId", "1005"}, {"phone", "13512340789"}}, Match::Same},
        {"same id, a new number", a, {}, {{"userId", 1005}, {"phone", "13900000000"}}, Match::Same},
        {"another id, the same number",
         a,
         {},
         {{"userId", 1004}, {"phone", "13512340789"}},
         Match::Other},
        {"reply without id: the phone decides", a, {}, {{"phone", "13512340789"}}, Match::Same},
        {"reply with a null id: the phone decides",
         a,
         {},
         {{"userId", QJsonValue::Null}, {"phone", "13512340789"}},
         Match::Same},
        {"reply without id, another phone", a, {}, {{"phone", "13600000000"}}, Match::Other},
        {"nothing to compare", {{"userId", 1005}}, {}, {{"phone", "13512340789"}}, Match::Unknown},
        {"nobody before", {}, {}, a, Match::Nobody},
        {"only an older record", {}, a, {{"userId", 1004}, {"phone", "13600000000"}}, Match::Other},
        {"only an older record, the same courier", {}, a, a, Match::Same},
    };
    for (const Case& c : cases) {
        files::setDataRoot(krtest::tempDir());
        if (!c.remembered.isEmpty()) {
            KRLastCourier::remember(c.remembered);
        }
        if (!c.record.isEmpty()) {
            defaults::setValue(QStringLiteral("localUserInfo"), c.record);
        }
        EXPECT_EQ(KRLastCourier::compare(c.reply), c.expected) << c.name;
    }
}

// The record goes at every way out; who last signed in stays until a login replaces them.
TEST(LastCourierTest, OutlivesTheRecord) {
    files::setDataRoot(krtest::tempDir());
    KRLastCourier::remember({{"userId", 1005}, {"phone", "13512340789"}, {"userKey", "k"}});
    defaults::remove(QStringLiteral("localUserInfo"));
    EXPECT_EQ(KRLastCourier::compare({{"userId", 1004}, {"phone", "13600000000"}}), Match::Other);
    KRLastCourier::remember({{"userId", 1004}, {"phone", "13600000000"}});
    EXPECT_EQ(KRLastCourier::compare({{"userId", 1004}, {"phone", "13600000000"}}), Match::Same);
    EXPECT_FALSE(defaults::value(QStringLiteral("lastCourier")).toObject().contains("userKey"));
}

}  // namespace

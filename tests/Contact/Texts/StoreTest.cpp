/*
 * Checks how the template list is replaced, filled with built-in texts and added to through
 * KRLocalMessagesUtils. Results are mostly read straight from the defaults, so a test sees what
 * was stored and not just what the utility reports. The list holds at most ten entries, but the
 * two ways of writing treat the surplus differently: replacing cuts off the end, adding drops the
 * front.
 */
#include "Contact/Texts/KRLocalMessagesUtils.h"

#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

namespace textsstore {

// entries("m", 2) gives m0 and m1, each as an object under "message".
QJsonArray entries(const QString& stem, int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject{{"message", QStringLiteral("%1%2").arg(stem).arg(i)}});
    }
    return list;
}

// Compared as a whole, so the order and every character have to match what createMessages()
// stores.
const QJsonArray kBuiltIn = {
    QJsonObject{{"message", "您的快递已经放在前台，请及时领取。快递Quillo电话"}},
    QJsonObject{{"message", "请您在18:30之前，到小区门口领取包裹，询"}},
    QJsonObject{{"message", "您的快递正在派送中，请准备收件。若不能来取件，请联系"}},
};

class TemplateStoreTest : public ::testing::Test {
protected:
    void SetUp() override { files::setDataRoot(krtest::tempDir()); }
    void TearDown() override { files::setDataRoot(QString()); }

    static QJsonValue stored() { return defaults::value("localMessagesData"); }
};

TEST_F(TemplateStoreTest, ReplacingKeepsTheFirstTenAndIgnoresNothing) {
    // Twelve go in, m0 to m11; m10 and m11 are cut off.
    KRLocalMessagesUtils::setMessagesWithArray(entries("m", 12));
    EXPECT_EQ(stored(), entries("m", 10));

    // Null and undefined both count as no list, unlike an empty array, which is a list of its own.
    for (const QJsonValue& nothing : {QJsonValue(), QJsonValue(QJsonValue::Undefined)}) {
        KRLocalMessagesUtils::setMessagesWithArray(nothing);
        EXPECT_EQ(stored(), entries("m", 10)) << "nothing left the list alone";
    }
    KRLocalMessagesUtils::setMessagesWithArray(entries("n", 2));
    EXPECT_EQ(KRLocalMessagesUtils::getMessages(), entries("n", 2));
    // The list is on disk, not only in memory: a new launch reads it.
    defaults::reload();
    EXPECT_EQ(stored(), entries("n", 2));
}

TEST_F(TemplateStoreTest, BuiltInTemplatesOnlyOnAFreshInstallation) {
    // With no list stored the result is nullopt, not an empty array.
    EXPECT_EQ(KRLocalMessagesUtils::getMessages(), std::nullopt);
    KRLocalMessagesUtils::createMessages();
    EXPECT_EQ(stored(), kBuiltIn);

    // A list the courier made, even an empty one, stays.
    struct Case {
        const char* name;
        QJsonValue list;
        bool deletedAll;
        QJsonValue after;
    } const cases[] = {
        {"own templates", entries("own", 2), false, entries("own", 2)},
        {"empty list", QJsonArray(), false, QJsonArray()},
        {"every template once deleted", QJsonValue::Undefined, true, QJsonValue::Undefined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are written for every case, because the cases share one data root and the
        // first would otherwise find the built-in list from above.
        defaults::setValue("localMessagesData", c.list);
        defaults::setValue("MESSAGEMODEL_DELETED", c.deletedAll ? QJsonValue(true) : QJsonValue());
        KRLocalMessagesUtils::createMessages();
        EXPECT_EQ(stored(), c.after);
    }
}

TEST_F(TemplateStoreTest, AddingAppendsAtTheEndAndDropsTheOldest) {
    KRLocalMessagesUtils::addMessageWithDictionary(QJsonObject{{"message", "new"}});
    EXPECT_EQ(stored(), QJsonValue(QJsonValue::Undefined)) << "no list, nothing to add to";

    KRLocalMessagesUtils::setMessagesWithArray(entries("m", 10));
    KRLocalMessagesUtils::addMessageWithDictionary(QJsonObject{{"message", "new"}});
    // m0 leaves from the front and the new entry goes last: m1 to m9, then "new".
    QJsonArray expected = entries("m", 10);
    expected.removeFirst();
    expected.append(QJsonObject{{"message", "new"}});
    EXPECT_EQ(stored(), expected);

    // Only an entry whose keys end with "message" goes in.
    KRLocalMessagesUtils::addMessageWithDictionary(QJsonObject{{"message", "x"}, {"note", "y"}});
    // An empty entry has no key at all, and in the one above "note" sorts after "message", so
    // neither ends with the right key and the list stays as it was.
    KRLocalMessagesUtils::addMessageWithDictionary(QJsonObject{});
    EXPECT_EQ(stored(), expected);
}

}  // namespace textsstore

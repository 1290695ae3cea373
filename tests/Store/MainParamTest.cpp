/*
 * Covers two groups of values kept in the defaults: the main parameters, call money and award, and
 * the typed settings of KRUserDefaults. setMainParam replaces the parameters as a whole from a
 * reply, and updateCallMoney changes one entry of parameters already stored. The last test brings
 * both groups together, since clearAtLogout resets the settings but must leave the main parameters
 * alone.
 */
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Store/KRLocalMainParamUtils.h"
#include "Store/KRUserDefaults.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <limits>
#include <vector>

namespace {

class MainParamTest : public ::testing::Test {
protected:
    void SetUp() override { files::setDataRoot(krtest::tempDir()); }
    void TearDown() override { files::setDataRoot(QString()); }
};

// getAward has three outcomes: "XX" while nothing has been stored, the stored text, and a null
// text once parameters exist without an award. A missing call money is stored as 0, but a missing
// award gets no entry. Kinds are kept in the store: "12" stays a text there and is read as the
// number 12.
TEST_F(MainParamTest, ParametersFromReplies) {
    const struct Case {
        const char* name;
        std::vector<QJsonValue> replies;
        qint64 callMoney;
        QString award;  // a null text: no value
        QJsonValue stored;
    } cases[] = {
        {"never fetched", {}, 0, "XX", QJsonValue::Undefined},
        {"texts",
         {QJsonObject{{"callMoney", "12"}, {"award", "10"}}},
         12,
         "10",
         QJsonObject{{"callMoney", "12"}, {"award", "10"}}},
        {"award only",
         {QJsonObject{{"award", "10"}}},
         0,
         "10",
         QJsonObject{{"callMoney", 0}, {"award", "10"}}},
        {"no award",
         {QJsonObject{{"callMoney", 15}}},
         15,
         QString(),
         QJsonObject{{"callMoney", 15}}},
        {"other keys dropped",
         {QJsonObject{{"callMoney", 15}, {"code", 200}}},
         15,
         QString(),
         QJsonObject{{"callMoney", 15}}},
        {"a later reply replaces",
         {QJsonObject{{"callMoney", 15}, {"award", "8"}}, QJsonObject{{"callMoney", 20}}},
         20,
         QString(),
         QJsonObject{{"callMoney", 20}}},
        {"null and non-dictionaries ignored",
         {QJsonObject{{"callMoney", 15}, {"award", "8"}}, QJsonValue::Null, QJsonArray{1}},
         15,
         "8",
         QJsonObject{{"callMoney", 15}, {"award", "8"}}},
    };
    for (const Case& c : cases) {
        // A new root for each case, or the parameters of one case would be the starting point of
        // the next.
        files::setDataRoot(krtest::tempDir());
        for (const QJsonValue& reply : c.replies) {
            KRLocalMainParamUtils::setMainParam(reply);
        }
        defaults::reload();
        EXPECT_EQ(KRLocalMainParamUtils::getCallMoney(), c.callMoney) << c.name;
        EXPECT_EQ(KRLocalMainParamUtils::getAward(), c.award) << c.name;
        // A null QString equals an empty one under ==, so the line above cannot tell "no award"
        // from an empty award.
        EXPECT_EQ(KRLocalMainParamUtils::getAward().isNull(), c.award.isNull()) << c.name;
        EXPECT_EQ(defaults::value("localMainParam"), c.stored) << c.name;
    }
}

// With nothing stored, the update is dropped and creates no parameters. After the reply with an
// award alone, which stores call money as 0, the same call sets it to 9 and keeps the award.
TEST_F(MainParamTest, CallMoneyUpdateNeedsStoredParameters) {
    KRLocalMainParamUtils::updateCallMoney(9);
    EXPECT_TRUE(defaults::value("localMainParam").isUndefined());
    KRLocalMainParamUtils::setMainParam(QJsonObject{{"award", "10"}});
    KRLocalMainParamUtils::updateCallMoney(9);
    EXPECT_EQ(KRLocalMainParamUtils::getCallMoney(), 9);
    EXPECT_EQ(KRLocalMainParamUtils::getAward(), "10");
}

TEST_F(MainParamTest, TypedSettingsAfterLogout) {
    KRUserDefaults& settings = KRUserDefaults::standardUserDefaults();
    EXPECT_EQ(settings.krOrderListRushStatus(), 0u);
    EXPECT_EQ(settings.krHomePageCommitLocationType(), 0);
    EXPECT_EQ(settings.krHomePageAccountIsLocked(), 0);
    EXPECT_FALSE(settings.krOrderListRushOrderResult().has_value());

    KRLocalMainParamUtils::setMainParam(QJsonObject{{"callMoney", 15}, {"award", "10"}});
    settings.setKrOrderListRushOrderResult(QJsonObject{{"orderId", "A1"}});
    settings.setKrPersonalDetailInfoResult(QJsonObject{{"name", "张三"}});
    EXPECT_EQ(settings.krOrderListRushOrderResult(), QJsonObject({{"orderId", "A1"}}));

    settings.clearAtLogout();
    defaults::reload();  // and the next launch sees the same

    // This setting is unsigned, so its cleared value is the largest quint64, which is what -1
    // becomes in that type. The three read 0 before any logout, so "never set" and "cleared" stay
    // distinct.
    EXPECT_EQ(settings.krOrderListRushStatus(), std::numeric_limits<quint64>::max());
    EXPECT_EQ(settings.krHomePageCommitLocationType(), -1);
    EXPECT_EQ(settings.krHomePageAccountIsLocked(), -1);
    EXPECT_FALSE(settings.krOrderListRushOrderResult().has_value());
    EXPECT_FALSE(settings.krPersonalDetailInfoResult().has_value());
    EXPECT_TRUE(defaults::value("krOrderListRushOrderResult").isUndefined());
    // The main parameters outlive the logout.
    EXPECT_EQ(KRLocalMainParamUtils::getCallMoney(), 15);
    EXPECT_EQ(KRLocalMainParamUtils::getAward(), "10");
}

}  // namespace

/*
 * Checks how KRNearCourierEntity asks for couriers and what it makes of the answer. With a courier
 * logged in the request goes over the socket, otherwise over HTTP; the reply becomes a list of map
 * entries or an error. A test sets the login, the position and any canned reply first, because the
 * entity takes none of them as a parameter. It then calls ask(), which runs one entity up to its
 * report and returns the message the service received together with that report.
 */
#include "Base/Utils/KRCenterCoordinate.h"
#include "ChainTest.h"
#include "JsonText.h"
#include "Network/KRNearCourierEntity.h"
#include "Network/KRServiceConstants.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using krtest::jsonText;

// Keeps what the entity reports.
class EntityRecorder : public QObject, public KREntityDelegate {
public:
    // Stores copies, so a report outlives the entity that made it.
    void entity(KREntity* entity, const KRResult& result, const KRError& error) override {
        Q_UNUSED(entity);
        reports.append({result, error});
    }
    struct Report {
        KRResult result;
        KRError error;
    };
    QList<Report> reports;
};

class NearCourierTest : public krtest::ChainTest {
protected:
    // A courier whose requests the service checks against their own key.
    void courierLoggedIn() {
        // The client's stored courier and the service must share this key, or the sign check in
        // ask() fails.
        logIn(QStringLiteral("uk-near"));
        service->setSigningUserKey(QStringLiteral("uk-near"));
    }

    // One call; the message the service received and the one report.
    std::pair<QJsonObject, EntityRecorder::Report> ask(const QJsonObject& param) {
        // Declared before the entity and so destroyed after it, which keeps the delegate pointer
        // valid for the entity's whole life.
        EntityRecorder heard;
        KRNearCourierEntity entity(&heard);
        entity.entityWithParam(param);
        EXPECT_TRUE(krtest::waitUntil([&] { return !heard.reports.isEmpty(); }));
        const QJsonArray all = received();
        // This counts all that the service holds, so a second ask() in one test needs a
        // service->reset() before it.
        EXPECT_EQ(all.size(), 1);
        EXPECT_EQ(heard.reports.size(), 1);
        // The EXPECT checks above do not end the function, so this return keeps empty lists from
        // being indexed.
        if (all.isEmpty() || heard.reports.isEmpty()) {
            return {};
        }
        EXPECT_NE(all[0]["sign"].toString(), "bad");
        return {all[0].toObject(), heard.reports.first()};
    }
};

// Coordinates are written latitude first: {31.25, 121.5} comes out as lat 31.25 and lon 121.5. The
// position {0, 0} counts as not located. The caller's companyIdList travels as corIdList, and its
// key "other" is in none of the expected bodies.
TEST_F(NearCourierTest, LoggedInAsksOverTheSocketOthersAskTheActionServer) {
    const QJsonArray companies{"7", "9"};
    struct Case {
        const char* name;
        bool loggedIn;
        KRCenterCoordinate::Coordinate here;
        const char* route;
        QJsonObject body;  // without "time" and "sign"
    } cases[] = {
        {"logged in: socket, the request adds the position",
         true,
         {31.25, 121.5},
         "c.h.r",
         {{"code", 1001},
          {"ver", "1.0.0"},
          {"corIdList", companies},
          {"lon", 121.5},
          {"lat", 31.25}}},
        {"not logged in, located: HTTP with the coordinate",
         false,
         {31.25, 121.5},
         "actions/b_new_version",
         {{"code", 10005},
          {"ver", "1.0.0"},
          {"corIdList", companies},
          {"lon", 121.5},
          {"lat", 31.25}}},
        {"not logged in, never located: HTTP without one",
         false,
         {0, 0},
         "actions/b_new_version",
         {{"code", 10005}, {"ver", "1.0.0"}, {"corIdList", companies}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ask() expects a single message, so those of the case before must go; the courier stored
        // by the first case must go too, as the later ones need nobody logged in.
        service->reset();
        KRLocalUserInfoUtils::removeLocalUserInfo();
        if (c.loggedIn) {
            courierLoggedIn();
        }
        KRCenterCoordinate::setCenterCoordinateWithCoor(c.here);
        const auto [message, report] = ask({{"companyIdList", companies}, {"other", 1}});
        QJsonObject body = message["body"].toObject();
        body.remove("time");
        body.remove("sign");
        EXPECT_EQ(message["route"].toString(), c.route);
        EXPECT_EQ(jsonText(body), jsonText(c.body));
        EXPECT_FALSE(report.error) << report.error.domain().toStdString();
    }
}

// Four couList entries go in and three come out, in order, as the null is dropped. Numbers become
// text: corId 12 gives "12" and the logo res/images/12.png. Without a corId both companyID and
// companyLogo are empty, and a positionList that is missing or no array becomes an empty one.
TEST_F(NearCourierTest, ReplyCouriersBecomeMapEntries) {
    courierLoggedIn();
    const QJsonArray positions{QJsonObject{{"lon", 121.5}, {"lat", 31.2}}};
    service->fault(
        1001, "body",
        {{"body",
          QJsonObject{
              {"code", 200},
              {"msg", ""},
              {"total", 3},
              {"couList",
               QJsonArray{
                   QJsonObject{{"userId", 2001}, {"corId", "7"}, {"positionList", positions}},
                   QJsonValue::Null, QJsonObject{{"corId", 12}, {"positionList", "x"}},
                   QJsonObject{{"userId", "2003"}}}}}}});
    const auto [message, report] = ask({{"companyIdList", QJsonArray{"7"}}});
    ASSERT_TRUE(report.result);
    const QJsonObject expected{
        {"code", 200},
        {"msg", ""},
        {"total", 3},
        {"courierList",
         QJsonArray{QJsonObject{{"positionList", positions},
                                {"courierID", "2001"},
                                {"companyID", "7"},
                                {"companyLogo", KRResourceServerBase() + "res/images/7.png"}},
                    QJsonObject{{"positionList", QJsonArray()},
                                {"courierID", ""},
                                {"companyID", "12"},
                                {"companyLogo", KRResourceServerBase() + "res/images/12.png"}},
                    QJsonObject{{"positionList", QJsonArray()},
                                {"courierID", "2003"},
                                {"companyID", ""},
                                {"companyLogo", ""}}}},
    };
    EXPECT_EQ(jsonText(*report.result), jsonText(expected));
}

// A reply with code 500 gives no result at all, just an error made of its msg and code.
TEST_F(NearCourierTest, RefusalIsAnErrorOfItsMessageAndCode) {
    courierLoggedIn();
    service->fault(1001, "body", {{"body", QJsonObject{{"code", 500}, {"msg", "附近没有快递员"}}}});
    const auto [message, report] = ask({{"companyIdList", QJsonArray{"7"}}});
    EXPECT_FALSE(report.result);
    EXPECT_EQ(report.error, KRError("附近没有快递员", 500));
}

}  // namespace

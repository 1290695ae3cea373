#include "HomeTest.h"

#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Defaults/Defaults.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeHeadView.h"
#include "Home/KRHomeTableView.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace redpacketpushtest {

using krtest::waitUntil;

const QString kRoute = QStringLiteral("onRedPacketChanged ");
constexpr const char* kLoginFigures = "今日收入: 12.50元  接单: 6";
constexpr const char* kLaterFigures = "今日收入: 20.00元  接单: 7";

// How a page of home and a red-packet amount pushed to the courier meet.
enum class Road {
    // The page is asked for, the amount is pushed, then the page's answer lands: the service
    // built it before the push, with the amount the push replaced.
    AskedBeforeThePush,
    // The amount is pushed, then a page is asked for and answered: the service's word of after
    // the push.
    AskedAfterThePush,
    // The amount is pushed and no page follows.
    PushedAlone,
    // The amount is pushed while the "my" page covers home; back on home, the record's answer
    // (which would ask for the page again) is kept back.
    PushedWhileCovered,
};

struct Row {
    const char* name;
    Road road;
    const char* amountShown;
    const char* amountSaved;
    const char* figures;  // the head's state line
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The approved courier on home, the login's figures in the head (a red packet of 12.5 left).
class RedPacketPushTest : public krtest::HomeTest, public testing::WithParamInterface<Row> {
protected:
    KRHomeHeadView* head() const { return home->homeTableView()->homeHeadView(); }
    QString amount() const { return head()->redPacketCountLabel()->text(); }
    QString stateLine() const { return head()->headTopBtn()->title(); }
    // A page of figures later than the login's, naming this red packet left.
    static QJsonObject pageWith(const char* redpacket) {
        const QJsonObject figures{{"todayincome", "20"},  {"todayOrderCount", "7"},
                                  {"todayOnline", "120"}, {"totalOrderCount", "231"},
                                  {"pickPercent", "98%"}, {"redpacket", redpacket}};
        return {{"code", 200}, {"msg", ""}, {"data", figures}, {"list", QJsonArray()}};
    }
    // The service pushes a red packet of 30.4 left, and home shows it.
    [[nodiscard]] bool pushThirty() {
        return service->pushRoute(kRoute, {{"amount", 30.4}}) == 1 &&
               waitUntil([&] { return amount() == QStringLiteral("剩余 30元"); });
    }
};

// A page's answer tells the amount as the service held it when the page was asked for: an
// amount pushed after that is the newer word and stays, on screen and in the head kept for the
// next launch, while the rest of the page is taken. An amount pushed alone is kept for the
// next launch too.
TEST_P(RedPacketPushTest, APushedAmountOutlivesPagesAskedBeforeIt) {
    const Row& row = GetParam();
    logInAs(kApproved);
    ASSERT_EQ(amount(), "剩余 12元");
    ASSERT_EQ(stateLine(), QString::fromUtf8(kLoginFigures));
    const int pages = countOf(3103);
    switch (row.road) {
        case Road::AskedBeforeThePush:
            service->fault(3103, "wait", {{"count", 1}, {"body", pageWith("12.5")}});
            pullBroadcastsDown();
            ASSERT_TRUE(waitForCode(3103, pages + 1));
            ASSERT_TRUE(pushThirty());
            EXPECT_EQ(releaseAwaited(), 1);
            ASSERT_TRUE(replyHandled(3103, pages + 1));
            answeredSoFar();
            break;
        case Road::AskedAfterThePush:
            ASSERT_TRUE(pushThirty());
            service->fault(3103, "body", {{"count", 1}, {"body", pageWith("40")}});
            pullBroadcastsDown();
            ASSERT_TRUE(replyHandled(3103, pages + 1));
            answeredSoFar();
            break;
        case Road::PushedAlone:
            ASSERT_TRUE(pushThirty());
            settle();
            break;
        case Road::PushedWhileCovered: {
            tapBarLeft();
            settle();
            ASSERT_NE(top<KRMyCenterController>(), nullptr);
            answeredSoFar();
            ASSERT_TRUE(pushThirty());
            service->fault(3033, "no-reply", {{"count", 1}});
            const int records = countOf(3033);
            stack->popViewController(false);
            settle();
            ASSERT_TRUE(waitForCode(3033, records + 1));
            settle();
            ASSERT_EQ(top<KRHomeController>(), home);
            break;
        }
    }
    EXPECT_EQ(amount(), QString::fromUtf8(row.amountShown));
    EXPECT_EQ(stateLine(), QString::fromUtf8(row.figures));

    // The app is left and launched again; its pages fail, so home shows what it kept.
    app::Application& application = app::Application::shared();
    application.setState(app::State::Inactive);
    application.setState(app::State::Active);
    const QJsonObject saved = defaults::value(KRHomeTableView::kHeadInfoKey).toObject();
    EXPECT_EQ(saved.value("redpacket").toString(), QString::fromUtf8(row.amountSaved));
    service->fault(3103, "body", {{"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}}});
    const int before = countOf(3103);
    launchHome();
    ASSERT_TRUE(replyHandled(3103, before + 1));
    answeredSoFar();
    EXPECT_EQ(amount(), QString::fromUtf8(row.amountShown));
    EXPECT_EQ(stateLine(), QString::fromUtf8(row.figures));
}

const Row kRows[] = {
    {"AskedBeforeThePush", Road::AskedBeforeThePush, "剩余 30元", "30", kLaterFigures},
    {"AskedAfterThePush", Road::AskedAfterThePush, "剩余 40元", "40", kLaterFigures},
    {"PushedAlone", Road::PushedAlone, "剩余 30元", "30", kLoginFigures},
    {"PushedWhileCovered", Road::PushedWhileCovered, "剩余 30元", "30", kLoginFigures},
};

INSTANTIATE_TEST_SUITE_P(Roads, RedPacketPushTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace redpacketpushtest

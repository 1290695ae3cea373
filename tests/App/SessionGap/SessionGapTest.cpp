#include "AppWalkTest.h"

#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Camera/Device.h"
#include "Defaults/Defaults.h"
#include "Location/Source.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <ostream>
#include <string>

namespace sessiongap {

using krtest::waitUntil;

const QString kOffWork = QStringLiteral("下班");
const QString kLoginScreen = QStringLiteral("忘记密码?");
const QString kParcel = QStringLiteral("7310012345678");
const QString kUserId = QStringLiteral("1001");

// What the courier taps in the gap.
enum class Tap {
    OffWork,  // 下班 on the grab list
    Upload,   // 立即上传 on the result list of 到件扫描
    Grab,     // 接单 on the grab list
};

// How the courier comes to be stored and not signed in on the socket.
enum class Gap {
    Unlock,  // the phone locked and unlocked: the auto-login flag cleared, a new socket
    Drop,    // the service dropped the socket: the flag still set, a new socket
};

struct Row {
    const char* name;
    Tap tap;
    Gap gap;
    // How devservice answers a request signed with the default key: as nobody's, with 200 and
    // nothing done, or refused ("签名错误").
    bool nobodys;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// The whole app against devservice, courier 13800000000: the phone locked and unlocked, the
// service slow to answer the auto-login, and a tap meanwhile.
class SessionGapTest : public krtest::AppWalkTest {
protected:
    void SetUp() override {
        AppWalkTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        cam::Device::defaultDevice()->setAccess(cam::Device::Access::Present);
        launch();
        passGuide();
        ASSERT_NO_FATAL_FAILURE(
            signIn(QStringLiteral("13800000000"), QStringLiteral("dev-user-key-1001")));
    }
    void TearDown() override {
        service->control("POST", "release");
        AppWalkTest::TearDown();
    }

    // 到件扫描 reads a parcel, and 完成 lists it with 立即上传.
    void parcelScanned() {
        service->control("POST", "scan", {{"userId", 1001}, {"corh", 1}});
        go(QStringLiteral("派件"), QStringLiteral("巴枪扫描"));
        go(QStringLiteral("巴枪扫描"), QStringLiteral("到件扫描"));
        go(QStringLiteral("到件扫描"), QStringLiteral("手动输入"));
        ASSERT_NO_FATAL_FAILURE(scan(kParcel));
        go(QStringLiteral("完成"), QStringLiteral("单号：") + kParcel);
        ASSERT_TRUE(walker.shows(QStringLiteral("立即上传"))) << seen();
    }
    // The socket closed (the phone locked and unlocked, or the service dropped it), and the
    // reconnection's auto-login out on a new one, its answer kept back by devservice.
    void reconnectedWithTheAutoLoginOut(Gap gap) {
        service->fault(3006, QStringLiteral("wait"), {{"count", 1}});
        const qsizetype autoLogins = requests(3006).size();
        if (gap == Gap::Unlock) {
            app::Application::shared().setState(app::State::Background);
            ASSERT_TRUE(waitUntil([] { return !quenda()->connected(); }));
            ASSERT_TRUE(waitUntil([] { return service->connectionCount() == 0; }));
            app::Application::shared().setState(app::State::Active);
        } else {
            ASSERT_EQ(service->drop(), 1);
        }
        ASSERT_TRUE(walker.heard([&] { return requests(3006).size() > autoLogins; })) << seen();
    }
    // The auto-login's answer lets go: the courier is signed in again.
    void autoLoginAnswered() {
        const qsizetype logins = posted.count(kUserLoggedInNotification);
        ASSERT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(walker.heard([&] { return posted.count(kUserLoggedInNotification) > logins; }))
            << seen();
    }
    // The codes of the requests on the request route devservice received after the last
    // auto-login, in order.
    QList<int> sentAfterTheAutoLogin() {
        QList<int> codes;
        for (const QJsonValue& m : service->messages()) {
            if (m["kind"].toString() != QLatin1String("request")) {
                continue;
            }
            if (m["route"].toString() == QLatin1String("c.h.b_auto_login")) {
                codes.clear();
            } else if (m["route"].toString() == QLatin1String("c.h.r")) {
                codes << m["body"]["code"].toInt();
            }
        }
        return codes;
    }
    static std::string listed(const QList<int>& codes) {
        QStringList texts;
        for (int code : codes) {
            texts << QString::number(code);
        }
        return texts.join(QStringLiteral(", ")).toStdString();
    }
    // How each socket request devservice received with code was signed, in order.
    QStringList signs(int code) {
        QStringList found;
        for (const QJsonValue& m : service->messages()) {
            if (m["kind"].toString() == QLatin1String("request") &&
                m["body"]["code"].toInt() == code) {
                found << m["sign"].toString();
            }
        }
        return found;
    }
    // The positions devservice received (operation 0x36, a notify), in order.
    QList<QJsonObject> positions() {
        QList<QJsonObject> found;
        for (const QJsonValue& m : service->messages()) {
            if (m["kind"].toString() == QLatin1String("notify") &&
                m["body"]["code"].toInt() == 3034) {
                found << m.toObject();
            }
        }
        return found;
    }
    int workAtTheService() { return AppWalkTest::workAtTheService(kUserId); }
    QJsonArray scansAtTheService() {
        return service->control("GET", QStringLiteral("scans"))
            .value("scans")
            .toObject()
            .value(kUserId)
            .toArray();
    }
    QJsonArray ordersAtTheService() {
        return service->control("GET", QStringLiteral("orders"))
            .value("unfinished")
            .toObject()
            .value(kUserId)
            .toArray();
    }
};

class TapInTheGap : public SessionGapTest, public ::testing::WithParamInterface<Row> {};

// The courier taps 2 s after the unlock (or the new socket); the auto-login is answered 6 s
// after it. The tap's
// request reaches the service signed with the courier's key, once the service knows it is them,
// whatever the service would have made of the default key: the stop ends with the courier off
// work at the service, the parcel among the courier's scans, the order the courier's.
TEST_P(TapInTheGap, ReachesTheServiceAsTheCouriersOwn) {
    const Row& row = GetParam();
    if (row.tap == Tap::Upload) {
        ASSERT_NO_FATAL_FAILURE(parcelScanned());
    } else {
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
    }
    service->setDefaultKeyAsNobodys(row.nobodys);
    const int code = row.tap == Tap::OffWork ? 3009 : row.tap == Tap::Upload ? 3057 : 3008;
    ASSERT_NO_FATAL_FAILURE(reconnectedWithTheAutoLoginOut(row.gap));
    walker.settle(2000);

    switch (row.tap) {
        case Tap::OffWork:
            ASSERT_TRUE(walker.tap(kOffWork)) << seen();
            break;
        case Tap::Upload:
            ASSERT_TRUE(walker.tap(QStringLiteral("立即上传"))) << seen();
            break;
        case Tap::Grab:
            ASSERT_TRUE(walker.tapBeside(QStringLiteral("接单"), QStringLiteral("科苑路88号")))
                << seen();
            break;
    }
    walker.settle(4000);
    EXPECT_TRUE(signs(code).isEmpty())
        << "sent before the courier was signed in: " << signs(code).join(", ").toStdString();
    ASSERT_NO_FATAL_FAILURE(autoLoginAnswered());
    const QString told = row.tap == Tap::OffWork  ? QString()
                         : row.tap == Tap::Upload ? QStringLiteral("上传成功！")
                                                  : QStringLiteral("抢单成功");
    if (!told.isEmpty()) {
        EXPECT_TRUE(walker.waitForText(told)) << seen();
    }
    walker.settle(2000);

    ASSERT_FALSE(signs(code).isEmpty()) << "never sent";
    EXPECT_EQ(signs(code), QStringList{QStringLiteral("user")}) << "sent once, as the courier's";
    // Before anything the app sends of its own at the login: no answer it asked for then is
    // older at the service than the tap.
    const QList<int> after = sentAfterTheAutoLogin();
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.first(), code) << "sent after the tap's: " << listed(after);
    switch (row.tap) {
        case Tap::OffWork:
            EXPECT_FALSE(walker.shows(kOffWork)) << "the courier's 下班 undone: " << seen();
            EXPECT_NE(defaults::value(kStartWorkEnableKey).toInt(), 1);
            EXPECT_EQ(workAtTheService(), 0);
            break;
        case Tap::Upload: {
            QStringList kept;
            for (const QJsonValue& scan : scansAtTheService()) {
                kept << scan["odd"].toString();
            }
            EXPECT_EQ(kept, QStringList{kParcel});
            break;
        }
        case Tap::Grab:
            EXPECT_EQ(ordersAtTheService().size(), 1) << "the order is nobody's";
            EXPECT_FALSE(walker.showsPart(QStringLiteral("科苑路88号")))
                << "the grabbed order offered again: " << seen();
            EXPECT_TRUE(walker.showsPart(QStringLiteral("金海路1000号"))) << seen();
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AutoLoginLate, TapInTheGap,
    ::testing::Values(Row{"OffWorkUnlockDefaultKeyRefused", Tap::OffWork, Gap::Unlock, false},
                      Row{"OffWorkUnlockDefaultKeyNobodys", Tap::OffWork, Gap::Unlock, true},
                      Row{"UploadUnlockDefaultKeyRefused", Tap::Upload, Gap::Unlock, false},
                      Row{"UploadUnlockDefaultKeyNobodys", Tap::Upload, Gap::Unlock, true},
                      Row{"GrabUnlockDefaultKeyRefused", Tap::Grab, Gap::Unlock, false},
                      Row{"GrabUnlockDefaultKeyNobodys", Tap::Grab, Gap::Unlock, true},
                      Row{"OffWorkDrop", Tap::OffWork, Gap::Drop, false},
                      Row{"UploadDrop", Tap::Upload, Gap::Drop, false},
                      Row{"GrabDrop", Tap::Grab, Gap::Drop, false}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// 下班 in the gap, and the auto-login refused: the stop never went, and goes at the courier's
// next login on the login screen. The courier is off work on every count; nothing undid the tap.
TEST_F(SessionGapTest, AStopWaitingWhenTheAutoLoginIsRefusedGoesAtTheNextLogin) {
    ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
    service->scriptAutoLogin({403});
    ASSERT_NO_FATAL_FAILURE(reconnectedWithTheAutoLoginOut(Gap::Unlock));
    walker.settle(2000);
    ASSERT_TRUE(walker.tap(kOffWork)) << seen();
    walker.settle(4000);
    ASSERT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(arriveHeard(kLoginScreen)) << seen();
    EXPECT_TRUE(signs(3009).isEmpty()) << "a stop went for nobody";
    EXPECT_EQ(workAtTheService(), 1);

    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("13800000000"), QStringLiteral("dev-user-key-1001")));
    EXPECT_TRUE(sent(3009)) << "the stop did not go at the login";
    EXPECT_EQ(signs(3009), QStringList{"user"});
    EXPECT_EQ(workAtTheService(), 0);
    EXPECT_FALSE(walker.shows(kOffWork)) << seen();
}

// 接单, then 下班, in the gap: the grab reaches the service while the courier is at work, and
// the stop after it, each once.
TEST_F(SessionGapTest, TwoTapsInTheGapReachTheServiceInTheirOrder) {
    ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
    ASSERT_NO_FATAL_FAILURE(reconnectedWithTheAutoLoginOut(Gap::Unlock));
    walker.settle(2000);
    ASSERT_TRUE(walker.tapBeside(QStringLiteral("接单"), QStringLiteral("科苑路88号"))) << seen();
    walker.settle(1000);
    ASSERT_TRUE(walker.tap(kOffWork)) << seen();
    walker.settle(3000);
    ASSERT_NO_FATAL_FAILURE(autoLoginAnswered());
    walker.settle(2000);

    const QList<int> after = sentAfterTheAutoLogin();
    ASSERT_GE(after.size(), 2) << listed(after);
    EXPECT_EQ(after.mid(0, 2), (QList<int>{3008, 3009})) << listed(after);
    EXPECT_EQ(signs(3008), QStringList{QStringLiteral("user")});
    EXPECT_EQ(signs(3009), QStringList{QStringLiteral("user")});
    EXPECT_EQ(ordersAtTheService().size(), 1) << "the order is nobody's";
    EXPECT_EQ(workAtTheService(), 0);
    EXPECT_FALSE(walker.shows(kOffWork)) << seen();
}

// When the courier hangs up a call dialled in the gap.
enum class HangUp {
    BeforeTheAutoLogin,  // while the call waits for the service to know the courier
    AfterTheAutoLogin,   // once the call has gone and the service has given its id
    Never,               // the call left ringing
};

struct CallRow {
    const char* name;
    HangUp hangUp;
};

void PrintTo(const CallRow& row, std::ostream* out) {
    *out << row.name;
}

class CallInTheGap : public SessionGapTest, public ::testing::WithParamInterface<CallRow> {};

// A call dialled in the gap waits for the service to know the courier. Hung up before that, it
// never reaches the service: nobody is rung, and there is nothing to stop. Otherwise it goes
// once the auto-login is answered, as the courier's and before anything the app asks at the
// login, and a hang-up then stops it by the id the service gave.
TEST_P(CallInTheGap, RingsOnlyWhenNotHungUpBeforeItWent) {
    const CallRow& row = GetParam();
    go(QStringLiteral("派件"), QStringLiteral("巴枪扫描"));
    go(QStringLiteral("电话"), QStringLiteral("每分钟才10分钱，还能免费录音"));
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("call_record"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("王五"))) << seen();
    ASSERT_NO_FATAL_FAILURE(reconnectedWithTheAutoLoginOut(Gap::Unlock));
    walker.settle(2000);
    go(QStringLiteral("王五"), QStringLiteral("正在呼叫..."));
    if (row.hangUp == HangUp::BeforeTheAutoLogin) {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("call_hangup"))) << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("通话结束"))) << seen();
    }
    walker.settle(2000);
    EXPECT_TRUE(requests(3067).isEmpty()) << "the call went before the courier was signed in";
    ASSERT_NO_FATAL_FAILURE(autoLoginAnswered());
    walker.settle(3000);

    const QJsonArray calls = service->control("GET", "calls").value("calls").toArray();
    if (row.hangUp == HangUp::BeforeTheAutoLogin) {
        EXPECT_TRUE(requests(3067).isEmpty()) << "the call hung up went to the service";
        EXPECT_TRUE(requests(3068).isEmpty()) << "a stop went for a call never made";
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_FALSE(walker.shows(QStringLiteral("通话结束")))
            << "the call screen stays: " << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("王五"))) << seen();
        return;
    }
    EXPECT_EQ(signs(3067), QStringList{QStringLiteral("user")}) << "sent once, as the courier's";
    const QList<int> after = sentAfterTheAutoLogin();
    ASSERT_FALSE(after.isEmpty()) << "nothing sent after the auto-login";
    EXPECT_EQ(after.first(), 3067) << "sent after the call: " << listed(after);
    ASSERT_EQ(calls.size(), 1) << "calls begun at the service";
    EXPECT_EQ(calls[0]["userId"].toString(), kUserId);
    EXPECT_EQ(calls[0]["called"].toString(), QStringLiteral("13711112222"));
    EXPECT_EQ(calls[0]["calledName"].toString(), QStringLiteral("王五"));
    if (row.hangUp == HangUp::Never) {
        EXPECT_TRUE(walker.shows(QStringLiteral("正在呼叫..."))) << "the call ended: " << seen();
        EXPECT_TRUE(requests(3068).isEmpty()) << "a stop went for a call left ringing";
        EXPECT_FALSE(calls[0]["stopped"].toBool());
        return;
    }
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("call_hangup"))) << seen();
    ASSERT_TRUE(sent(3068)) << "the call hung up was never stopped";
    walker.settle(2000);
    EXPECT_EQ(signs(3068), QStringList{QStringLiteral("user")});
    EXPECT_EQ(requests(3068).first()["id"].toString(), calls[0]["id"].toString());
    const QJsonArray stopped = service->control("GET", "calls").value("calls").toArray();
    ASSERT_EQ(stopped.size(), 1);
    EXPECT_TRUE(stopped[0]["stopped"].toBool()) << "the service still rings the courier";
    EXPECT_TRUE(walker.shows(QStringLiteral("王五"))) << seen();
}

INSTANTIATE_TEST_SUITE_P(
    HungUp, CallInTheGap,
    ::testing::Values(CallRow{"BeforeTheAutoLogin", HangUp::BeforeTheAutoLogin},
                      CallRow{"AfterTheAutoLogin", HangUp::AfterTheAutoLogin},
                      CallRow{"Never", HangUp::Never}),
    [](const ::testing::TestParamInfo<CallRow>& info) { return std::string(info.param.name); });

// How the call screen closes before the call went.
enum class CallEnd {
    HangUp,     // the courier hangs up
    FocusLost,  // the app stops being active: the notification shade pulled down and pushed back
};

struct CallRoad {
    const char* name;
    CallEnd end;
    Gap gap;
};

void PrintTo(const CallRoad& road, std::ostream* out) {
    *out << road.name;
}

class CallClosedInTheGap : public SessionGapTest, public ::testing::WithParamInterface<CallRoad> {};

// A call dialled in the gap whose screen closes before the call went: the screen said 通话结束,
// so the service never hears of the call, nobody is rung, and there is nothing to stop.
TEST_P(CallClosedInTheGap, NeverRings) {
    const CallRoad& road = GetParam();
    go(QStringLiteral("派件"), QStringLiteral("巴枪扫描"));
    go(QStringLiteral("电话"), QStringLiteral("每分钟才10分钱，还能免费录音"));
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("call_record"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("王五"))) << seen();
    ASSERT_NO_FATAL_FAILURE(reconnectedWithTheAutoLoginOut(road.gap));
    walker.settle(2000);
    go(QStringLiteral("王五"), QStringLiteral("正在呼叫..."));
    if (road.end == CallEnd::HangUp) {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("call_hangup"))) << seen();
    } else {
        app::Application::shared().setState(app::State::Inactive);
    }
    EXPECT_TRUE(walker.shows(QStringLiteral("通话结束"))) << seen();
    walker.settle(1000);
    app::Application::shared().setState(app::State::Active);
    walker.settle(1000);
    ASSERT_NO_FATAL_FAILURE(autoLoginAnswered());
    walker.settle(3000);

    EXPECT_TRUE(requests(3067).isEmpty()) << "the call closed went to the service";
    EXPECT_TRUE(requests(3068).isEmpty()) << "a stop went for a call never made";
    EXPECT_TRUE(service->control("GET", "calls").value("calls").toArray().isEmpty());
    EXPECT_FALSE(walker.shows(QStringLiteral("通话结束"))) << "the call screen stays: " << seen();
}

INSTANTIATE_TEST_SUITE_P(
    AutoLoginLate, CallClosedInTheGap,
    ::testing::Values(CallRoad{"HungUpDrop", CallEnd::HangUp, Gap::Drop},
                      CallRoad{"FocusLostUnlock", CallEnd::FocusLost, Gap::Unlock},
                      CallRoad{"FocusLostDrop", CallEnd::FocusLost, Gap::Drop}),
    [](const ::testing::TestParamInfo<CallRoad>& info) { return std::string(info.param.name); });

// Where the courier asks for something while the service does not know them again.
struct ReadRoad {
    const char* name;
    bool onList;  // at work on the grab list, else on home
    bool pull;    // pulls the list down, else goes to 我的 and back
    Gap gap;
};

void PrintTo(const ReadRoad& road, std::ostream* out) {
    *out << road.name;
}

class ReadInTheGap : public SessionGapTest, public ::testing::WithParamInterface<ReadRoad> {
protected:
    // What the service receives once the auto-login is answered, sorted.
    void readsAfterTheAutoLogin(QList<int>& codes) {
        ASSERT_NO_FATAL_FAILURE(autoLoginAnswered());
        walker.settle(3000);
        codes = sentAfterTheAutoLogin();
        std::sort(codes.begin(), codes.end());
    }
};

// What the screen asks for in the gap waits for the auto-login and goes then; the login it
// announces asks for what it always asks for, and the service hears each question once: the
// same as after a gap in which the courier did nothing. The screen shows the answer to the
// question that went, and no pull is left spinning.
TEST_P(ReadInTheGap, ReachesTheServiceOnceAndIsAnswered) {
    const ReadRoad& road = GetParam();
    if (road.onList) {
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
    }
    ASSERT_NO_FATAL_FAILURE(reconnectedWithTheAutoLoginOut(road.gap));
    walker.settle(2000);
    QList<int> quiet;
    ASSERT_NO_FATAL_FAILURE(readsAfterTheAutoLogin(quiet));

    ASSERT_NO_FATAL_FAILURE(reconnectedWithTheAutoLoginOut(road.gap));
    walker.settle(2000);
    // The list the service gives next: one of the three orders offered.
    service->fault(
        3051, QStringLiteral("body"),
        {{"body", QJsonObject{{"code", 200},
                              {"orList", QJsonArray{QJsonObject{
                                             {"orderId", "OD20260302101"},
                                             {"sAddr", "上海市/浦东新区/张江镇/科苑路88号"},
                                             {"sDetail", "3号楼201室"},
                                             {"time", "1772433000000"},
                                             {"sTime", "1772413800000"},
                                             {"tip", 0},
                                             {"award", 2}}}}}},
         {"count", 1}});
    if (road.pull) {
        walker.pull();
    } else {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal"))) << seen();
        ASSERT_TRUE(arrive(QStringLiteral("设置"))) << seen();
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
    }
    walker.settle(2000);
    QList<int> asked;
    ASSERT_NO_FATAL_FAILURE(readsAfterTheAutoLogin(asked));

    EXPECT_EQ(asked, quiet) << "after a quiet gap: " << listed(quiet) << "; now: " << listed(asked);
    for (const ui::RefreshControl* pull : window()->findChildren<ui::RefreshControl*>()) {
        EXPECT_FALSE(pull->isRefreshing()) << "a pull still spins: " << seen();
    }
    if (road.onList) {
        EXPECT_TRUE(walker.showsPart(QStringLiteral("科苑路88号"))) << seen();
        EXPECT_FALSE(walker.showsPart(QStringLiteral("金海路1000号")))
            << "not the list the service gave: " << seen();
    }
}

INSTANTIATE_TEST_SUITE_P(
    AutoLoginLate, ReadInTheGap,
    ::testing::Values(ReadRoad{"ListPulledUnlock", true, true, Gap::Unlock},
                      ReadRoad{"ListPulledDrop", true, true, Gap::Drop},
                      ReadRoad{"ListShownAgainUnlock", true, false, Gap::Unlock},
                      ReadRoad{"ListShownAgainDrop", true, false, Gap::Drop},
                      ReadRoad{"HomePulledUnlock", false, true, Gap::Unlock},
                      ReadRoad{"HomePulledDrop", false, true, Gap::Drop},
                      ReadRoad{"HomeShownAgainUnlock", false, false, Gap::Unlock},
                      ReadRoad{"HomeShownAgainDrop", false, false, Gap::Drop}),
    [](const ::testing::TestParamInfo<ReadRoad>& info) { return std::string(info.param.name); });

class PositionInTheGap : public SessionGapTest, public ::testing::WithParamInterface<Gap> {};

// The courier placed at one spot, the socket closed (locked and unlocked, or dropped), the
// auto-login answered late, and the courier a kilometre on meanwhile: no position goes on a socket
// the service does not know the courier on, and the first one after the auto-login tells the
// service where the courier is now, as theirs, though they have not moved since the gap.
TEST_P(PositionInTheGap, GoesOnceTheServiceKnowsTheCourier) {
    loc::Source::shared().feed({{31.2304, 121.4737}, 5, 0});
    walker.settle(11000);
    ASSERT_FALSE(positions().isEmpty()) << "the courier never placed";
    ASSERT_EQ(positions().constLast()["body"]["lat"].toDouble(), 31.2304);
    // The phone's location service sleeps 50 s of every 60: the socket closes once it is awake
    // again, and hears the courier move.
    walker.settle(50000);
    ASSERT_NO_FATAL_FAILURE(reconnectedWithTheAutoLoginOut(GetParam()));
    const qsizetype before = positions().size();
    // The courier has moved on, a kilometre or so.
    loc::Source::shared().feed({{31.2404, 121.4837}, 5, 0});
    walker.settle(12000);
    EXPECT_EQ(positions().size(), before) << "a position went before the courier was signed in";

    ASSERT_NO_FATAL_FAILURE(autoLoginAnswered());
    walker.settle(11000);
    ASSERT_GT(positions().size(), before) << "no position went after the auto-login";
    const QJsonObject sent = positions().constLast();
    EXPECT_EQ(sent["sign"].toString(), QStringLiteral("user"));
    EXPECT_EQ(sent["body"]["lat"].toDouble(), 31.2404) << "not where the courier is now";
}

INSTANTIATE_TEST_SUITE_P(SocketClosed, PositionInTheGap, ::testing::Values(Gap::Drop, Gap::Unlock),
                         [](const ::testing::TestParamInfo<Gap>& info) {
                             return info.param == Gap::Drop ? "Dropped" : "LockedAndUnlocked";
                         });

}  // namespace sessiongap

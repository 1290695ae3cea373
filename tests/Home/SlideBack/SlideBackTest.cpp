#include "CourierWalkTest.h"

#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <optional>
#include <ostream>
#include <string>

namespace slideback {

using krtest::waitUntil;

const QString kOffWork = QStringLiteral("下班");
// Where a swipe from the edge begins: the bar, clear of the scrolling pages under it.
const qreal kSwipeY = 55;

// The order devservice pushes: not among those the grab list asks for.
const QString kPushedOrder = QStringLiteral("OD20260302104");
const QString kPushedAddress = QStringLiteral("世纪大道100号");

// How the courier goes back to the screen under the one on top.
enum class Back {
    Tap,        // back, the stack sliding back
    HeldSwipe,  // a swipe from the edge held half-way, then let go past the point of return
};

// The whole app against devservice, courier 13800000000, on the manual clock: something the
// service sends comes while a screen slides back into view, the clock held mid-slide until the
// app has had it.
class SlideBackTest : public krtest::CourierWalkTest {
protected:

    // Begins the way back from the screen on top, and leaves it 150 ms into the slide (or the
    // swipe held half-way).
    void beginBack(Back back) {
        if (back == Back::Tap) {
            ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
        } else {
            finger_.emplace(window(), QPointF(4, kSwipeY));
            for (int x = 44; x <= 164; x += 40) {
                krtest::advanceClock(16);
                finger_->moveTo(QPointF(x, kSwipeY));
            }
        }
        walker.settle(150, 50);
        ASSERT_TRUE(sliding()) << "not sliding: " << seen();
    }
    // The swipe let go past the point of return, and the slide over.
    void endBack() {
        if (finger_) {
            for (int x = 204; x <= 324; x += 40) {
                krtest::advanceClock(16);
                finger_->moveTo(QPointF(x, kSwipeY));
            }
            finger_->up();
            finger_.reset();
        }
        walker.settle(1500);
        ASSERT_FALSE(sliding()) << seen();
    }
    // The stack on the window is sliding (or a swipe over it is held).
    bool sliding() const {
        auto* stack = qobject_cast<ui::NavigationController*>(window()->rootViewController());
        return stack && stack->isTransitioning();
    }
    // The service pushes a new order; the clock stays where it is until the app has had it.
    void orderPushed() {
        const qsizetype heard = app.messagesHeard();
        ASSERT_EQ(
            service->pushEvent({{"event", "newOrders"}, {"orderIds", QJsonArray{kPushedOrder}}}),
            1);
        ASSERT_TRUE(waitUntil([&] { return app.messagesHeard() > heard; })) << "no push came";
    }
    // The grab lists on the home stack, leaving ones aside.
    int grabLists() const {
        auto* stack = qobject_cast<ui::NavigationController*>(window()->rootViewController());
        int lists = 0;
        for (ui::ViewController* screen :
             stack ? stack->viewControllers() : QList<ui::ViewController*>{}) {
            lists += qobject_cast<KROrderListController*>(screen) && !screen->hasLeft() ? 1 : 0;
        }
        return lists;
    }
    int workAtTheService() { return AppWalkTest::workAtTheService(QStringLiteral("1001")); }

private:
    std::optional<krtest::Touch> finger_;
};

// What the courier's work came to while home was covered by the my page.
enum class Meanwhile {
    Started,      // 开始接单 answered late: at work
    StopRefused,  // 下班 refused late: still at work
};

struct HomeRow {
    const char* name;
    Meanwhile meanwhile;
    // The order comes while home slides back into view, or once it is back.
    bool whileSliding;
};

void PrintTo(const HomeRow& row, std::ostream* out) {
    *out << row.name;
}

class NewOrderOnTheWayBackHome : public SlideBackTest,
                                 public ::testing::WithParamInterface<HomeRow> {};

// Home owes the courier the grab list (work started, or a stop refused, while the my page
// covered it), and the service pushes a new order as home slides back into view (a swipe held
// over the my page leaves it on top: the order is for no list there, and home's list then asks
// the service): one grab list rises, with the order on it, and one 下班 takes the courier off
// work. The list a start raises comes with the start's sound, whoever raises it, and the order
// with the new-order sound after it; a list still owed after a refused stop rises without one.
TEST_P(NewOrderOnTheWayBackHome, RaisesOneGrabList) {
    const HomeRow& row = GetParam();
    if (row.meanwhile == Meanwhile::Started) {
        service->fault(3007, QStringLiteral("wait"), {{"count", 1}});
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
        ASSERT_TRUE(sent(3007));
    } else {
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
        service->fault(3009, QStringLiteral("wait"),
                       {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}}});
        ASSERT_TRUE(walker.tap(kOffWork)) << seen();
        ASSERT_TRUE(sent(3009));
        walker.settle(1000);
    }
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("设置"))) << seen();
    ASSERT_EQ(releaseAwaited(), 1);
    walker.settle(1000);
    ASSERT_EQ(grabLists(), 0) << "raised over the my page: " << seen();

    const qsizetype soundsBefore = soundsPlayed().size();
    ASSERT_NO_FATAL_FAILURE(beginBack(Back::Tap));
    if (row.whileSliding) {
        ASSERT_NO_FATAL_FAILURE(orderPushed());
    }
    ASSERT_NO_FATAL_FAILURE(endBack());
    if (!row.whileSliding) {
        ASSERT_NO_FATAL_FAILURE(orderPushed());
        walker.settle(1500);
    }

    EXPECT_EQ(grabLists(), 1) << seen();
    ASSERT_TRUE(walker.shows(kOffWork)) << seen();
    EXPECT_TRUE(walker.showsPart(kPushedAddress)) << "the order pushed is not listed: " << seen();
    const QStringList sounds =
        row.meanwhile == Meanwhile::Started
            ? QStringList{QStringLiteral("start.wav"), QStringLiteral("vorlisha.wav")}
            : QStringList{QStringLiteral("vorlisha.wav")};
    EXPECT_EQ(soundsPlayed().mid(soundsBefore), sounds);
    const qsizetype stops = requests(3009).size();
    ASSERT_TRUE(walker.tap(kOffWork)) << seen();
    ASSERT_TRUE(sent(3009, int(stops) + 1));
    walker.settle(1500);
    EXPECT_FALSE(walker.shows(kOffWork)) << "still on a grab list, off work: " << seen();
    EXPECT_EQ(grabLists(), 0);
    EXPECT_EQ(workAtTheService(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    WorkOwedToHome, NewOrderOnTheWayBackHome,
    ::testing::Values(HomeRow{"StartedWhileSliding", Meanwhile::Started, true},
                      HomeRow{"StartedOnceBack", Meanwhile::Started, false},
                      HomeRow{"StopRefusedWhileSliding", Meanwhile::StopRefused, true},
                      HomeRow{"StopRefusedOnceBack", Meanwhile::StopRefused, false}),
    [](const ::testing::TestParamInfo<HomeRow>& info) { return std::string(info.param.name); });

// 开始接单 answered while the my page covers home, and a swipe back to home: the grab list
// rises over home as home comes into view. Home is covered by it, and shows again afresh after
// 下班, asking for the courier's figures as it comes back.
TEST_F(SlideBackTest, HomeCoveredByTheListItRaisesAtTheEndOfASwipeBack) {
    service->fault(3007, QStringLiteral("wait"), {{"count", 1}});
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
    ASSERT_TRUE(sent(3007));
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("设置"))) << seen();
    ASSERT_EQ(releaseAwaited(), 1);
    walker.settle(1000);

    ASSERT_NO_FATAL_FAILURE(beginBack(Back::HeldSwipe));
    ASSERT_NO_FATAL_FAILURE(endBack());
    ASSERT_TRUE(walker.shows(kOffWork)) << "no grab list: " << seen();
    EXPECT_EQ(grabLists(), 1);

    const qsizetype asked = requests(3033).size();
    ASSERT_TRUE(walker.tap(kOffWork)) << seen();
    walker.settle(1500);
    ASSERT_FALSE(walker.shows(kOffWork)) << seen();
    EXPECT_GT(requests(3033).size(), asked) << "home came back without asking for the figures";
}

// What the service sends while the grab list slides back from 派件.
enum class Sent {
    Order,  // a new order
    Login,  // the answer of the auto-login after an unlock
};

struct ListRow {
    const char* name;
    Sent sent;
    Back back;
    // It comes while the list slides back, or once it is back.
    bool whileSliding;
};

void PrintTo(const ListRow& row, std::ostream* out) {
    *out << row.name;
}

class OnTheWayBackToTheGrabList : public SlideBackTest,
                                  public ::testing::WithParamInterface<ListRow> {};

// At work on the grab list, 派件, and back: an order the service pushes is listed, and a login
// that lands brings the list's own requests, whatever the list was doing when it came.
TEST_P(OnTheWayBackToTheGrabList, ShowsWhatCameMeanwhile) {
    const ListRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
    go(QStringLiteral("派件"), QStringLiteral("巴枪扫描"));
    const qsizetype logins = posted.count(kUserLoggedInNotification);
    if (row.sent == Sent::Login) {
        // Locked and unlocked on 派件, the auto-login's answer kept back.
        service->fault(3006, QStringLiteral("wait"), {{"count", 1}});
        const qsizetype autoLogins = requests(3006).size();
        app::Application::shared().setState(app::State::Background);
        ASSERT_TRUE(waitUntil([] { return !quenda()->connected(); }));
        ASSERT_TRUE(waitUntil([] { return service->connectionCount() == 0; }));
        app::Application::shared().setState(app::State::Active);
        ASSERT_TRUE(walker.heard([&] { return requests(3006).size() > autoLogins; })) << seen();
        walker.settle(1000);
    }
    const qsizetype lists = requests(3051).size();
    const auto send = [&] {
        if (row.sent == Sent::Order) {
            ASSERT_NO_FATAL_FAILURE(orderPushed());
        } else {
            ASSERT_EQ(releaseAwaited(), 1);
            ASSERT_TRUE(waitUntil([&] { return posted.count(kUserLoggedInNotification) > logins; }))
                << "no login";
        }
    };
    ASSERT_NO_FATAL_FAILURE(beginBack(row.back));
    if (row.whileSliding) {
        ASSERT_NO_FATAL_FAILURE(send());
        // Heard with the clock held: the list is still on its way into view.
        ASSERT_TRUE(sliding()) << "the slide is over: " << seen();
    }
    ASSERT_NO_FATAL_FAILURE(endBack());
    if (!row.whileSliding) {
        ASSERT_NO_FATAL_FAILURE(send());
        walker.settle(1500);
    }

    ASSERT_TRUE(walker.shows(kOffWork)) << seen();
    if (row.sent == Sent::Order) {
        EXPECT_TRUE(walker.showsPart(kPushedAddress))
            << "the order pushed is not listed: " << seen();
        EXPECT_TRUE(walker.showsPart(QStringLiteral("科苑路88号"))) << seen();
    } else {
        EXPECT_GT(requests(3051).size(), lists) << "the list was not asked for after the login";
        EXPECT_FALSE(walker.shows(QStringLiteral("连接中..."))) << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("待抢订单"))) << seen();
        EXPECT_TRUE(walker.showsPart(QStringLiteral("科苑路88号"))) << seen();
    }
}

INSTANTIATE_TEST_SUITE_P(
    FromDispatch, OnTheWayBackToTheGrabList,
    ::testing::Values(ListRow{"OrderWhileTapBackSlides", Sent::Order, Back::Tap, true},
                      ListRow{"OrderWhileSwipeHeld", Sent::Order, Back::HeldSwipe, true},
                      ListRow{"OrderOnceBack", Sent::Order, Back::Tap, false},
                      ListRow{"LoginWhileTapBackSlides", Sent::Login, Back::Tap, true},
                      ListRow{"LoginOnceBack", Sent::Login, Back::Tap, false}),
    [](const ::testing::TestParamInfo<ListRow>& info) { return std::string(info.param.name); });

// A screen presented over the stack slides down as the courier acts: what they open goes where
// they arrive, and appears there.
class OverAPresentationGoingDown : public SlideBackTest {
protected:
    // A screen presented over the window's stack has left and slides down.
    bool presentationLeaving() const {
        ui::ViewController* over = window()->rootViewController()->presentedViewController();
        return over && over->hasLeft();
    }
};

// Who shows the order pop-ups: home, which binds the order routes at a login on the login
// screen, or the app delegate, which binds them itself once an auto-login finds the courier at
// work.
enum class PopUpOwner { Home, AppDelegate };

class PopUpOverAPresentationGoingDown : public OverAPresentationGoingDown,
                                        public ::testing::WithParamInterface<PopUpOwner> {};

// The call screen up, an order appointed to the courier (its pop-up over the call), and the
// call refused: the call screen closes, and 查看订单 is tapped while it slides down. The order's
// detail opens on the stack, asked for.
TEST_P(PopUpOverAPresentationGoingDown, OpensItsDetailOnTheStack) {
    if (GetParam() == PopUpOwner::AppDelegate) {
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
        const qsizetype autoLogins = requests(3006).size();
        ASSERT_EQ(service->drop(), 1);
        ASSERT_TRUE(walker.heard([&] { return requests(3006).size() > autoLogins; })) << seen();
        walker.settle(2000);
    }
    go(QStringLiteral("派件"), QStringLiteral("巴枪扫描"));
    go(QStringLiteral("电话"), QStringLiteral("每分钟才10分钱，还能免费录音"));
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("call_record"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("王五"))) << seen();
    service->fault(3067, QStringLiteral("wait"),
                   {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "呼叫失败"}}}});
    go(QStringLiteral("王五"), QStringLiteral("正在呼叫..."));
    ASSERT_TRUE(sent(3067));
    ASSERT_EQ(
        service->pushEvent({{"event", "appointed"}, {"orderId", "OD20260302103"}, {"otype", 1}}),
        1);
    ASSERT_TRUE(walker.heard([&] { return walker.shows(QStringLiteral("查看订单")); })) << seen();
    walker.settle(1000);
    const qsizetype details = requests(3012).size();

    ASSERT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(walker.heard([&] { return walker.shows(QStringLiteral("通话结束")); })) << seen();
    for (int step = 0; step < 60 && !presentationLeaving(); ++step) {
        walker.settle(50, 50);
    }
    ASSERT_TRUE(presentationLeaving()) << seen();
    walker.settle(100, 50);
    ASSERT_TRUE(presentationLeaving()) << "the slide is over: " << seen();
    ASSERT_TRUE(walker.tap(QStringLiteral("查看订单"))) << seen();
    walker.settle(1500);

    EXPECT_TRUE(walker.shows(QStringLiteral("订单详情"))) << "the detail went nowhere: " << seen();
    ASSERT_GT(requests(3012).size(), details) << "the order was never asked for";
    EXPECT_EQ(requests(3012).last()["orderId"].toString(), QStringLiteral("OD20260302103"));
}

INSTANTIATE_TEST_SUITE_P(CallClosing, PopUpOverAPresentationGoingDown,
                         ::testing::Values(PopUpOwner::Home, PopUpOwner::AppDelegate),
                         [](const ::testing::TestParamInfo<PopUpOwner>& info) {
                             return info.param == PopUpOwner::Home ? "Home" : "AppDelegate";
                         });

// The courier logged out, the login screen over home: a cancelled order's notification comes
// and is parked. Their login opens the order's detail over home once the login screen has gone,
// the order asked for.
using ParkedAtTheLoginScreen = SlideBackTest;

TEST_F(ParkedAtTheLoginScreen, ACancelledOrdersDetailOpensOverHome) {
    ASSERT_NO_FATAL_FAILURE(logOutOnSettings());
    ASSERT_EQ(service->deliverRemoteNotification(
                  {{"dvFlag", 2}, {"dvData", QJsonObject{{"orderId", "OD20260302101"}}}}),
              1);
    const qsizetype details = requests(3012).size();
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("13800000000"), QStringLiteral("dev-user-key-1001")));
    walker.settle(1500);

    EXPECT_FALSE(walker.shows(QStringLiteral("忘记密码?"))) << seen();
    ASSERT_GT(requests(3012).size(), details) << "the order was never asked for: " << seen();
    EXPECT_EQ(requests(3012).last()["orderId"].toString(), QStringLiteral("OD20260302101"));
    EXPECT_TRUE(walker.showsPart(QStringLiteral("建国路93号"))) << "no detail: " << seen();
}

}  // namespace slideback

#include "AppWalkTest.h"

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
class SlideBackTest : public krtest::AppWalkTest {
protected:
    void SetUp() override {
        AppWalkTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        launch();
        passGuide();
        ASSERT_NO_FATAL_FAILURE(
            signIn(QStringLiteral("13800000000"), QStringLiteral("dev-user-key-1001")));
    }
    void TearDown() override {
        service->control("POST", "release");
        AppWalkTest::TearDown();
    }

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
    int workAtTheService() {
        return service->control("GET", QStringLiteral("work"))
            .value("work")
            .toObject()
            .value(QStringLiteral("1001"))
            .toInt(-1);
    }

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
// work.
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
                      HomeRow{"StopRefusedWhileSliding", Meanwhile::StopRefused, true}),
    [](const ::testing::TestParamInfo<HomeRow>& info) { return std::string(info.param.name); });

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

}  // namespace slideback

#include "AppWalkTest.h"

#include "Base/AppNotifications.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "Home/OrderViews/KRNoticeView.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <ostream>
#include <string>

namespace oneownerperevent {

const QString kOffWork = QStringLiteral("下班");

// How the courier came to be at work, with the order routes bound by whoever binds them on
// that way.
enum class Flow {
    // Stored at work; the launch's auto-login puts the grab list on top.
    AutoLoginAtLaunchAtWork,
    // Logged in on the login screen, then the rush button.
    ManualLoginThenWork,
    // Logged in, the socket dropped and back while home is on top, then the rush button.
    ReconnectionFromHome,
    // Logged in and at work, a cancelled order's card left up, and the socket dropped and back
    // while the grab list is on top.
    ReconnectionFromTheGrabList,
};

struct Row {
    const char* name;
    Flow flow;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// Order pop-ups of a kind showing on any window.
template <class PopUp>
int popUpsShown() {
    int shown = 0;
    for (ui::Window* window : ui::Window::windows()) {
        for (const PopUp* view : window->findChildren<PopUp*>()) {
            shown += view->isShowing() ? 1 : 0;
        }
    }
    return shown;
}

class OneOwnerPerEvent : public krtest::AppWalkTest, public ::testing::WithParamInterface<Row> {
protected:
    // The app's own auto-login after the launch or a drop is answered, and its notice handled.
    void autoLoggedIn(qsizetype before) {
        ASSERT_TRUE(walker.heard([&] { return requests(3006).size() > before; })) << seen();
        walker.settle(2000);
    }
    void reconnect() {
        const qsizetype before = requests(3006).size();
        ASSERT_EQ(service->drop(), 1);
        autoLoggedIn(before);
    }
    void atWorkBy(Flow flow) {
        launch();
        passGuide();
        signIn(QStringLiteral("13800000000"), QStringLiteral("dev-user-key-1001"));
        switch (flow) {
            case Flow::AutoLoginAtLaunchAtWork: {
                startWorkOnHome();
                app.quit();
                const qsizetype before = requests(3006).size();
                launch();
                autoLoggedIn(before);
                ASSERT_TRUE(arrive(kOffWork)) << seen();
                break;
            }
            case Flow::ManualLoginThenWork:
                startWorkOnHome();
                break;
            case Flow::ReconnectionFromHome:
                reconnect();
                startWorkOnHome();
                break;
            case Flow::ReconnectionFromTheGrabList:
                startWorkOnHome();
                ASSERT_EQ(
                    service->pushEvent({{"event", "cancelled"}, {"orderId", "OD20260302103"}}), 1);
                ASSERT_TRUE(walker.heard([&] { return popUpsShown<KRCancelOrderView>() == 1; }));
                reconnect();
                break;
        }
    }
    qsizetype played(const QString& sound) const { return soundsPlayed().count(sound); }
    // Detail screens of a class on the window's stack.
    template <class Detail>
    int detailsOpen() const {
        auto* stack = qobject_cast<ui::NavigationController*>(window()->rootViewController());
        int open = 0;
        for (ui::ViewController* screen :
             stack ? stack->viewControllers() : QList<ui::ViewController*>{}) {
            open += qobject_cast<Detail*>(screen) ? 1 : 0;
        }
        return open;
    }
    // The notice's "查看订单" opens one detail, and no notice is left over it.
    template <class Detail>
    void lookOpensOne() {
        ASSERT_TRUE(walker.tap(QStringLiteral("查看订单"))) << seen();
        walker.settle(1500);
        EXPECT_EQ(popUpsShown<KRNoticeView>(), 0) << "a notice is left over the detail";
        EXPECT_EQ(detailsOpen<Detail>(), 1);
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
        walker.settle(1500);
        ASSERT_TRUE(walker.shows(kOffWork)) << seen();
    }

    qsizetype newOrdersPosted() const { return posted.count(kRushOrderNotification); }
};

// What an order event brings: a card, a notice opening a detail of its kind, or a row.
enum class Brings { Card, FinishedNotice, UnfinishedNotice, Row };

struct Event {
    const char* name;
    QJsonObject push;
    // Part of a text it shows.
    const char* shows;
    Brings brings;
};

const Event kEvents[] = {
    {"cancelled",
     {{"event", "cancelled"}, {"orderId", "OD20260302101"}},
     "科苑路88号",
     Brings::Card},
    {"closed",
     {{"event", "closed"}, {"orderId", "OD20260302102"}},
     "订单已关闭",
     Brings::FinishedNotice},
    {"appointed",
     {{"event", "appointed"}, {"orderId", "OD20260302103"}, {"otype", 1}},
     "追加新订单给您",
     Brings::UnfinishedNotice},
    {"new order",
     {{"event", "newOrders"}, {"orderIds", QJsonArray{"OD20260302104"}}},
     "世纪大道",
     Brings::Row},
};

// One order event, one pop-up (and one tap to answer it), or one row and one sound, however the
// courier came to be at work: the routes have one listener each, and the pop-ups one owner.
TEST_P(OneOwnerPerEvent, OneEventRaisesOnePopUpOrOneRowWithOneSound) {
    atWorkBy(GetParam().flow);
    if (HasFatalFailure()) {
        return;
    }
    for (const Event& e : kEvents) {
        SCOPED_TRACE(e.name);
        const qsizetype orders = newOrdersPosted();
        const qsizetype sounds = played(QStringLiteral("vorlisha.wav"));
        const QString shows = QString::fromUtf8(e.shows);
        ASSERT_EQ(service->pushEvent(e.push), 1);
        ASSERT_TRUE(walker.heard([&] { return walker.showsPart(shows); })) << seen();
        walker.settle(1000);
        const bool notice =
            e.brings == Brings::FinishedNotice || e.brings == Brings::UnfinishedNotice;
        EXPECT_EQ(popUpsShown<KRCancelOrderView>(), e.brings == Brings::Card ? 1 : 0);
        EXPECT_EQ(popUpsShown<KRNoticeView>(), notice ? 1 : 0);
        EXPECT_EQ(newOrdersPosted() - orders, e.brings == Brings::Row ? 1 : 0);
        EXPECT_EQ(played(QStringLiteral("vorlisha.wav")) - sounds, e.brings == Brings::Row ? 1 : 0);
        switch (e.brings) {
            case Brings::Card:
                ASSERT_TRUE(walker.tap(QStringLiteral("确认"))) << seen();
                walker.settle(1000);
                EXPECT_EQ(popUpsShown<KRCancelOrderView>(), 0) << "one tap answers the card";
                EXPECT_TRUE(walker.shows(kOffWork)) << seen();
                break;
            case Brings::FinishedNotice:
                lookOpensOne<KRFinishedDetailController>();
                break;
            case Brings::UnfinishedNotice:
                lookOpensOne<KRUnfinishedDetailController>();
                break;
            case Brings::Row:
                EXPECT_EQ(walker.texts().filter(shows).size(), 1) << seen();
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AtWork, OneOwnerPerEvent,
    ::testing::Values(Row{"AutoLoginAtLaunchAtWork", Flow::AutoLoginAtLaunchAtWork},
                      Row{"ManualLoginThenWork", Flow::ManualLoginThenWork},
                      Row{"ReconnectionFromHome", Flow::ReconnectionFromHome},
                      Row{"ReconnectionFromTheGrabList", Flow::ReconnectionFromTheGrabList}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace oneownerperevent

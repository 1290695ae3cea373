#include "AppWalkTest.h"

#include "App/FenWarloAppDelegate.h"
#include "Application/Application.h"
#include "Camera/Device.h"
#include "Camera/MetadataOutput.h"
#include "CodeFrames.h"
#include "Home/KRHomeController.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "Map/MapView.h"
#include "Order/Maps/KRUnfinishedMapController.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Lists/Carousel.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <ostream>
#include <string>

namespace cancelledordertest {

constexpr int kAutoLogin = 3006;
constexpr int kConfirm = 3013;
constexpr int kUnfinishedList = 3100;
const QString kDetail = QStringLiteral("剩余时间");

// Two orders offered to courier 13800000000: the one its sender cancels, and the one that stays.
struct Order {
    const char* id;
    // What the grab list's row shows of the sender.
    const char* address;
    qint64 deadlineMs;
};
const Order kCancelled{"OD20260302102", "金海路1000号", 1772499900000};
const Order kKept{"OD20260302103", "漕溪路8号", 1772445600000};

// The pick-up time a row or a card of the order shows, in the phone's time zone.
QString shownDeadline(const Order& order) {
    return QDateTime::fromMSecsSinceEpoch(order.deadlineMs)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Who holds the route of cancelled orders.
enum class Holder {
    Home,      // a login on the login screen: home binds it
    Delegate,  // a relaunch whose auto-login finds the courier at work: the app delegate does
};

// Where the courier is when the sender cancels.
enum class Place {
    MyOrders,       // the grab list's 我的订单
    Detail,         // the order's detail, opened from 我的订单
    Form,           // the pick-up form over it
    Walk,           // the walking route over it
    Map,            // the map of the orders awaiting pick-up, opened from 我的订单
    DetailOverMap,  // the order's detail, opened from its card on the map
    KeptDetail,     // the other order's detail over 我的订单, which hears nothing while covered
    KeptDetailOverMap,  // the other order's detail over the map
};

struct Road {
    const char* name;
    Holder holder;
    Place place;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

// The whole app against devservice: the courier grabs two orders on the grab list and goes to
// where the row says; the sender then cancels or closes one of them.
class OrderScreensTest : public krtest::AppWalkTest {
protected:
    void TearDown() override {
        service->control("POST", "release");
        AppWalkTest::TearDown();
    }
    void grab(const Order& order) {
        const qsizetype before = requests(3008).size();
        ASSERT_TRUE(walker.tapBeside(QStringLiteral("接单"), QString::fromUtf8(order.address)))
            << seen();
        ASSERT_TRUE(sent(3008, int(before) + 1));
        ASSERT_TRUE(walker.waitForText(QStringLiteral("抢单成功"))) << seen();
        walker.settle(2000);
    }
    void atWorkWithTwoOrders(Holder holder) {
        launch();
        passGuide();
        ASSERT_NO_FATAL_FAILURE(
            signIn(QStringLiteral("13800000000"), QStringLiteral("dev-user-key-1001")));
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
        ASSERT_NO_FATAL_FAILURE(grab(kCancelled));
        ASSERT_NO_FATAL_FAILURE(grab(kKept));
        if (holder == Holder::Delegate) {
            app.quit();
            const qsizetype before = requests(kAutoLogin).size();
            launch();
            ASSERT_TRUE(walker.heard([&] { return requests(kAutoLogin).size() > before; }));
            walker.settle(2000);
            ASSERT_TRUE(arrive(QStringLiteral("下班"))) << seen();
        }
        ASSERT_TRUE(walker.tap(QStringLiteral("我的订单"))) << seen();
        ASSERT_TRUE(walker.waitFor([&] { return awaitingPickUp() == 2; })) << seen();
        walker.settle(800);
    }
    void goTo(Place place) {
        const bool overMap = place == Place::Map || place == Place::DetailOverMap ||
                             place == Place::KeptDetailOverMap;
        const Order& opened = keptStays(place) ? kKept : kCancelled;
        if (overMap) {
            ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_map"))) << seen();
            ASSERT_TRUE(arrive(QStringLiteral("待揽件订单"))) << seen();
            ASSERT_TRUE(walker.shows(shownDeadline(kCancelled))) << seen();
            if (place == Place::Map) {
                return;
            }
            if (&opened == &kKept) {
                walker.swipe(QPointF(300, 150), QPointF(60, 150));
                walker.settle(1500);
            }
            go(shownDeadline(opened), kDetail);
        } else if (place != Place::MyOrders) {
            ASSERT_TRUE(walker.tapBeside(QStringLiteral("待揽件"), shownDeadline(opened)))
                << seen();
            ASSERT_TRUE(arrive(kDetail)) << seen();
        } else {
            return;
        }
        ASSERT_TRUE(walker.showsPart(QString::fromUtf8(opened.address))) << seen();
        if (place == Place::Form) {
            go(QStringLiteral("确认取件"), QStringLiteral("提交"));
        } else if (place == Place::Walk) {
            go(QStringLiteral("开始导航"), QStringLiteral("地图导航"));
        }
    }
    // The courier is on the other order's detail: it stays, over a screen that lists the
    // cancelled order.
    static bool keptStays(Place place) {
        return place == Place::KeptDetail || place == Place::KeptDetailOverMap;
    }
    // The screen on top of the window's stack, when it is a Screen.
    template <class Screen>
    Screen* top() const {
        auto* stack = qobject_cast<ui::NavigationController*>(window()->rootViewController());
        return stack ? qobject_cast<Screen*>(stack->topViewController()) : nullptr;
    }
    // No screen offers the cancelled order's pick-up or lists it, and the map, where the courier
    // was on it, holds the other order alone: then back from the map to the list.
    void expectTheOrderOffNoScreen(Place place) {
        for (const char* gone : {"剩余时间", "确认取件", "提交", "地图导航"}) {
            EXPECT_FALSE(walker.shows(QString::fromUtf8(gone)))
                << gone << " still shows: " << seen();
        }
        EXPECT_FALSE(walker.shows(shownDeadline(kCancelled))) << seen();
        EXPECT_TRUE(walker.shows(shownDeadline(kKept))) << seen();
        if (auto* map = top<KRUnfinishedMapController>()) {
            EXPECT_EQ(map->carousel()->numberOfItems(), 1) << "cards on the map";
            EXPECT_EQ(map->mapView()->annotations().size(), 1) << "pins on the map";
            ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
            walker.settle(1500);
        } else {
            EXPECT_NE(place, Place::Map) << "the map has gone: " << seen();
        }
        EXPECT_EQ(awaitingPickUp(), 1) << seen();
    }
    // Rows of the courier's orders awaiting pick-up that show.
    qsizetype awaitingPickUp() const { return walker.texts().count(QStringLiteral("待揽件")); }
    int cardsShown() const {
        int shown = 0;
        for (ui::Window* window : ui::Window::windows()) {
            for (const KRCancelOrderView* card : window->findChildren<KRCancelOrderView*>()) {
                shown += card->isShowing() ? 1 : 0;
            }
        }
        return shown;
    }
    // The one card shown is the one of who holds the route: home at the root of the window's
    // stack, or the app delegate.
    bool shownBy(Holder holder) const {
        const auto showing = [](const KRCancelOrderView* card) {
            return card && card->isShowing();
        };
        auto* stack = qobject_cast<ui::NavigationController*>(window()->rootViewController());
        auto* home = stack && !stack->viewControllers().isEmpty()
                         ? qobject_cast<KRHomeController*>(stack->viewControllers().first())
                         : nullptr;
        const bool byHome = home && showing(home->cancelOrderView());
        const bool byDelegate = showing(app.delegate()->cancelOrderView());
        return cardsShown() == 1 && (holder == Holder::Home ? byHome : byDelegate);
    }
};

class CancelledOrderTest : public OrderScreensTest, public ::testing::WithParamInterface<Road> {};

// However the courier came to be at work, and wherever they are, a cancellation takes the
// order off the screens that list it and closes those opened for it: no way to a pick-up of
// it is left.
TEST_P(CancelledOrderTest, TheCancelledOrderLeavesEveryScreenThatListsOrShowsIt) {
    const Road& road = GetParam();
    ASSERT_NO_FATAL_FAILURE(atWorkWithTwoOrders(road.holder));
    ASSERT_NO_FATAL_FAILURE(goTo(road.place));

    ASSERT_EQ(service->pushEvent({{"event", "cancelled"}, {"orderId", kCancelled.id}}), 1);
    ASSERT_TRUE(walker.heard([&] { return cardsShown() == 1; })) << seen();
    ASSERT_TRUE(shownBy(road.holder)) << "the card is not the route holder's: " << seen();
    walker.settle(1000);
    ASSERT_TRUE(walker.tap(QStringLiteral("确认"))) << seen();
    walker.settle(1500);
    ASSERT_EQ(cardsShown(), 0) << seen();
    if (keptStays(road.place)) {
        EXPECT_TRUE(walker.showsPart(QString::fromUtf8(kKept.address)))
            << "the other order's detail has gone: " << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("确认取件"))) << seen();
        // Back on the list, what shows until the service answers is what the list holds.
        service->fault(kUnfinishedList, QStringLiteral("wait"), {{"count", 1}});
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
        walker.settle(1500);
    }

    ASSERT_NO_FATAL_FAILURE(expectTheOrderOffNoScreen(road.place));
    service->control("POST", "release");
    walker.settle(800);
    EXPECT_EQ(awaitingPickUp(), 1) << seen();
    EXPECT_TRUE(requests(kConfirm).isEmpty());
}

// A detail opened once the order is cancelled (here by a stored push naming it) shows it, but
// offers no way to its pick-up.
TEST_F(CancelledOrderTest, ADetailOpenedOnceTheOrderIsCancelledOffersNoPickUp) {
    ASSERT_NO_FATAL_FAILURE(atWorkWithTwoOrders(Holder::Home));
    ASSERT_EQ(service->pushEvent({{"event", "cancelled"}, {"orderId", kCancelled.id}}), 1);
    ASSERT_TRUE(walker.heard([&] { return cardsShown() == 1; })) << seen();
    ASSERT_TRUE(shownBy(Holder::Home)) << "the card is not home's: " << seen();
    walker.settle(1000);
    ASSERT_TRUE(walker.tap(QStringLiteral("确认"))) << seen();
    walker.settle(1500);

    ASSERT_EQ(service->deliverRemoteNotification(
                  {{"dvFlag", 1}, {"dvData", QJsonObject{{"orderId", kCancelled.id}}}}),
              1);
    ASSERT_TRUE(walker.heard([&] { return walker.shows(kDetail); })) << seen();
    walker.settle(1500);
    ASSERT_TRUE(walker.tap(QStringLiteral("确认取件"))) << seen();
    walker.settle(1500);
    EXPECT_FALSE(walker.shows(QStringLiteral("提交"))) << "the pick-up form opened: " << seen();
    EXPECT_TRUE(walker.shows(kDetail)) << seen();
}

// Back on 我的订单 from a pick-up, what the list shows before the service answers again is what
// the courier did: the order awaits payment, under the number they gave, no longer its pick-up.
TEST_F(OrderScreensTest, BackFromAPickUpTheListShowsTheOrderAwaitingPaymentAtOnce) {
    ASSERT_NO_FATAL_FAILURE(atWorkWithTwoOrders(Holder::Home));
    ASSERT_NO_FATAL_FAILURE(goTo(Place::Form));
    ASSERT_TRUE(walker.fill(QStringLiteral("请输入面单号"), QStringLiteral("SF1234567890")));
    ASSERT_TRUE(walker.fill(QStringLiteral("请输入快递费用"), QStringLiteral("12")));
    service->fault(kUnfinishedList, QStringLiteral("wait"), {{"count", 1}});
    ASSERT_TRUE(walker.tap(QStringLiteral("提交"))) << seen();
    walker.settle(800);
    ASSERT_TRUE(walker.answerAlert(QStringLiteral("确认取件"))) << seen();
    ASSERT_TRUE(sent(kConfirm));
    ASSERT_TRUE(arrive(QStringLiteral("等待用户支付"))) << seen();
    walker.settle(2500);
    ASSERT_TRUE(walker.shows(shownDeadline(kKept))) << "back on my orders: " << seen();

    EXPECT_EQ(awaitingPickUp(), 1) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("待付款"))) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("运单号：SF1234567890"))) << seen();
    service->control("POST", "release");
    walker.settle(800);
    EXPECT_EQ(awaitingPickUp(), 1) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("运单号：SF1234567890"))) << seen();
}

// An order a sender appoints to the courier while 我的订单 shows is listed there once the notice
// is put away; one the sender closes meanwhile leaves it.
TEST_F(OrderScreensTest, OrdersAppointedOrClosedWhileTheListShowsChangeIt) {
    const Order appointed{"OD20260302101", "3号楼201室", 1772433000000};
    ASSERT_NO_FATAL_FAILURE(atWorkWithTwoOrders(Holder::Home));
    ASSERT_EQ(
        service->pushEvent(
            {{"event", "appointed"}, {"orderId", appointed.id}, {"otype", 2}, {"userId", 1001}}),
        1);
    ASSERT_TRUE(arriveHeard(QStringLiteral("用户13911110001指定新订单给您"))) << seen();
    ASSERT_TRUE(walker.tap(QStringLiteral("一会处理"))) << seen();
    ASSERT_TRUE(walker.waitFor([&] { return walker.shows(shownDeadline(appointed)); })) << seen();
    EXPECT_EQ(awaitingPickUp(), 3) << seen();

    ASSERT_EQ(service->pushEvent({{"event", "closed"}, {"orderId", kCancelled.id}}), 1);
    ASSERT_TRUE(arriveHeard(QStringLiteral("您有一笔订单被用户关闭"))) << seen();
    ASSERT_TRUE(walker.tap(QStringLiteral("一会处理"))) << seen();
    walker.settle(1500);
    EXPECT_FALSE(walker.shows(shownDeadline(kCancelled))) << seen();
    EXPECT_EQ(awaitingPickUp(), 2) << seen();
}

// The courier taps the form's scan button while the confirm is out, as its answer is slow to
// come. Whatever it says, the courier is told it and lands back on 我的订单, with no scanner left
// over a form that has gone, nor a camera still reading for it. A refusal (a number of blanks
// alone, which the service does not take) leaves the order to be picked up: its detail leads to
// a new form, whose scanner fills the number the service then takes.
struct ScanRoad {
    const char* name;
    const char* number;  // typed into the form
    bool refused;
};

void PrintTo(const ScanRoad& road, std::ostream* out) {
    *out << road.name;
}

class FormScannerTest : public OrderScreensTest, public ::testing::WithParamInterface<ScanRoad> {
protected:
    void SetUp() override {
        OrderScreensTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // The back camera is there; it shows nothing until a step shows it a code.
        cam::Device::defaultDevice()->setAccess(cam::Device::Access::Present);
    }
    // The camera is shown the code of number; false when no scanner takes the frame.
    bool showCode(const QString& number) {
        cam::Device::defaultDevice()->showFrame(krtest::codeFrame(cam::CodeKind::Code128, number));
        for (const cam::MetadataOutput* output :
             window()->rootViewController()->findChildren<cam::MetadataOutput*>()) {
            if (output->isReading()) {
                return true;
            }
        }
        return false;
    }
    qsizetype scanSounds() const {
        return soundsPlayed().count(QStringLiteral("qrcode_completed_new.wav"));
    }
    // What only the single-code scanner shows.
    bool onTheScanner() const { return walker.shows(QStringLiteral("手动输入")); }
};

TEST_P(FormScannerTest, AScannerTappedForWhileTheConfirmIsOutLeavesNothingBehind) {
    const ScanRoad& road = GetParam();
    ASSERT_NO_FATAL_FAILURE(atWorkWithTwoOrders(Holder::Home));
    ASSERT_NO_FATAL_FAILURE(goTo(Place::Form));
    ASSERT_TRUE(walker.fill(QStringLiteral("请输入面单号"), QString::fromUtf8(road.number)));
    ASSERT_TRUE(walker.fill(QStringLiteral("请输入快递费用"), QStringLiteral("12")));
    service->fault(kConfirm, QStringLiteral("wait"), {{"count", 1}});
    ASSERT_TRUE(walker.tap(QStringLiteral("提交"))) << seen();
    walker.settle(800);
    ASSERT_TRUE(walker.answerAlert(QStringLiteral("确认取件"))) << seen();
    ASSERT_TRUE(sent(kConfirm));
    walker.settle(800);

    ASSERT_TRUE(walker.tapPicture(QStringLiteral("delivery_scan_green"))) << seen();
    walker.settle(1000);
    EXPECT_FALSE(onTheScanner()) << "a scanner opened over a form whose confirm is out";
    const qsizetype sounds = scanSounds();
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(arrive(road.refused ? QStringLiteral("信息提交失败，请重新提交")
                                    : QStringLiteral("等待用户支付")))
        << seen();
    walker.settle(2500);

    // Back on 我的订单, where the outcome lands the courier.
    EXPECT_FALSE(onTheScanner()) << "left on the scanner: " << seen();
    ASSERT_TRUE(walker.shows(shownDeadline(kKept))) << "not on my orders: " << seen();
    EXPECT_EQ(awaitingPickUp(), road.refused ? 2 : 1) << seen();
    EXPECT_FALSE(showCode(QStringLiteral("SF5555555555"))) << "a scanner still reads";
    walker.settle(1000);
    EXPECT_EQ(scanSounds(), sounds) << "a code was heard read";
    EXPECT_FALSE(walker.showsPart(QStringLiteral("SF5555555555"))) << seen();
    EXPECT_EQ(requests(kConfirm).size(), 1);
    EXPECT_EQ(
        service->control("GET", "orders").value("pickedUp").toObject().contains(kCancelled.id),
        !road.refused);

    if (road.refused) {
        // The order is still to be picked up: a new form, its number scanned this time.
        ASSERT_TRUE(walker.tapBeside(QStringLiteral("待揽件"), shownDeadline(kCancelled)))
            << seen();
        ASSERT_TRUE(arrive(kDetail)) << seen();
        go(QStringLiteral("确认取件"), QStringLiteral("提交"));
        ASSERT_TRUE(walker.fill(QStringLiteral("请输入快递费用"), QStringLiteral("12")));
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("delivery_scan_green"))) << seen();
        ASSERT_TRUE(arrive(QStringLiteral("手动输入"))) << seen();
        ASSERT_TRUE(showCode(QStringLiteral("SF7777777777"))) << seen();
        // Read off the main thread: the form shows it on the reader's own time.
        ASSERT_TRUE(walker.heard([&] { return walker.shows(QStringLiteral("SF7777777777")); }))
            << seen();
        walker.settle(800);
        EXPECT_EQ(scanSounds(), sounds + 1);
        ASSERT_TRUE(walker.tap(QStringLiteral("提交"))) << seen();
        walker.settle(800);
        ASSERT_TRUE(walker.answerAlert(QStringLiteral("确认取件"))) << seen();
        ASSERT_TRUE(sent(kConfirm, 2));
        ASSERT_TRUE(arrive(QStringLiteral("等待用户支付"))) << seen();
        walker.settle(2500);
        ASSERT_TRUE(walker.shows(shownDeadline(kKept))) << "not on my orders: " << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("运单号：SF7777777777"))) << seen();
        EXPECT_EQ(requests(kConfirm).last().value("number").toString(), "SF7777777777");
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FormScannerTest,
                         ::testing::Values(ScanRoad{"Taken", "SF1234567890", false},
                                           ScanRoad{"Refused", "         ", true}),
                         [](const ::testing::TestParamInfo<ScanRoad>& info) {
                             return std::string(info.param.name);
                         });

// How the service's word that the sender cancelled or closed the order reaches the app.
enum class Word {
    CancelledWhileAway,        // the app in the background: a remote notification (dvFlag 2),
                               // parked until the login on the way back
    CancelledInFront,          // the same notification while the app is in front, routed at once
    CancelledStatusWhileAway,  // dvFlag 94 with "status" 6, parked until the login
    ClosedOnTheSocket,         // "onOrderClosed": the notice, put away with 一会处理
    ClosedStatusInFront,       // dvFlag 94 with "status" 7, routed at once
    ClosedStatusWhileAway,     // the same, parked until the login
};

struct WordRoad {
    const char* name;
    Word word;
    Place place;
};

void PrintTo(const WordRoad& road, std::ostream* out) {
    *out << road.name;
}

class EveryRoadTest : public OrderScreensTest, public ::testing::WithParamInterface<WordRoad> {
protected:
    // The sender's act at the service, and how the courier hears of it: the notice put away
    // with 一会处理, or the page the notification opens looked at and left with back.
    void hear(Word word) {
        const bool closed = word == Word::ClosedOnTheSocket || word == Word::ClosedStatusInFront ||
                            word == Word::ClosedStatusWhileAway;
        const bool away = word == Word::CancelledWhileAway ||
                          word == Word::CancelledStatusWhileAway ||
                          word == Word::ClosedStatusWhileAway;
        if (away) {
            app::Application::shared().setState(app::State::Background);
            walker.settle(500);
        }
        QJsonObject event{{"event", closed ? "closed" : "cancelled"}, {"orderId", kCancelled.id}};
        if (word == Word::ClosedOnTheSocket) {
            ASSERT_EQ(service->pushEvent(event), 1);
            ASSERT_TRUE(arriveHeard(QStringLiteral("您有一笔订单被用户关闭"))) << seen();
            ASSERT_TRUE(walker.tap(QStringLiteral("一会处理"))) << seen();
            walker.settle(1500);
            return;
        }
        event.insert("send", false);
        ASSERT_EQ(service->pushEvent(event), 0);
        const QJsonObject data{{"orderId", kCancelled.id}};
        QJsonObject payload{{"aps", QJsonObject{{"badge", 1}}}, {"dvData", data}};
        if (word == Word::CancelledWhileAway || word == Word::CancelledInFront) {
            payload.insert("dvFlag", 2);
        } else {
            payload.insert("dvFlag", 94);
            payload.insert("dvData",
                           QJsonObject{{"orderId", kCancelled.id}, {"status", closed ? 7 : 6}});
        }
        ASSERT_EQ(service->deliverRemoteNotification(payload), 1);
        if (away) {
            const qsizetype logins = requests(kAutoLogin).size();
            app::Application::shared().setState(app::State::Active);
            ASSERT_TRUE(walker.heard([&] { return requests(kAutoLogin).size() > logins; }));
        }
        // The order's page the notification names, then back to where the courier was.
        const QString opened =
            closed ? QStringLiteral("订单号：%1").arg(QString::fromUtf8(kCancelled.id))
                   : QStringLiteral("用户已取消订单");
        ASSERT_TRUE(arriveHeard(opened)) << seen();
        walker.settle(1500);
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
        walker.settle(1500);
    }
};

// However the word comes, the order leaves every screen that offers its pick-up or lists it
// awaiting one, and no pick-up of it reaches the service.
TEST_P(EveryRoadTest, TheOrderLeavesEveryScreenThatOffersItsPickUp) {
    const WordRoad& road = GetParam();
    ASSERT_NO_FATAL_FAILURE(atWorkWithTwoOrders(Holder::Home));
    ASSERT_NO_FATAL_FAILURE(goTo(road.place));
    if (road.place == Place::Form) {
        ASSERT_TRUE(walker.fill(QStringLiteral("请输入面单号"), QStringLiteral("SF1234567890")));
        ASSERT_TRUE(walker.fill(QStringLiteral("请输入快递费用"), QStringLiteral("12")));
    }
    ASSERT_NO_FATAL_FAILURE(hear(road.word));

    // A form left showing is sent as the courier filled it.
    if (walker.shows(QStringLiteral("提交")) && walker.tap(QStringLiteral("提交"))) {
        walker.settle(800);
        walker.answerAlert(QStringLiteral("确认取件"));
        walker.settle(1500);
    }
    ASSERT_NO_FATAL_FAILURE(expectTheOrderOffNoScreen(road.place));
    EXPECT_TRUE(requests(kConfirm).isEmpty()) << "a pick-up the service would refuse went";
}

INSTANTIATE_TEST_SUITE_P(
    HoweverTheWordComes, EveryRoadTest,
    ::testing::Values(
        WordRoad{"CancelledWhileAwayOnTheDetail", Word::CancelledWhileAway, Place::Detail},
        WordRoad{"CancelledWhileAwayOnTheForm", Word::CancelledWhileAway, Place::Form},
        WordRoad{"CancelledWhileAwayOnMyOrders", Word::CancelledWhileAway, Place::MyOrders},
        WordRoad{"CancelledWhileAwayOnTheMap", Word::CancelledWhileAway, Place::Map},
        WordRoad{"CancelledInFrontOnTheDetail", Word::CancelledInFront, Place::Detail},
        WordRoad{"CancelledInFrontOnMyOrders", Word::CancelledInFront, Place::MyOrders},
        WordRoad{"CancelledInFrontOnTheMap", Word::CancelledInFront, Place::Map},
        WordRoad{"CancelledStatusWhileAwayOnTheDetailOverTheMap", Word::CancelledStatusWhileAway,
                 Place::DetailOverMap},
        WordRoad{"ClosedOnTheSocketOnTheDetail", Word::ClosedOnTheSocket, Place::Detail},
        WordRoad{"ClosedOnTheSocketOnTheWalk", Word::ClosedOnTheSocket, Place::Walk},
        WordRoad{"ClosedOnTheSocketOnMyOrders", Word::ClosedOnTheSocket, Place::MyOrders},
        WordRoad{"ClosedOnTheSocketOnTheMap", Word::ClosedOnTheSocket, Place::Map},
        WordRoad{"ClosedStatusInFrontOnTheDetail", Word::ClosedStatusInFront, Place::Detail},
        WordRoad{"ClosedStatusInFrontOnMyOrders", Word::ClosedStatusInFront, Place::MyOrders},
        WordRoad{"ClosedStatusWhileAwayOnTheForm", Word::ClosedStatusWhileAway, Place::Form},
        WordRoad{"ClosedStatusWhileAwayOnTheMap", Word::ClosedStatusWhileAway, Place::Map}),
    [](const ::testing::TestParamInfo<WordRoad>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    WhoeverHoldsTheRoute, CancelledOrderTest,
    ::testing::Values(
        Road{"HomeOnMyOrders", Holder::Home, Place::MyOrders},
        Road{"DelegateOnMyOrders", Holder::Delegate, Place::MyOrders},
        Road{"HomeOnTheDetail", Holder::Home, Place::Detail},
        Road{"DelegateOnTheDetail", Holder::Delegate, Place::Detail},
        Road{"HomeOnTheForm", Holder::Home, Place::Form},
        Road{"DelegateOnTheForm", Holder::Delegate, Place::Form},
        Road{"HomeOnTheWalk", Holder::Home, Place::Walk},
        Road{"DelegateOnTheWalk", Holder::Delegate, Place::Walk},
        Road{"HomeOnTheMap", Holder::Home, Place::Map},
        Road{"DelegateOnTheMap", Holder::Delegate, Place::Map},
        Road{"HomeOnTheDetailOverTheMap", Holder::Home, Place::DetailOverMap},
        Road{"DelegateOnTheDetailOverTheMap", Holder::Delegate, Place::DetailOverMap},
        Road{"HomeOnTheOtherDetail", Holder::Home, Place::KeptDetail},
        Road{"DelegateOnTheOtherDetail", Holder::Delegate, Place::KeptDetail},
        Road{"HomeOnTheOtherDetailOverTheMap", Holder::Home, Place::KeptDetailOverMap},
        Road{"DelegateOnTheOtherDetailOverTheMap", Holder::Delegate, Place::KeptDetailOverMap}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace cancelledordertest

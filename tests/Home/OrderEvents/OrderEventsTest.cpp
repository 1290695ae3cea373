#include "../HomeTest.h"

#include "App/FenWarloAppDelegate.h"
#include "App/KRLogoutCleanup.h"
#include "App/VoPush.h"
#include "Audio/AudioRecord.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Defaults/Defaults.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeHeadView.h"
#include "Home/KRHomeTableView.h"
#include "Home/Messages/KRActivityMessageController.h"
#include "Home/Messages/KRSystemMessageNotificationController.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "Home/OrderViews/KRNoticeView.h"
#include "Model/KROrderDetail.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "Network/KRNetInstance.h"
#include "Notifications/NotificationCenter.h"
#include "Order/Detail/KRCancelDetailController.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

namespace ordereventstest {

using krtest::waitUntil;

// The order a detail screen was opened for, by the screen's class; empty for another screen.
QString detailOf(ui::ViewController* screen) {
    if (auto* d = qobject_cast<KRCancelDetailController*>(screen)) {
        return d->orderId();
    }
    if (auto* d = qobject_cast<KRFinishedDetailController*>(screen)) {
        return d->orderNumber();
    }
    if (auto* d = qobject_cast<KRUnfinishedDetailController*>(screen)) {
        return d->orderId();
    }
    return QString();
}

// Home as the courier sees it once logged in, with the order routes bound by home itself (the
// app delegate leaves them to it until it binds its own), and the app delegate parking remote
// notifications as the push service hands them over.
class OrderEventsTest : public krtest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        VoPush::addPushListener(appDelegate.get());
    }
    // An order event from devservice's fixture, handled once it is in.
    void pushEvent(const QJsonObject& event) {
        ASSERT_EQ(service->pushEvent(event), 1);
        answeredSoFar();
    }
    // What home's pop-ups show: the card's address, or the notice's title and message.
    QString shownPopUp() const {
        if (KRCancelOrderView* card = home->cancelOrderView(); card && card->isShowing()) {
            return card->addressText();
        }
        if (KRNoticeView* notice = home->noticeView(); notice && notice->isShowing()) {
            return notice->titleText() + "|" + notice->messageText();
        }
        return QString();
    }
    void backHome() {
        stack->popToRootViewController(false);
        settle();
    }
};

TEST_F(OrderEventsTest, EachEventRaisesItsPopUpWhoseButtonOpensThatOrder) {
    logInAs(kApproved);
    struct Case {
        QJsonObject event;
        const char* shown;
        qint64 tag;  // of the notice; 0 for the card
        const char* detailClass;
        const char* orderId;
    };
    const Case cases[] = {
        {{{"event", "cancelled"}, {"orderId", "OD20260302101"}},
         "寄件地址: 浦东新区/张江镇/科苑路88号3号楼201室",
         0,
         "KRCancelDetailController",
         "OD20260302101"},
        {{{"event", "closed"}, {"orderId", "OD20260302102"}},
         "订单已关闭|您有一笔订单被用户关闭",
         10010,
         "KRFinishedDetailController",
         "OD20260302102"},
        {{{"event", "appointed"}, {"orderId", "OD20260302103"}, {"otype", 1}},
         "追单提醒|用户13911110003追加新订单给您",
         10086,
         "KRUnfinishedDetailController",
         "OD20260302103"},
        {{{"event", "cancelled"}, {"orderId", "OD20260302103"}},
         "寄件地址: 徐汇区/漕河泾/漕溪路8号1楼前台",
         0,
         "KRCancelDetailController",
         "OD20260302103"},
        {{{"event", "appointed"}, {"orderId", "OD20260302101"}, {"otype", 2}},
         "新订单提醒|用户13911110001指定新订单给您",
         10086,
         "KRUnfinishedDetailController",
         "OD20260302101"},
        {{{"event", "appointed"}, {"orderId", "OD20260302102"}, {"otype", "3"}},
         "新订单提醒|用户13911110002指定新订单给您",
         10086,
         "KRUnfinishedDetailController",
         "OD20260302102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        pushEvent(c.event);
        settle();
        EXPECT_EQ(shownPopUp(), QString::fromUtf8(c.shown));
        ui::Button* button = nullptr;
        if (c.tag == 0) {
            EXPECT_EQ(home->noticeView(), nullptr) << "a card takes the notice away";
            ASSERT_NE(home->cancelOrderView(), nullptr);
            button = home->cancelOrderView()->seeDetailButton();
        } else {
            EXPECT_EQ(home->cancelOrderView(), nullptr) << "a notice takes the card away";
            ASSERT_NE(home->noticeView(), nullptr);
            EXPECT_EQ(home->noticeView()->tag(), c.tag);
            button = home->noticeView()->lookButton();
        }
        tapOn(button);
        settle();
        EXPECT_STREQ(topScreen()->metaObject()->className(), c.detailClass);
        EXPECT_EQ(detailOf(topScreen()), QString::fromUtf8(c.orderId));
        EXPECT_EQ(shownPopUp(), "") << "faded as the detail opened";
        backHome();
    }
    EXPECT_TRUE(messages().isEmpty());
}

// An event that raises nothing (an appointed order of another kind) in between: the notice
// on screen still opens the order it was raised for.
TEST_F(OrderEventsTest, APopUpOpensItsOwnOrderAfterAnEventThatRaisedNothing) {
    logInAs(kApproved);
    pushEvent({{"event", "closed"}, {"orderId", "OD20260302102"}});
    pushEvent({{"event", "appointed"}, {"orderId", "OD20260302101"}, {"otype", 4}});
    settle();
    EXPECT_EQ(shownPopUp(), "订单已关闭|您有一笔订单被用户关闭");
    tapOn(home->noticeView()->lookButton());
    settle();
    ASSERT_NE(top<KRFinishedDetailController>(), nullptr);
    EXPECT_EQ(detailOf(topScreen()), "OD20260302102");
    backHome();

    pushEvent({{"event", "appointed"}, {"orderId", "OD20260302103"}, {"otype", 1}});
    pushEvent({{"event", "appointed"}, {"orderId", "OD20260302101"}, {"otype", 0}});
    settle();
    tapOn(home->noticeView()->lookButton());
    settle();
    ASSERT_NE(top<KRUnfinishedDetailController>(), nullptr);
    EXPECT_EQ(detailOf(topScreen()), "OD20260302103");
    backHome();

    // The card, though, goes with any appointed event.
    pushEvent({{"event", "cancelled"}, {"orderId", "OD20260302103"}});
    pushEvent({{"event", "appointed"}, {"orderId", "OD20260302101"}, {"otype", 4}});
    settle();
    EXPECT_EQ(home->cancelOrderView(), nullptr);
    EXPECT_EQ(shownPopUp(), "");
}

TEST_F(OrderEventsTest, ConfirmOnHomesCardOnlyClosesIt) {
    logInAs(kApproved);
    pushEvent({{"event", "cancelled"}, {"orderId", "OD20260302101"}});
    settle();
    posted.clear();
    tapOn(home->cancelOrderView()->confirmButton());
    settle();
    EXPECT_EQ(shownPopUp(), "");
    EXPECT_EQ(top<KRHomeController>(), home);
    EXPECT_FALSE(posted.contains(kRedBubbleNotification)) << posted.join(",").toStdString();
}

TEST_F(OrderEventsTest, NewOrdersGoToTheShownGrabListWithTheSound) {
    logInAs(kApproved);
    KROrderListController* list = startWork();
    ASSERT_NE(list, nullptr);
    const qsizetype shown = list->orders().size();

    // Another courier's order in the fixture: pushed to all, kept by key.
    pushEvent({{"event", "newOrders"}, {"orderIds", QJsonArray{"OD20260302104"}}});
    ASSERT_EQ(list->orders().size(), shown + 1);
    // Tip 2: under the offered order with tip 5, over those without.
    const KROrderDetail& pushed = list->orders().at(1);
    EXPECT_EQ(pushed.orderId, "OD20260302104");
    EXPECT_EQ(pushed.rAddr, "苏州市姑苏区人民路1号");
    EXPECT_EQ(pushed.tip, 2);
    EXPECT_EQ(pushed.tag, QStringList{"大件"});
    EXPECT_EQ(soundsPlayed(), (QStringList{"start.wav", "vorlisha.wav"}));

    // A push without orders is still announced, with its sound.
    const qsizetype announced = posted.count(kRushOrderNotification);
    ASSERT_EQ(service->pushRoute("c.h.b_bind_order", {}), 1);
    answeredSoFar();
    EXPECT_EQ(posted.count(kRushOrderNotification), announced + 1);
    EXPECT_EQ(soundsPlayed().count("vorlisha.wav"), 2);
    EXPECT_EQ(list->orders().size(), shown + 1);
}

// Each parked payload is routed by its kind and removed, with the unread count asked first.
TEST_F(OrderEventsTest, ParkedPayloadsOpenWhatTheirKindNames) {
    logInAs(kApproved);
    auto json = [](const QJsonObject& o) {
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    };
    struct Case {
        QJsonValue dvFlag;
        QJsonValue dvData;
        const char* opened;  // class of the screen on top after, home when nothing opened
        const char* orderId;
    };
    const Case cases[] = {
        {"7", json({{"orderId", "OD7"}, {"status", 1}}), "KRUnfinishedDetailController", "OD7"},
        {1, QJsonObject{{"orderId", "OD1"}}, "KRUnfinishedDetailController", "OD1"},
        {1, QJsonObject{{"orderId", " "}}, "KRUnfinishedDetailController", ""},
        {2, QJsonObject{{"orderId", "OD2"}}, "KRCancelDetailController", "OD2"},
        {10, json({{"orderId", "OD10"}}), "KRFinishedDetailController", "OD10"},
        {94, QJsonObject{{"orderId", "OD94"}, {"status", 6}}, "KRCancelDetailController", "OD94"},
        {94, QJsonObject{{"orderId", "OD94"}, {"status", "7"}}, "KRFinishedDetailController",
         "OD94"},
        {94, QJsonObject{{"orderId", "OD94"}, {"status", 5}}, "KRHomeController", ""},
        {98, QJsonValue(), "KRSystemMessageNotificationController", ""},
        {99, QJsonValue(), "KRActivityMessageController", ""},
        {1, "{\"orderId\": ", "KRHomeController", ""},
        {1, json({{"status", 1}}), "KRHomeController", ""},
        {3, QJsonObject{{"orderId", "OD3"}}, "KRHomeController", ""},
        {"", QJsonObject{{"orderId", "OD0"}}, "KRHomeController", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QJsonDocument(QJsonObject{{"dvFlag", c.dvFlag}, {"dvData", c.dvData}})
                         .toJson(QJsonDocument::Compact)
                         .toStdString());
        QJsonObject payload{{"aps", QJsonObject{{"badge", 1}}}, {"dvFlag", c.dvFlag}};
        if (!c.dvData.isNull()) {
            payload["dvData"] = c.dvData;
        }
        const int asked = countOf(3055);
        ASSERT_EQ(service->deliverRemoteNotification(payload), 1);
        settle();
        EXPECT_STREQ(topScreen()->metaObject()->className(), c.opened);
        EXPECT_EQ(detailOf(topScreen()), QString::fromUtf8(c.orderId));
        EXPECT_TRUE(defaults::value(kRemoteNotificationKey).isUndefined());
        EXPECT_TRUE(waitForCode(3055, asked + 1));
        backHome();
    }
}

TEST_F(OrderEventsTest, NothingParkedAsksNothing) {
    logInAs(kApproved);
    const QList<int> before = receivedCodes();
    const qint64 sent = requestsSent();
    notes::NotificationCenter::defaultCenter().post(kRemoteNotification);
    answeredSoFar();
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_EQ(receivedCodes(), before);
}

// A day of logins, starts of work and home pages binds home's routes again and again, and the
// app delegate binds the four order routes too. Each route keeps one listener however often
// and by whomever it is bound; the latest binder hears a push, and raises the one pop-up.
TEST_F(OrderEventsTest, RoutesBoundAllDayKeepOneListener) {
    logInAs(kApproved);
    Quenda* quenda = KRNetInstance::netInstance()->quenda();
    for (int i = 0; i < 1000; ++i) {
        home->monitorRushOrderActionWithSwitchOn(true);
        home->monitorOrderCancelActionWithSwitchOn(true);
        home->monitorOrderCloseActionWithSwitchOn(true);
        home->monitorOrderAppointedActionWihtSwitchOn(true);
        home->homeTableView()->monitorRedPacketCountActionWithSwitchOn(true);
        appDelegate->monitorRushOrderActionWithSwitchOn(true);
        appDelegate->monitorOrderCancelActionWithSwitchOn(true);
        appDelegate->monitorOrderCloseActionWithSwitchOn(true);
        appDelegate->monitorOrderAppointedActionWihtSwitchOn(true);
    }
    for (const char* route : {"c.h.b_bind_order", "c.h.b_bind_cancel", "onOrderClosed",
                              "onOrderAppointed", "onRedPacketChanged "}) {
        EXPECT_EQ(quenda->listenerCount(route), 1) << route;
    }

    pushEvent({{"event", "cancelled"}, {"orderId", "OD20260302101"}});
    settle();
    EXPECT_EQ(home->cancelOrderView(), nullptr);
    ASSERT_NE(appDelegate->cancelOrderView(), nullptr);
    EXPECT_TRUE(appDelegate->cancelOrderView()->isShowing());
    EXPECT_EQ(appDelegate->cancelOrderView()->addressText(),
              QString::fromUtf8("寄件地址: 浦东新区/张江镇/科苑路88号3号楼201室"));
}

// Once the app delegate has bound the order routes itself (at an auto-login at work), a login
// that home observes later leaves them with it: a cancelled order raises the delegate's card,
// which tells the finished-order list.
TEST_F(OrderEventsTest, ALaterLoginLeavesTheOrderRoutesWithTheAppDelegate) {
    logInAs(kApproved);
    defaults::setValue(kStartWorkEnableKey, 1);
    autoLoginAnswered();
    ASSERT_FALSE(appDelegate->needMonitorHomeController());
    KRLogoutCleanup::endSession(window.get(), KRLogoutCleanup::Stores::Clear);
    settle();
    logInAgainAs(kApproved);
    posted.clear();

    pushEvent({{"event", "cancelled"}, {"orderId", "OD20260302101"}});
    settle();
    EXPECT_EQ(home->cancelOrderView(), nullptr) << "home took the routes back";
    ASSERT_NE(appDelegate->cancelOrderView(), nullptr);
    EXPECT_TRUE(appDelegate->cancelOrderView()->isShowing());
    EXPECT_EQ(posted.count(kCompleteCancelOrderNotification), 1) << posted.join(",").toStdString();
}

// Off work as the service has put the courier, whoever routes it: no stop-work request goes
// out, and an order the service still pushes reaches nobody (no new-order sound for a courier
// off work).
TEST_F(OrderEventsTest, OffWorkPayloadOverACoveredGrabListReturnsHome) {
    logInAs(kApproved);
    ASSERT_NE(startWork(), nullptr);
    tapBarLeft();
    settle();
    ASSERT_NE(top<KRMyCenterController>(), nullptr);
    const int infos = countOf(3033);

    ASSERT_EQ(service->deliverRemoteNotification({{"dvFlag", 95}}), 1);
    settle();
    EXPECT_EQ(stack->viewControllers(), QList<ui::ViewController*>{home});
    EXPECT_EQ(defaults::value(kStartWorkEnableKey), QJsonValue(0));
    ASSERT_TRUE(waitForCode(3033, infos + 1));
    answeredSoFar();
    EXPECT_EQ(countOf(3009), 0);

    const qsizetype heard = soundsPlayed().size();
    const qsizetype lists = posted.count(kRushOrderNotification);
    ASSERT_EQ(service->pushRoute(kNewOrderRoute,
                                 {{"orList", QJsonArray{QJsonObject{{"orderId", "N1"}}}}}),
              1);
    // Heard after the order would have been: a cancellation on a route still bound.
    ASSERT_EQ(service->pushEvent({{"event", "cancelled"}, {"orderId", "OD20260302102"}}), 1);
    ASSERT_TRUE(waitUntil([&] { return !shownPopUp().isEmpty(); }));
    settle();
    EXPECT_EQ(posted.count(kRushOrderNotification), lists) << "the order reached the app";
    EXPECT_FALSE(soundsPlayed().mid(heard).contains("vorlisha.wav"));
    EXPECT_EQ(stack->viewControllers(), QList<ui::ViewController*>{home});
}

// Parked earlier and found by the grab list's own log-in handling as it appears on top: the
// list stays, the device is off work and the courier's record is asked for by the list.
TEST_F(OrderEventsTest, OffWorkPayloadFoundByTheGrabListOnTopKeepsIt) {
    logInAs(kApproved);
    KROrderListController* list = startWork();
    ASSERT_NE(list, nullptr);
    tapBarLeft();
    settle();
    defaults::setValue(kRemoteNotificationKey, QJsonObject{{"dvFlag", 95}});
    const int infos = countOf(3033);
    const int unread = countOf(3055);

    stack->popViewController(false);
    settle();
    EXPECT_EQ(top<KROrderListController>(), list);
    EXPECT_TRUE(defaults::value(kRemoteNotificationKey).isUndefined());
    EXPECT_EQ(defaults::value(kStartWorkEnableKey), QJsonValue(0));
    ASSERT_TRUE(waitForCode(3033, infos + 1));
    ASSERT_TRUE(waitForCode(3055, unread + 1));
    answeredSoFar();
    EXPECT_EQ(countOf(3009), 0);
}

TEST_F(OrderEventsTest, LockRouteKeepsThePushedStateAndRedrawsTheHeadWhileSwitchedOn) {
    logInAs(kApproved);
    // A visit to my centre and back: leaving home keeps its head and list, which the lock
    // state is redrawn from.
    tapBarLeft();
    settle();
    ASSERT_NE(top<KRMyCenterController>(), nullptr);
    backHome();
    answeredSoFar();
    KRHomeHeadView* head = home->homeTableView()->homeHeadView();
    const QString figures = head->headTopBtn()->title();
    ASSERT_TRUE(figures.startsWith("今日收入")) << figures.toStdString();
    home->monitorAccountLockedActionWithSwitchOn(true);
    answeredSoFar();

    struct Step {
        const char* name;
        int switchTo;  // -1 leaves the route as it is
        QJsonObject push;
        bool locked;
    };
    const Step steps[] = {
        {"locked", -1, {{"commit", 1}}, true},
        {"no state leaves it", -1, {{"reason", "audit"}}, true},
        {"unlocked", -1, {{"commit", 0}}, false},
        {"a state as text", -1, {{"commit", "1"}}, true},
        {"switched off hears nothing", 0, {{"commit", 0}}, true},
    };
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.switchTo >= 0) {
            home->monitorAccountLockedActionWithSwitchOn(s.switchTo == 1);
            answeredSoFar();
        }
        ASSERT_EQ(service->pushRoute("c.h.b_bind_lock", s.push), 1);
        // Pushes arrive in order: once this event's pop-up is up, the lock push was handled.
        const bool closing = index++ % 2 == 0;
        pushEvent(closing ? QJsonObject{{"event", "closed"}, {"orderId", "OD20260302102"}}
                          : QJsonObject{{"event", "cancelled"}, {"orderId", "OD20260302101"}});
        ASSERT_TRUE(waitUntil([&] {
            return closing ? home->cancelOrderView() == nullptr && home->noticeView()
                           : home->noticeView() == nullptr && home->cancelOrderView();
        }));
        settle();
        EXPECT_EQ(KRLocalUserInfoUtils::userLocked(), s.locked);
        EXPECT_EQ(head->headTopBtn()->title(),
                  s.locked ? QStringLiteral("您的账号暂时被冻结") : figures);
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

TEST_F(OrderEventsTest, ErrorsOfTheLockAndPayMonitorsAreShown) {
    logInAs(kApproved);
    clearMessages();
    struct Case {
        KRInterface* monitor;
        const char* domain;
    };
    const Case cases[] = {
        {home->monitorAccountLockedInterface(), "账户状态获取失败"},
        {home->monitorPayForOrderInterface(), "支付结果获取失败"},
    };
    QStringList shown;
    for (const Case& c : cases) {
        home->interface(c.monitor, std::nullopt, KRError(QString::fromUtf8(c.domain), 500));
        settle();
        shown << QString::fromUtf8(c.domain);
    }
    EXPECT_EQ(messages(), shown);
}

}  // namespace ordereventstest

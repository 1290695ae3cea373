#include "HomeTest.h"

#include "Account/Certification/KRCompleteInfoController.h"
#include "Account/Entry/KRLoginController.h"
#include "App/KRLogoutCleanup.h"
#include "App/VoPush.h"
#include "Application/Application.h"
#include "Audio/AudioRecord.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Clock/ManualClock.h"
#include "Clock/Timer.h"
#include "ClockSetting.h"
#include "Contact/Dispatch/KRDistributeController.h"
#include "Defaults/Defaults.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/KRRushPulseView.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "Network/KRNetInstance.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Snapshot.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QJsonArray>
#include <functional>
#include <map>
#include <ostream>
#include <utility>

namespace workcycletest {

using krtest::waitUntil;

class WorkCycleTest : public krtest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // Remote notifications reach the screens as the push service hands them over.
        VoPush::addPushListener(appDelegate.get());
    }
    static int newOrderListeners() {
        return KRNetInstance::netInstance()->quenda()->listenerCount(kNewOrderRoute);
    }
    static QJsonValue workValue() { return defaults::value(kStartWorkEnableKey); }
    QJsonObject workStates() {
        return service->control("GET", QStringLiteral("work")).value("work").toObject();
    }
    // The session ends while devservice keeps back the answer to the request carrying code; let
    // go then, the answer reaches nobody.
    void sessionEndsWhileOut(int code) {
        KRLogoutCleanup::endSession(window.get(), KRLogoutCleanup::Stores::Clear);
        settle();
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(replyHandled(code));
        settle();
    }
    void dismissAlert(ui::AlertView* alert, int index) {
        ASSERT_NE(alert, nullptr);
        tapOn(alert->buttonAtIndex(index));
        settle();
    }
};

TEST_F(WorkCycleTest, StartPushesTheGrabListAndStopComesBackBeforeTheReply) {
    logInAs(kApproved);
    ASSERT_EQ(top<KRHomeController>(), home);
    EXPECT_TRUE(workValue().isUndefined());

    tapOn(home->rushOrderBtn());
    ASSERT_TRUE(waitForCode(3007));
    answeredSoFar();
    auto* list = top<KROrderListController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->delegate(), home);
    EXPECT_EQ(workValue(), QJsonValue(1));
    EXPECT_EQ(newOrderListeners(), 1);
    EXPECT_EQ(soundsPlayed(), QStringList{"start.wav"});
    EXPECT_EQ(workStates().value("1001").toInt(), 1);

    // Off work: the sound at once, the list gone at once, the rest on the reply.
    // The tap itself plays the sound and closes the list; no reply can be in before the
    // event loop turns again.
    tapOn(list->afterWorkButton());
    EXPECT_EQ(soundsPlayed(), (QStringList{"start.wav", "stop.wav"}));
    EXPECT_EQ(workValue(), QJsonValue(2)) << "off work, the stop owed until its reply";
    EXPECT_EQ(newOrderListeners(), 0) << "new orders still reach a courier going off work";
    ASSERT_TRUE(waitForCode(3009));
    settle();
    EXPECT_EQ(top<KRHomeController>(), home);
    answeredSoFar();
    EXPECT_EQ(workValue(), QJsonValue(0));
    EXPECT_EQ(newOrderListeners(), 0);
    EXPECT_EQ(workStates().value("1001").toInt(), 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

// What would start work again while a start is out: the courier's second tap, or a login (a trip
// to the background and back) that resumes work for a courier stored at work.
enum class SecondStart { Tap, Login };

void PrintTo(SecondStart second, std::ostream* out) {
    *out << (second == SecondStart::Tap ? "a second tap" : "a login resuming work");
}

class SecondStartTest : public WorkCycleTest, public ::testing::WithParamInterface<SecondStart> {};

// One start at a time: while it is out, the rush button takes no tap and a login resumes
// nothing, and the courier hears that start's answer: one grab list, one sound.
TEST_P(SecondStartTest, NothingStartsWorkAgainWhileTheStartIsOut) {
    logInAs(kApproved);
    if (GetParam() == SecondStart::Login) {
        defaults::setValue(kStartWorkEnableKey, 1);
    }
    service->fault(3007, "wait", {{"count", 1}});
    tapOn(home->rushOrderBtn());
    ASSERT_TRUE(waitForCode(3007));
    clock->advance(150);
    if (GetParam() == SecondStart::Tap) {
        tapOn(home->rushOrderBtn());
    } else {
        autoLoginAnswered();
    }
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    EXPECT_EQ(countOf(3007), 1) << "a second start went out";
    EXPECT_NE(top<KROrderListController>(), nullptr);
    EXPECT_EQ(stack->viewControllers().size(), 2);
    EXPECT_EQ(soundsPlayed(), QStringList{"start.wav"});
}

INSTANTIATE_TEST_SUITE_P(Tries, SecondStartTest,
                         ::testing::Values(SecondStart::Tap, SecondStart::Login));

// The courier's last tap decides. 下班 while a start (resumed at a login) is still out: its
// answer raises nothing, neither a grab list nor the new-order route nor the start's sound.
TEST_F(WorkCycleTest, AStartAnsweredAfterOffWorkRaisesNothing) {
    logInAs(kApproved);
    defaults::setValue(kStartWorkEnableKey, 1);
    service->fault(3007, "wait", {{"count", 1}});
    autoLoginAnswered();
    ASSERT_EQ(countOf(3007), 1) << "the login did not resume work";
    // An order pushed on the route the auto-login bound raises the grab list over home.
    pushOrders(QJsonArray{QJsonObject{{"orderId", "N1"}}});
    auto* list = top<KROrderListController>();
    ASSERT_NE(list, nullptr);

    tapOn(list->afterWorkButton());
    ASSERT_TRUE(replyHandled(3009));
    settle();
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(3007));
    settle();
    EXPECT_EQ(stack->viewControllers(), QList<ui::ViewController*>{home})
        << "the start's answer raised a grab list over a courier off work";
    EXPECT_EQ(workValue(), QJsonValue(0));
    EXPECT_EQ(newOrderListeners(), 0);
    EXPECT_FALSE(soundsPlayed().contains("start.wav"));
    EXPECT_EQ(workStates().value("1001").toInt(), 0);
    EXPECT_TRUE(home->rushOrderBtn()->userInteractionEnabled());
}

// Back to work with the rush button while the stop of a 下班 is still out: the stop's answer
// takes nothing from the work the start began.
TEST_F(WorkCycleTest, AStopAnsweredAfterTheRushTapLeavesTheCourierAtWork) {
    logInAs(kApproved);
    KROrderListController* list = startWork();
    ASSERT_NE(list, nullptr);
    service->fault(3009, "wait", {{"count", 1}});
    tapOn(list->afterWorkButton());
    ASSERT_TRUE(waitForCode(3009));
    settle();
    ASSERT_EQ(top<KRHomeController>(), home);

    tapOn(home->rushOrderBtn());
    ASSERT_TRUE(replyHandled(3007, 2));
    settle();
    ASSERT_NE(top<KROrderListController>(), nullptr);
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(3009));
    settle();
    EXPECT_NE(top<KROrderListController>(), nullptr);
    EXPECT_EQ(stack->viewControllers().size(), 2);
    EXPECT_EQ(workValue(), QJsonValue(1));
    EXPECT_EQ(newOrderListeners(), 1) << "the stop's answer took the new orders away";
    EXPECT_EQ(workStates().value("1001").toInt(), 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

// Work starts while the courier has gone on from home (to "我的", to "派件"): the grab list
// does not land over where they went; it rises, with its sound, once home shows again.
TEST_F(WorkCycleTest, AStartAnsweredOnceTheCourierWentOnRaisesTheListOnlyOverHome) {
    struct Case {
        const char* name;
        std::function<void()> goOn;
        const char* shown;
    };
    const Case cases[] = {
        {"我的", [this] { tapBarLeft(); }, "KRMyCenterController"},
        {"派件", [this] { tapBarRight(); }, "KRDistributeController"},
    };
    logInAs(kApproved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(top<KRHomeController>(), home);
        const qsizetype heard = soundsPlayed().size();
        const int starts = countOf(3007);
        service->fault(3007, "wait", {{"count", 1}});
        tapOn(home->rushOrderBtn());
        ASSERT_TRUE(waitForCode(3007, starts + 1));
        c.goOn();
        settle();
        ui::ViewController* went = topScreen();
        ASSERT_STREQ(went->metaObject()->className(), c.shown);
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(replyHandled(3007, starts + 1));
        settle();
        EXPECT_EQ(topScreen(), went) << "the grab list landed over where the courier went";
        EXPECT_EQ(stack->viewControllers(), (QList<ui::ViewController*>{home, went}));
        EXPECT_EQ(workValue(), QJsonValue(1));
        EXPECT_TRUE(soundsPlayed().mid(heard).isEmpty());

        stack->popViewController(false);
        settle();
        auto* list = top<KROrderListController>();
        ASSERT_NE(list, nullptr) << "no grab list over home";
        EXPECT_EQ(list->delegate(), home);
        EXPECT_EQ(soundsPlayed().mid(heard), QStringList{"start.wav"});
        answeredSoFar();
        tapOn(list->afterWorkButton());
        ASSERT_TRUE(waitForCode(3009, starts + 1));
        answeredSoFar();
    }
}

// Work starts while the courier is on "我的", and a payload then puts them off work (kind 95) and
// brings them back to home: the grab list owed to home does not rise over a courier off work.
TEST_F(WorkCycleTest, APayloadPuttingTheCourierOffWorkCancelsTheListOwedToHome) {
    logInAs(kApproved);
    service->fault(3007, "wait", {{"count", 1}});
    tapOn(home->rushOrderBtn());
    ASSERT_TRUE(waitForCode(3007));
    tapBarLeft();
    settle();
    ASSERT_NE(top<KRMyCenterController>(), nullptr);
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(3007));
    settle();
    ASSERT_NE(top<KRMyCenterController>(), nullptr);
    ASSERT_EQ(workValue(), QJsonValue(1));

    const int infos = countOf(3033);
    ASSERT_EQ(service->deliverRemoteNotification({{"dvFlag", 95}}), 1);
    ASSERT_TRUE(waitForCode(3033, infos + 1));
    answeredSoFar();
    EXPECT_EQ(stack->viewControllers(), QList<ui::ViewController*>{home})
        << "a grab list rose over a courier off work";
    EXPECT_EQ(workValue(), QJsonValue(0));
    EXPECT_TRUE(soundsPlayed().isEmpty());
}

// What became of a stop of work when an order is pushed over home on the route the app
// delegate holds.
enum class StopFate {
    Out,       // still out: the courier is going off work
    Answered,  // the courier is at work again since
    Refused,   // the courier is still at work
    Ended,     // it went with the session; the courier is at work again in the next one
};

void PrintTo(StopFate fate, std::ostream* out) {
    switch (fate) {
        case StopFate::Out:
            *out << "still out";
            break;
        case StopFate::Answered:
            *out << "answered";
            break;
        case StopFate::Refused:
            *out << "refused";
            break;
        case StopFate::Ended:
            *out << "gone with the session";
            break;
    }
}

class StopFateTest : public WorkCycleTest, public ::testing::WithParamInterface<StopFate> {
protected:
    // As the app comes back with the courier at work: the grab list over home, the app
    // delegate on the order routes.
    KROrderListController* atWorkAsTheAppComesBack() {
        auto* list = new KROrderListController;
        list->setDelegate(home);
        stack->pushViewController(list, false);
        settle();
        defaults::setValue(kStartWorkEnableKey, 1);
        autoLoginAnswered();
        EXPECT_EQ(top<KROrderListController>(), list);
        EXPECT_EQ(newOrderListeners(), 1);
        return list;
    }
    // A payload that brings the courier back to home (kind 96), the grab list closed under it.
    void broughtHome() {
        const int infos = countOf(3033);
        ASSERT_EQ(service->deliverRemoteNotification({{"dvFlag", 96}}), 1);
        ASSERT_TRUE(waitForCode(3033, infos + 1));
        answeredSoFar();
        ASSERT_EQ(top<KRHomeController>(), home);
    }
};

// Off work with the stop still out, the grab list has gone, and an order pushed meanwhile reaches
// nobody: no list over home, no new-order sound. Once the stop is no longer out (answered,
// refused, or gone with the session), a courier at work on home has the list raised again by the
// next order.
TEST_P(StopFateTest, AnOrderOverHomeRaisesTheListUnlessTheStopIsOut) {
    const StopFate fate = GetParam();
    logInAs(kApproved);
    KROrderListController* list = atWorkAsTheAppComesBack();
    ASSERT_NE(list, nullptr);

    if (fate == StopFate::Refused) {
        service->fault(3009, "body",
                       {{"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}}, {"count", 1}});
    } else if (fate != StopFate::Answered) {
        service->fault(3009, "wait", {{"count", 1}});
    }
    tapOn(list->afterWorkButton());
    ASSERT_TRUE(waitForCode(3009));
    settle();
    if (fate != StopFate::Refused) {
        ASSERT_EQ(top<KRHomeController>(), home);
    }
    switch (fate) {
        case StopFate::Out:
            break;
        case StopFate::Answered:
            answeredSoFar();
            ASSERT_EQ(workValue(), QJsonValue(0));
            atWorkAsTheAppComesBack();
            broughtHome();
            break;
        case StopFate::Refused:
            answeredSoFar();
            ASSERT_EQ(workValue(), QJsonValue(1));
            ASSERT_NE(top<KROrderListController>(), nullptr) << "at work, and home shown";
            broughtHome();
            break;
        case StopFate::Ended:
            sessionEndsWhileOut(3009);
            logInAgainAs(kApproved);
            ASSERT_EQ(top<KRHomeController>(), home);
            atWorkAsTheAppComesBack();
            broughtHome();
            break;
    }
    if (fate == StopFate::Out) {
        ASSERT_EQ(newOrderListeners(), 0);
        const qsizetype heard = soundsPlayed().size();
        const qsizetype lists = posted.count(kRushOrderNotification);
        ASSERT_EQ(service->pushRoute(kNewOrderRoute,
                                     {{"orList", QJsonArray{QJsonObject{{"orderId", "N1"}}}}}),
                  1);
        // A cancellation pushed after it, on a route still bound, is heard once the order
        // would have been.
        pushCancelled(QStringLiteral("OD20260302102"));
        confirmCancellation();
        EXPECT_EQ(posted.count(kRushOrderNotification), lists) << "the order reached the app";
        EXPECT_FALSE(soundsPlayed().mid(heard).contains("vorlisha.wav"));
    } else {
        ASSERT_EQ(newOrderListeners(), 1);
        pushOrders(QJsonArray{QJsonObject{{"orderId", "N1"}}});
    }
    if (fate != StopFate::Out) {
        auto* raised = top<KROrderListController>();
        ASSERT_NE(raised, nullptr) << "no grab list for the new order";
        EXPECT_EQ(raised->delegate(), home);
        EXPECT_EQ(stack->viewControllers().size(), 2);
        return;
    }
    EXPECT_EQ(top<KRHomeController>(), home) << "a grab list rose over a courier going off work";
    EXPECT_EQ(stack->viewControllers(), QList<ui::ViewController*>{home});
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    EXPECT_EQ(workValue(), QJsonValue(0));
    EXPECT_EQ(newOrderListeners(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fates, StopFateTest,
                         ::testing::Values(StopFate::Out, StopFate::Answered, StopFate::Refused,
                                           StopFate::Ended));

TEST_F(WorkCycleTest, InstalledCustomerAppGetsOnlyTheWarning) {
    logInAs(kApproved);
    app::Application::shared().setOpenableSchemes({"http", "https", "tel", "sms", "vorlisha"});
    const int starts = countOf(3007);
    tapOn(home->rushOrderBtn());
    ui::AlertView* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "警告");
    EXPECT_EQ(alert->message(), "请先卸载Tolvena客户端");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "好的");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "");
    answeredSoFar();
    EXPECT_EQ(countOf(3007), starts);
    EXPECT_TRUE(workValue().isUndefined());
    EXPECT_EQ(newOrderListeners(), 0);
    EXPECT_TRUE(soundsPlayed().isEmpty());
    dismissAlert(alert, 0);
    EXPECT_EQ(top<KRHomeController>(), home);
}

// Tapped again and again while the customer app stays installed, the warning comes each
// time, and the screen holds no more than one alert for it.
TEST_F(WorkCycleTest, RepeatedWarningsLeaveNoAlertsBehind) {
    logInAs(kApproved);
    app::Application::shared().setOpenableSchemes({"http", "https", "tel", "sms", "vorlisha"});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        tapOn(home->rushOrderBtn());
        ui::AlertView* alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "警告");
        dismissAlert(alert, 0);
        EXPECT_FALSE(alert->isVisible());
    }
    EXPECT_LE(home->findChildren<ui::AlertView*>().size(), 1);
    EXPECT_EQ(window->subviews().size(), 1) << "only the stack's view is left on the window";
}

TEST_F(WorkCycleTest, RefusedStartShowsWhyAndStaysOffWork) {
    logInAs(kUncertified);
    defaults::setValue(kStartWorkEnableKey, 1);
    tapOn(home->rushOrderBtn());
    ASSERT_TRUE(waitForCode(3007));
    answeredSoFar();
    EXPECT_EQ(messages(), QStringList{"您的身份信息未审核，无法使用"});
    EXPECT_EQ(workValue(), QJsonValue(0));
    EXPECT_EQ(newOrderListeners(), 0);
    EXPECT_EQ(top<KRHomeController>(), home);
    EXPECT_TRUE(soundsPlayed().isEmpty());
    // The refused start is no longer out: the next tap starts again.
    clearMessages();
    tapOn(home->rushOrderBtn());
    ASSERT_TRUE(waitForCode(3007, 2)) << "the refused start still holds the button";
    answeredSoFar();
}

TEST_F(WorkCycleTest, RefusedStopLeavesTheCourierAtWork) {
    logInAs(kApproved);
    tapOn(home->rushOrderBtn());
    ASSERT_TRUE(waitForCode(3007));
    answeredSoFar();
    auto* list = top<KROrderListController>();
    ASSERT_NE(list, nullptr);
    service->fault(3009, "body",
                   {{"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}},
                    {"count", 1},
                    {"unhandled", true}});
    tapOn(list->afterWorkButton());
    ASSERT_TRUE(waitForCode(3009));
    answeredSoFar();
    EXPECT_EQ(messages(), QStringList{"服务器繁忙"});
    // What the courier is shown agrees: the grab list is back, without the start's sound.
    auto* back = top<KROrderListController>();
    ASSERT_NE(back, nullptr) << "at work, and home shown";
    EXPECT_EQ(back->delegate(), home);
    EXPECT_EQ(stack->viewControllers().size(), 2);
    EXPECT_EQ(workValue(), QJsonValue(1));
    EXPECT_EQ(newOrderListeners(), 1);
    EXPECT_EQ(soundsPlayed(), (QStringList{"start.wav", "stop.wav"}));
    EXPECT_EQ(workStates().value("1001").toInt(), 1);
}

// 0 approved, 1 locked, 2 under review; whether a login with "Start_Work_Enable" 1 resumes work.
class ResumeTest : public WorkCycleTest,
                   public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(ResumeTest, LoginResumesWorkOnlyForAnApprovedUnlockedCourierAtWork) {
    const Courier couriers[] = {kApproved, kLocked, kUnderReview};
    const auto [index, resumes] = GetParam();
    logInAs(couriers[index]);
    defaults::setValue(kStartWorkEnableKey, 1);
    autoLoginAnswered();
    EXPECT_EQ(countOf(3007), resumes ? 1 : 0);
    if (resumes) {
        EXPECT_NE(top<KROrderListController>(), nullptr);
        EXPECT_GE(newOrderListeners(), 1);
        return;
    }
    EXPECT_EQ(top<KRHomeController>(), home);
    for (ui::AlertView* alert : home->findChildren<ui::AlertView*>()) {
        EXPECT_FALSE(alert->isVisible()) << "the alert is for uncertified couriers";
    }
}

INSTANTIATE_TEST_SUITE_P(Couriers, ResumeTest,
                         ::testing::Values(std::pair<int, bool>{0, true},
                                           std::pair<int, bool>{1, false},
                                           std::pair<int, bool>{2, false}));

TEST_F(WorkCycleTest, UncertifiedCourierIsAskedToCertifyAtLoginsSeenOnHome) {
    defaults::setValue(kStartWorkEnableKey, 1);
    // The login screen's own login is posted while that screen is still on top.
    logInAs(kUncertified);
    for (ui::AlertView* shown : home->findChildren<ui::AlertView*>()) {
        EXPECT_FALSE(shown->isVisible());
    }
    autoLoginAnswered();
    ui::AlertView* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "通过快递员认证后可正常接单");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "身份验证");
    EXPECT_EQ(countOf(3007), 0);
    dismissAlert(alert, 1);
    EXPECT_NE(top<KRCompleteInfoController>(), nullptr);
}

TEST_F(WorkCycleTest, CertificationAlertStandsAloneThroughRepeatedLogins) {
    const auto shownAlerts = [this] {
        int count = 0;
        for (ui::AlertView* alert : home->findChildren<ui::AlertView*>()) {
            count += alert->isVisible() ? 1 : 0;
        }
        return count;
    };
    logInAs(kUncertified);
    // Two trips to the background and back while the first alert is still out.
    autoLoginAnswered();
    autoLoginAnswered();
    ASSERT_NE(shownAlert(), nullptr);
    EXPECT_EQ(shownAlerts(), 1);
    dismissAlert(shownAlert(), 0);
    EXPECT_EQ(shownAlerts(), 0) << "no alert left under the one put off";
    EXPECT_EQ(top<KRHomeController>(), home);

    // The next trip asks again, and its "身份验证" still leads to the certification.
    autoLoginAnswered();
    ui::AlertView* again = shownAlert();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(shownAlerts(), 1);
    ASSERT_EQ(again->buttonTitleAtIndex(1), "身份验证");
    dismissAlert(again, 1);
    EXPECT_NE(top<KRCompleteInfoController>(), nullptr);
}

// A start still out when the session ends is answered to nobody: the rush button of the next
// login starts work, and the start that went with the session raises no grab list.
TEST_F(WorkCycleTest, AStartOutWhenTheSessionEndsLeavesTheButtonToTheNextLogin) {
    logInAs(kApproved);
    service->fault(3007, "wait", {{"count", 1}});
    tapOn(home->rushOrderBtn());
    ASSERT_TRUE(waitForCode(3007));
    tapBarLeft();
    settle();
    sessionEndsWhileOut(3007);

    logInAgainAs(kApproved);
    EXPECT_EQ(stack->viewControllers(), QList<ui::ViewController*>{home})
        << "the start that went with the session raised a grab list";
    EXPECT_TRUE(home->rushOrderBtn()->userInteractionEnabled());
    tapOn(home->rushOrderBtn());
    ASSERT_TRUE(waitForCode(3007, 2)) << "the rush button stayed held";
    answeredSoFar();
    EXPECT_NE(top<KROrderListController>(), nullptr);
}

// The session ends while home asks the courier to certify: the question goes with it, and
// nothing stands over the login screen.
TEST_F(WorkCycleTest, TheCertificationQuestionGoesWithTheSession) {
    logInAs(kUncertified);
    autoLoginAnswered();
    ui::AlertView* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    QPointer<ui::Button> certify = alert->buttonAtIndex(1);
    ASSERT_TRUE(certify);
    const QPointF where = certify->convertRect(certify->bounds(), nullptr).center();

    KRLogoutCleanup::endSession(window.get(), KRLogoutCleanup::Stores::Clear);
    settle();
    for (ui::AlertView* shown : home->findChildren<ui::AlertView*>()) {
        EXPECT_FALSE(shown->isVisible()) << "a question outlived the session";
    }
    krtest::tap(window.get(), where);
    settle();
    EXPECT_NE(top<KRLoginController>(), nullptr);
    EXPECT_EQ(stack->viewControllers(), QList<ui::ViewController*>{home});
}

class DispatchGateTest : public WorkCycleTest,
                         public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(DispatchGateTest, DispatchItemOpensForApprovedUnlockedCouriersOnly) {
    const Courier couriers[] = {kApproved, kUnderReview, kLocked};
    const auto [index, refusal] = GetParam();
    logInAs(couriers[index]);
    clearMessages();
    tapBarRight();
    settle();
    if (QString::fromUtf8(refusal).isEmpty()) {
        EXPECT_NE(top<KRDistributeController>(), nullptr);
        EXPECT_TRUE(messages().isEmpty());
    } else {
        EXPECT_EQ(top<KRHomeController>(), home);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(refusal)});
    }
}

INSTANTIATE_TEST_SUITE_P(Couriers, DispatchGateTest,
                         ::testing::Values(std::pair<int, const char*>{0, ""},
                                           std::pair<int, const char*>{
                                               1, "您的身份信息未审核，无法使用"},
                                           std::pair<int, const char*>{2, "您的账户已经被冻结"}));

TEST_F(WorkCycleTest, RushButtonPulsesWhileHomeIsShown) {
    ASSERT_NE(home->animationLayer(), nullptr);
    EXPECT_EQ(home->rushOrderBtn()->subviews(), QList<ui::View*>{home->animationLayer()});
    EXPECT_EQ(home->animationLayer()->subviews().size(), 1) << "the picture over the rings";
    // Away and back: stopped while covered, one pulse again after.
    tapBarLeft();
    settle();
    EXPECT_EQ(home->animationLayer(), nullptr);
    EXPECT_EQ(home->rushOrderBtn()->findChildren<KRRushPulseView*>().size(), 0);
    ASSERT_EQ(home->rushOrderBtn()->subviews().size(), 1) << "the picture stays on the button";
    EXPECT_NE(qobject_cast<ui::ImageView*>(home->rushOrderBtn()->subviews().first()), nullptr);
    stack->popViewController(false);
    settle();
    ASSERT_NE(home->animationLayer(), nullptr);
    EXPECT_EQ(home->rushOrderBtn()->findChildren<KRRushPulseView*>().size(), 1);
}

// Counts the firings of the timers that the home screen's views own, on the manual clock.
class HomeTimerCount {
public:
    HomeTimerCount(clk::ManualClock& clock, KRHomeController* home) : clock_(clock) {
        clock.setFiringObserver([this, home](const clk::Timer& timer) {
            for (const QObject* o = &timer; o; o = o->parent()) {
                if (o == home->view()) {
                    ++fired_;
                    return;
                }
            }
        });
    }
    ~HomeTimerCount() { clock_.setFiringObserver(nullptr); }
    // Firings since the last call.
    int take() { return std::exchange(fired_, 0); }

private:
    clk::ManualClock& clock_;
    int fired_ = 0;
};

TEST_F(WorkCycleTest, PulseRunsOnlyWhileHomeIsOnScreen) {
    logInAs(kApproved);
    HomeTimerCount ticks(clock.clock(), home);
    app::Application& application = app::Application::shared();
    // The app left for a minute (to the app switcher, or on to the background) and back:
    // how often home's timers fired while it was away.
    auto awayAndBack = [&](app::State away) {
        application.setState(away);
        clock->advance(60000);
        settle();
        const int fired = ticks.take();
        application.setState(app::State::Active);
        clock->advance(1000);
        settle();
        return fired;
    };
    auto pulses = [&] { return home->rushOrderBtn()->findChildren<KRRushPulseView*>().size(); };

    clock->advance(1000);
    EXPECT_GT(ticks.take(), 0) << "the pulse moves";

    // Home under the grab list: nothing of it ticks, before or after a trip away.
    KROrderListController* list = startWork();
    ASSERT_NE(list, nullptr);
    ticks.take();
    clock->advance(10000);
    settle();
    EXPECT_EQ(ticks.take(), 0) << "home ticked under the grab list";
    EXPECT_EQ(awayAndBack(app::State::Inactive), 0) << "home ticked while the app was away";
    clock->advance(60000);
    settle();
    EXPECT_EQ(ticks.take(), 0) << "home ticked under the grab list after a trip away";
    EXPECT_EQ(home->animationLayer(), nullptr);
    EXPECT_EQ(pulses(), 0) << "a pulse built for a covered home";

    // Off work: home shows, and so does one pulse, moving.
    tapOn(list->afterWorkButton());
    ASSERT_TRUE(waitForCode(3009));
    settle();
    ASSERT_EQ(top<KRHomeController>(), home);
    EXPECT_EQ(pulses(), 1);
    ticks.take();
    clock->advance(1000);
    EXPECT_GT(ticks.take(), 0) << "the pulse moves once home shows";

    // Home on top: still in the background, moving again on the return.
    EXPECT_EQ(awayAndBack(app::State::Background), 0) << "home ticked in the background";
    EXPECT_EQ(pulses(), 1);
    EXPECT_GT(ticks.take(), 0) << "the pulse moves again";
}

TEST_F(WorkCycleTest, AFrameOfThePulsePaintsOnlyThePulseAndItsPicture) {
    logInAs(kApproved);
    answeredSoFar();
    settle();
    KRRushPulseView* pulse = home->animationLayer();
    ASSERT_NE(pulse, nullptr);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            clock->advance(33);
            QCoreApplication::processEvents();
        }
    };
    frames(3);
    krtest::PaintCount counter;
    frames(30);
    std::map<const QObject*, int> paints = counter.take();
    EXPECT_GE(paints[pulse], 30);
    QStringList others;
    for (const auto& [widget, count] : paints) {
        if (widget != pulse && widget->parent() != pulse) {
            others << QStringLiteral("%1 %2").arg(widget->metaObject()->className()).arg(count);
        }
    }
    EXPECT_TRUE(others.isEmpty()) << others.join(", ").toStdString();
    // And the screen shows what Qt paints with every view in turn.
    EXPECT_LE(krtest::farthestApart(krtest::shownOnScreen(window.get()),
                                    ui::Snapshot::render(window.get(), 1)),
              1);
}

TEST(RushPulseTest, ThreeRingsFourSecondsApartByAThird) {
    clk::ManualClockScope clock;
    KRRushPulseView pulse(QRectF(0, 0, 100, 100));
    struct Case {
        qint64 atMs;
        int ring;
        double scale;
        double opacity;
    };
    // Ring i starts i * 4/3 s after the pulse; before that it holds its first look.
    const Case cases[] = {
        {0, 0, 0.2, 1},       {1000, 0, 0.525, 0.5}, {1000, 1, 0.2, 1}, {1333, 1, 0.2, 1},
        {2000, 0, 0.85, 0.3}, {2334, 1, 0.525, 0.5}, {2666, 2, 0.2, 1}, {3000, 0, 1.175, 0.15},
        {4000, 0, 0.2, 1},    {4667, 2, 0.85, 0.3},  {5334, 1, 0.2, 1}, {8000, 0, 0.2, 1},
    };
    qint64 now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.atMs << " ms, ring " << c.ring);
        clock->advance(c.atMs - now);
        now = c.atMs;
        EXPECT_NEAR(pulse.ringScale(c.ring), c.scale, 0.001);
        EXPECT_NEAR(pulse.ringOpacity(c.ring), c.opacity, 0.001);
    }
}

// The phone's clock set back or forward (by the courier, or by a network time correction): the
// rings go on growing in their own time, never standing still until the clock is back where it
// was.
TEST(RushPulseTest, RingsGoOnWhateverTheClockIsSetTo) {
    for (const krtest::ClockSetting& c : krtest::ClockSetting::all()) {
        SCOPED_TRACE(c.name);
        clk::ManualClockScope clock;
        KRRushPulseView pulse(QRectF(0, 0, 100, 100));
        clock->advance(1000);
        clock->setNowMs(clock->nowMs() + c.stepMs);
        clock->advance(1000);
        EXPECT_NEAR(pulse.ringScale(0), 0.85, 0.001);
        EXPECT_NEAR(pulse.ringOpacity(0), 0.3, 0.001);
    }
}

}  // namespace workcycletest

#include "../HomeTest.h"

#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/KRWebViewController.h"
#include "Contact/Dispatch/KRDistributeController.h"
#include "Defaults/Defaults.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/OrderViews/KROrdersTableViewCell.h"
#include "Home/OrderViews/KRRushSuccessView.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "Notifications/NotificationCenter.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/CyclingLabel.h"
#include "UI/Text/Label.h"
#include "UI/Views/LayerEffect.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <ostream>
#include <string>

namespace grablisttest {

using krtest::tap;
using krtest::waitUntil;

// What devservice offers the approved courier (1001), in its order: tips 0, 5 and 0.
const QStringList kOffered{"OD20260302101", "OD20260302102", "OD20260302103"};
const QString kSprint = QStringLiteral("三月接单冲刺，多接多得");
const QString kRain = QStringLiteral("雨天取件请注意安全");

qreal painted(const ui::View* view) {
    const auto* effect = qobject_cast<const ui::LayerEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1;
}

// The grab list as the courier reaches it: logged in on home, work started with the rush
// button, the list pushed over home with the offered orders and the activities in.
class GrabListTest : public krtest::HomeTest {
protected:
    void logInAndStartWork() {
        logInAs(kApproved);
        list = startWork();
        ASSERT_NE(list, nullptr);
    }
    QStringList shownIds() const {
        QStringList ids;
        for (const KROrderDetail& order : list->orders()) {
            ids << order.orderId;
        }
        return ids;
    }
    const KROrderDetail* shown(const QString& orderId) const {
        for (const KROrderDetail& order : list->orders()) {
            if (order.orderId == orderId) {
                return &order;
            }
        }
        return nullptr;
    }
    // The list asked for again, as choosing the grab-list segment does, and answered.
    void reloadFromService() {
        const int lists = countOf(3051);
        chooseSegment(1);
        chooseSegment(0);
        ASSERT_TRUE(waitForCode(3051, lists + 1));
        answeredSoFar();
    }
    void grabRow(int row) {
        auto* cell = qobject_cast<KROrdersTableViewCell*>(
            list->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        tapOn(cell->orderButton());
    }
    QList<KRRushSuccessView*> toasts() const { return window->findChildren<KRRushSuccessView*>(); }
    QJsonArray grabbedBy(const char* userId) {
        return service->control("GET", QStringLiteral("orders"))
            .value("unfinished")
            .toObject()
            .value(userId)
            .toArray();
    }
    QString tickerText() const { return list->cyclingLabel()->text(); }
    // The courier pulls the list down from its top and lets go: the list is asked for again.
    void pullDown() {
        ui::TableView* table = list->tableView();
        table->setContentOffset(table->minimumOffset());
        const QPointF middle = table->convertRect(table->bounds(), nullptr).center();
        krtest::drag(window.get(), middle - QPointF(0, 150), middle + QPointF(0, 150));
    }

    KROrderListController* list = nullptr;
};

TEST_F(GrabListTest, ShowsTheOfferedOrdersAsListedAfterTheParameters) {
    logInAndStartWork();
    EXPECT_EQ(shownIds(), kOffered) << "in the service's order, tips 0, 5, 0 unsorted";
    const QList<int> codes = receivedCodes();
    const qsizetype from = codes.lastIndexOf(3007);
    EXPECT_EQ(codes.mid(from + 1, 3), (QList<int>{3072, 3051, 3054}));
    EXPECT_FALSE(list->showsEmptyPage());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

TEST_F(GrabListTest, PushedOrdersMergeByIdAndSortByTipThenTimeText) {
    logInAndStartWork();
    struct Case {
        const char* name;
        QJsonArray pushed;
        QStringList shown;
        const char* keptId;    // the record whose copy is checked
        const char* keptAddr;  // its "rAddr" (the list's own record has the fixture's)
    };
    const Case cases[] = {
        {"a copy of a listed order",
         {QJsonObject{{"orderId", "OD20260302101"}, {"tip", 9}, {"rAddr", "pushed"}}},
         {"OD20260302102", "OD20260302101", "OD20260302103"},
         "OD20260302101",
         "北京市朝阳区建国路93号"},
        {"one id twice in a push",
         {QJsonObject{{"orderId", "N1"}, {"tip", 1}, {"sTime", "1"}, {"rAddr", "first"}},
          QJsonObject{{"orderId", "N1"}, {"tip", 3}, {"rAddr", "second"}}},
         {"OD20260302102", "N1", "OD20260302101", "OD20260302103"},
         "N1",
         "first"},
        {"tips 0 and 0.5",
         {QJsonObject{{"orderId", "T0"}, {"tip", 0}, {"sTime", "99999999999999"}},
          QJsonObject{{"orderId", "T5"}, {"tip", 0.5}, {"sTime", "0"}}},
         {"OD20260302102", "T5", "T0", "OD20260302101", "OD20260302103"},
         "",
         ""},
        // As texts "9" is the larger and "10" the smallest of the times here.
        {"sTime 9 and 10",
         {QJsonObject{{"orderId", "S10"}, {"tip", 0}, {"sTime", "10"}},
          QJsonObject{{"orderId", "S9"}, {"tip", 0}, {"sTime", "9"}}},
         {"OD20260302102", "S9", "OD20260302101", "OD20260302103", "S10"},
         "",
         ""},
        {"records without an id",
         {QJsonObject{{"tip", 3}, {"rAddr", "a"}}, QJsonObject{{"tip", 3}, {"rAddr", "b"}}},
         {"OD20260302102", "", "", "OD20260302101", "OD20260302103"},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reloadFromService();
        ASSERT_EQ(shownIds(), kOffered);
        pushOrders(c.pushed);
        EXPECT_EQ(shownIds(), c.shown);
        if (*c.keptId) {
            const KROrderDetail* kept = shown(QString::fromUtf8(c.keptId));
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->rAddr, QString::fromUtf8(c.keptAddr));
        }
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), c.shown.size());
    }
    // Records alike in both keys keep their order: "a" pushed before "b".
    EXPECT_EQ(list->orders()[1].rAddr, "a");
    EXPECT_EQ(list->orders()[2].rAddr, "b");

    // A list reply after pushes: exactly the reply, in its order.
    reloadFromService();
    EXPECT_EQ(shownIds(), kOffered);
}

TEST_F(GrabListTest, OrdersPushedWhileCoveredAreNotAdded) {
    logInAndStartWork();
    tapBarLeft();
    settle();
    ASSERT_NE(top<KRMyCenterController>(), nullptr);
    pushOrders({QJsonObject{{"orderId", "C1"}, {"tip", 1}}});
    EXPECT_EQ(shownIds(), kOffered);

    const int lists = countOf(3051);
    stack->popViewController(false);
    settle();
    ASSERT_TRUE(waitForCode(3051, lists + 1)) << "asked for again on its return";
    answeredSoFar();
    EXPECT_EQ(shownIds(), kOffered);
    // Shown again, it takes pushes again.
    pushOrders({QJsonObject{{"orderId", "C2"}, {"tip", 1}}});
    EXPECT_TRUE(shownIds().contains("C2"));
}

TEST_F(GrabListTest, GrabRemovesTheRowAtOnceAndASuccessShowsTheToastFor1850Ms) {
    logInAndStartWork();
    const int lists = countOf(3051);
    grabRow(0);
    EXPECT_EQ(shownIds(), kOffered.mid(1)) << "gone before any answer";
    ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
    const std::optional<QJsonObject> sent = receivedWithCode(3008);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->value("body")["orderId"], "OD20260302101");
    EXPECT_FALSE(sent->value("body")["devId"].toString().isEmpty());
    EXPECT_EQ(grabbedBy("1001"), QJsonArray{"OD20260302101"});

    QPointer<KRRushSuccessView> toast = toasts().first();
    EXPECT_EQ(toast->titleText(), "抢单成功");
    clock->advance(1849);
    ASSERT_TRUE(toast);
    EXPECT_GT(painted(toast), 0);
    clock->advance(1);
    krtest::flushDeletes();
    EXPECT_FALSE(toast);
    EXPECT_EQ(countOf(3051), lists) << "the list is not asked for again";
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(GrabListTest, RefusedGrabShowsTheReasonAndTheRowStaysAway) {
    logInAndStartWork();
    // An order the service never offered: another courier's, or one taken since.
    pushOrders({QJsonObject{{"orderId", "GONE1"}, {"tip", 9}}});
    ASSERT_EQ(shownIds().first(), "GONE1");
    const int lists = countOf(3051);
    grabRow(0);
    ASSERT_TRUE(waitForCode(3008));
    answeredSoFar();
    EXPECT_EQ(messages(), QStringList{"订单已被抢"});
    EXPECT_EQ(shownIds(), (QStringList{"OD20260302102", "OD20260302101", "OD20260302103"}))
        << "as the push sorted them, without the refused one";
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(countOf(3051), lists);
    EXPECT_TRUE(grabbedBy("1001").isEmpty());
}

// Two taps on the first row's "接单" grab the order tapped and no other, each grab told: while
// a grab is out no row takes a tap, even once the row below has slid up into the tapped one's
// place; and a double tap's second tap, 200 ms on, lands on that row while it slides, which
// takes none, however soon the service has answered.
TEST_F(GrabListTest, OneGrabAtATimeAndNoTapOnARowStillSliding) {
    logInAndStartWork();
    struct Case {
        const char* name;
        // The service answers the first grab before the second tap, or holds it until after.
        bool answeredBeforeTheSecondTap;
        qint64 secondTapMs;
        QString tapped;
        QStringList left;
    };
    const Case cases[] = {
        {"answer held, rows still",
         false,
         400,
         "OD20260302101",
         {"OD20260302102", "OD20260302103"}},
        {"answer in, a double tap", true, 200, "OD20260302102", {"OD20260302103"}},
    };
    QJsonArray grabbed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMessages();
        auto* cell =
            qobject_cast<KROrdersTableViewCell*>(list->tableView()->cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->orderDetail().orderId, c.tapped);
        const QPointF at =
            cell->orderButton()->convertRect(cell->orderButton()->bounds(), nullptr).center();
        const int grabs = countOf(3008);
        if (!c.answeredBeforeTheSecondTap) {
            service->fault(3008, "wait", {{"count", 1}});
        }
        tap(window.get(), at);
        if (c.answeredBeforeTheSecondTap) {
            ASSERT_TRUE(replyHandled(3008, grabs + 1));
        } else {
            ASSERT_TRUE(waitForCode(3008, grabs + 1));
        }
        clock->advance(c.secondTapMs);
        tap(window.get(), at);
        if (!c.answeredBeforeTheSecondTap) {
            EXPECT_EQ(releaseAwaited(), 1);
        }
        answeredSoFar();
        EXPECT_EQ(countOf(3008), grabs + 1) << "the second tap grabbed";
        grabbed.append(c.tapped);
        EXPECT_EQ(grabbedBy("1001"), grabbed);
        EXPECT_EQ(shownIds(), c.left);
        EXPECT_EQ(toasts().size(), 1) << "the grab was not told";
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
        clock->advance(2000);
        krtest::flushDeletes();
        ASSERT_TRUE(toasts().isEmpty());
    }
}

// How the list came to be asked for while the courier grabbed.
enum class Asked {
    Pulled,
    // Shown again, back from the "my" page.
    Appeared,
    // The login notice of the reconnection's auto-login.
    LoggedIn,
};

// What became of the grab by the time the list's answer landed.
enum class Grab {
    Granted,
    // Still out: the service answers the grab after the list.
    StillOut,
    // Refused, the service offering the order still.
    Refused,
};

struct GrabRow {
    const char* name;
    Asked asked;
    Grab grab;
    // What the list asked for after both answers shows.
    QStringList listedNext;
};

void PrintTo(const GrabRow& row, std::ostream* os) {
    *os << row.name;
}

class GrabWhileTheListIsOut : public GrabListTest, public testing::WithParamInterface<GrabRow> {
protected:
    void ask(Asked how) {
        switch (how) {
            case Asked::Pulled:
                pullDown();
                break;
            case Asked::Appeared:
                tapBarLeft();
                settle();
                ASSERT_NE(top<KRMyCenterController>(), nullptr);
                stack->popViewController(false);
                settle();
                ASSERT_EQ(top<KROrderListController>(), list);
                break;
            case Asked::LoggedIn:
                autoLoginAnswered();
                break;
        }
    }
};

// The service answers the list as it stood when it was asked, before it heard of the grab:
// the order grabbed meanwhile is among those it lists. That answer never offers it again,
// whatever became of the grab; the list asked for next shows what the service offers by
// then, a refused order it still offers included.
TEST_P(GrabWhileTheListIsOut, TheListsAnswerLeavesTheGrabbedOrderAway) {
    const GrabRow& row = GetParam();
    logInAndStartWork();
    ASSERT_EQ(shownIds(), kOffered);
    const int lists = countOf(3051);
    service->fault(3051, "wait", {{"count", 1}});
    ask(row.asked);
    ASSERT_TRUE(waitForCode(3051, lists + 1));
    if (row.grab == Grab::StillOut) {
        service->fault(3008, "wait", {{"count", 1}});
    } else if (row.grab == Grab::Refused) {
        service->fault(3008, "body",
                       {{"count", 1},
                        {"unhandled", true},
                        {"body", QJsonObject{{"code", 202}, {"msg", "订单已被抢"}}}});
    }
    grabRow(0);
    ASSERT_TRUE(waitForCode(3008));
    if (row.grab != Grab::StillOut) {
        ASSERT_TRUE(replyHandled(3008));
    }
    // Kept in the order asked: the list's answer lands first.
    EXPECT_EQ(releaseAwaited(), row.grab == Grab::StillOut ? 2 : 1);
    ASSERT_TRUE(replyHandled(3051, lists + 1));
    answeredSoFar();
    EXPECT_EQ(shownIds(), kOffered.mid(1)) << "the grabbed order offered again";
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(countOf(3008), 1);
    EXPECT_EQ(toasts().size(), row.grab == Grab::Refused ? 0 : 1);
    EXPECT_EQ(messages(), row.grab == Grab::Refused ? QStringList{"订单已被抢"} : QStringList{});

    clearMessages();
    pullDown();
    ASSERT_TRUE(replyHandled(3051, lists + 2));
    answeredSoFar();
    EXPECT_EQ(shownIds(), row.listedNext);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

const GrabRow kGrabRows[] = {
    {"PulledGranted", Asked::Pulled, Grab::Granted, kOffered.mid(1)},
    {"PulledGrabStillOut", Asked::Pulled, Grab::StillOut, kOffered.mid(1)},
    {"PulledRefused", Asked::Pulled, Grab::Refused, kOffered},
    {"AppearedGranted", Asked::Appeared, Grab::Granted, kOffered.mid(1)},
    {"LoggedInGranted", Asked::LoggedIn, Grab::Granted, kOffered.mid(1)},
};

INSTANTIATE_TEST_SUITE_P(Grabs, GrabWhileTheListIsOut, testing::ValuesIn(kGrabRows),
                         [](const testing::TestParamInfo<GrabRow>& info) {
                             return std::string(info.param.name);
                         });

// When an order is pushed, against the list asked for by a pull.
enum class Pushed {
    OnceAnswered,         // after the list's answer has landed
    WhileOut,             // while the list's answer is out
    WhileOutThenGrabbed,  // while it is out, and grabbed before the answer lands
};

struct PushRow {
    const char* name;
    Pushed pushed;
    QStringList shown;
};

void PrintTo(const PushRow& row, std::ostream* os) {
    *os << row.name;
}

class PushWhileTheListIsOut : public GrabListTest, public testing::WithParamInterface<PushRow> {};

// The service builds the list's answer as the list is asked for: an order pushed after that is
// missing from it. Pushed while the answer is out, the order is kept through the answer, as if
// pushed after it; grabbed meanwhile, it stays away once the answer lands.
TEST_P(PushWhileTheListIsOut, TheAnswerKeepsTheOrdersPushedSinceItWasAsked) {
    const PushRow& row = GetParam();
    logInAndStartWork();
    const QJsonArray pushed{QJsonObject{{"orderId", "P1"}, {"tip", 9}}};
    const int lists = countOf(3051);
    service->fault(3051, "wait", {{"count", 1}});
    pullDown();
    ASSERT_TRUE(waitForCode(3051, lists + 1));
    if (row.pushed != Pushed::OnceAnswered) {
        pushOrders(pushed);
        EXPECT_EQ(shownIds().first(), "P1") << "listed as soon as pushed";
    }
    if (row.pushed == Pushed::WhileOutThenGrabbed) {
        // An order the service never offered the courier: the grab is refused.
        grabRow(0);
        ASSERT_TRUE(replyHandled(3008));
        EXPECT_FALSE(shownIds().contains("P1"));
    }
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(3051, lists + 1));
    answeredSoFar();
    if (row.pushed == Pushed::OnceAnswered) {
        pushOrders(pushed);
    }
    EXPECT_EQ(shownIds(), row.shown);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), row.shown.size());
}

const PushRow kPushRows[] = {
    {"OnceAnswered",
     Pushed::OnceAnswered,
     {"P1", "OD20260302102", "OD20260302101", "OD20260302103"}},
    {"WhileOut", Pushed::WhileOut, {"P1", "OD20260302102", "OD20260302101", "OD20260302103"}},
    // Without the order the answer is the service's list, in the service's order.
    {"WhileOutThenGrabbed", Pushed::WhileOutThenGrabbed, kOffered},
};

INSTANTIATE_TEST_SUITE_P(Pushes, PushWhileTheListIsOut, testing::ValuesIn(kPushRows),
                         [](const testing::TestParamInfo<PushRow>& info) {
                             return std::string(info.param.name);
                         });

// A grab the service grants is the courier's order whatever became of the list: one answered
// once the courier has gone off work is told over home.
TEST_F(GrabListTest, AGrabAnsweredAfterOffWorkIsStillTold) {
    logInAndStartWork();
    service->fault(3008, "wait", {{"count", 1}});
    grabRow(0);
    ASSERT_TRUE(waitForCode(3008));
    tapOn(list->afterWorkButton());
    ASSERT_TRUE(waitForCode(3009));
    settle();
    ASSERT_EQ(top<KRHomeController>(), home);
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(3008));
    answeredSoFar();
    EXPECT_EQ(toasts().size(), 1);
    EXPECT_EQ(grabbedBy("1001"), QJsonArray{"OD20260302101"});
}

// A failed list reply empties the list and says why; an empty one shows the empty page.
TEST_F(GrabListTest, FailedListReplyEmptiesTheListWithItsText) {
    logInAndStartWork();
    service->fault(3051, "body",
                   {{"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}}, {"count", 1}});
    reloadFromService();
    EXPECT_TRUE(list->orders().isEmpty());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(list->showsEmptyPage());
    EXPECT_TRUE(messages().contains("服务器繁忙"));

    clearMessages();
    reloadFromService();
    EXPECT_EQ(shownIds(), kOffered);
    EXPECT_FALSE(list->showsEmptyPage());

    service->fault(3051, "body", {{"body", QJsonObject{{"code", 200}, {"msg", ""}}}, {"count", 1}});
    reloadFromService();
    EXPECT_TRUE(list->orders().isEmpty());
    EXPECT_TRUE(list->showsEmptyPage());
}

// An element of a list that is no dictionary (null, a number, a text, a list, a flag) is no
// order and no activity: only the dictionaries become rows, whether the list came as the
// list reply or as a push.
TEST_F(GrabListTest, ElementsThatAreNoDictionariesNeverBecomeRows) {
    logInAndStartWork();
    const QJsonArray mixed{QJsonValue::Null,
                           QJsonObject{{"orderId", "G1"}, {"tip", 1}},
                           5,
                           "x",
                           QJsonArray{},
                           true,
                           QJsonObject{{"orderId", "G2"}, {"tip", 2}}};
    struct Case {
        const char* name;
        std::function<void()> deliver;
        QStringList shown;
    };
    const Case cases[] = {
        {"the list reply",
         [&] {
             service->fault(3051, "body",
                            {{"body", QJsonObject{{"code", 200}, {"msg", ""}, {"orList", mixed}}},
                             {"count", 1}});
             reloadFromService();
         },
         {"G1", "G2"}},
        {"a push over the offered orders, sorted in by tip",
         [&] {
             reloadFromService();
             pushOrders(mixed);
         },
         {"OD20260302102", "G2", "G1", "OD20260302101", "OD20260302103"}},
        {"the offered orders with others around and between them",
         [&] {
             service->fault(3051, "wrong-kinds", {{"kind", "elements"}, {"count", 1}});
             reloadFromService();
         },
         kOffered},
        {"a push of nothing but others",
         [&] {
             reloadFromService();
             pushOrders({QJsonValue::Null, 0, "", QJsonArray{}, false});
         },
         // Sorted by tip, as after any push.
         {"OD20260302102", "OD20260302101", "OD20260302103"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.deliver();
        EXPECT_EQ(shownIds(), c.shown);
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), c.shown.size());
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    }

    // The activities with others among them: the ticker runs the two texts only.
    service->fault(3054, "wrong-kinds", {{"kind", "elements"}, {"count", 1}});
    reloadFromService();
    EXPECT_EQ(list->activityNews(), (QStringList{kSprint, kRain}));
    EXPECT_EQ(tickerText(), kSprint);
}

TEST_F(GrabListTest, TickerCyclesEveryFiveSecondsWithACrossFade) {
    logInAndStartWork();
    ASSERT_EQ(list->activityNews(), (QStringList{kSprint, kRain}));
    EXPECT_EQ(tickerText(), kSprint);
    EXPECT_EQ(list->newsBroadcastView()->frame().height(), 30);
    EXPECT_EQ(list->tableView()->frame().top(), 94);

    // Back in the app the ticker starts afresh from the first text: its clock starts now.
    app::Application::shared().setState(app::State::Inactive);
    app::Application::shared().setState(app::State::Active);
    clock->advance(4999);
    EXPECT_EQ(tickerText(), kSprint);
    clock->advance(1 + 375);
    EXPECT_EQ(tickerText(), kRain);
    ui::CyclingLabel* label = list->cyclingLabel();
    EXPECT_GT(painted(label->currentLabel()), 0.2);
    EXPECT_LT(painted(label->currentLabel()), 0.8);
    EXPECT_GT(painted(label->otherLabel()), 0.2);
    EXPECT_EQ(label->otherLabel()->text(), kSprint);
    clock->advance(375);
    EXPECT_EQ(painted(label->currentLabel()), 1);
    EXPECT_EQ(painted(label->otherLabel()), 0);
    clock->advance(5000 - 750);
    EXPECT_EQ(tickerText(), kSprint) << "round again";
    EXPECT_EQ(list->currentIndex(), 0);

    // One text still ticks, and shows it again.
    service->fault(
        3054, "body",
        {{"body", QJsonObject{{"code", 200}, {"acList", QJsonArray{QJsonObject{{"des", kRain}}}}}},
         {"count", 1}});
    reloadFromService();
    EXPECT_EQ(tickerText(), kRain);
    clock->advance(5000);
    EXPECT_EQ(label->otherLabel()->text(), kRain) << "faded into itself";
    EXPECT_TRUE(list->tickerRunning());

    // None: the bar folds away, the table starts under the bar, and a return to the app
    // starts no timer.
    service->fault(3054, "body",
                   {{"body", QJsonObject{{"code", 200}, {"acList", QJsonArray()}}}, {"count", 1}});
    reloadFromService();
    EXPECT_EQ(list->newsBroadcastView()->frame().height(), 0);
    EXPECT_EQ(list->tableView()->frame(), QRectF(0, 64, 375, 667 - 64));
    app::Application::shared().setState(app::State::Inactive);
    app::Application::shared().setState(app::State::Active);
    EXPECT_FALSE(list->tickerRunning());
}

TEST_F(GrabListTest, TickerStopsWhileCoveredOrInTheBackground) {
    logInAndStartWork();
    ASSERT_TRUE(list->tickerRunning());
    app::Application::shared().setState(app::State::Inactive);
    EXPECT_FALSE(list->tickerRunning());
    app::Application::shared().setState(app::State::Active);
    EXPECT_TRUE(list->tickerRunning());
    EXPECT_EQ(tickerText(), kSprint) << "from the first text again";
    tapBarLeft();
    settle();
    EXPECT_FALSE(list->tickerRunning());
}

// The activities' answer comes late, once another screen covers the list: the ticker it
// starts waits for the list to show.
TEST_F(GrabListTest, ATickerStartedByALateAnswerWhileCoveredWaitsForTheList) {
    logInAndStartWork();
    service->fault(3054, "wait", {{"count", 1}});
    const int asked = countOf(3054);
    chooseSegment(1);
    chooseSegment(0);
    ASSERT_TRUE(waitForCode(3054, asked + 1));
    stack->pushViewController(new ui::ViewController, false);
    settle();
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(3054, asked + 1));
    settle();
    EXPECT_EQ(tickerText(), kSprint);
    EXPECT_FALSE(list->tickerRunning()) << "covered";
    clock->advance(12000);
    EXPECT_EQ(list->currentIndex(), 0) << "no turn while covered";
    EXPECT_EQ(tickerText(), kSprint);

    stack->popViewController(false);
    settle();
    answeredSoFar();
    EXPECT_TRUE(list->tickerRunning());
}

TEST_F(GrabListTest, TickerOpensTheShownActivitysWebPageOnly) {
    logInAndStartWork();
    const QPointF bar(200, 79);
    tap(window.get(), bar);
    settle();
    auto* page = top<KRWebViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navTitle, kSprint);
    EXPECT_EQ(
        page->URLString,
        QStringLiteral("http://127.0.0.1:%1/res/res/acts/202603/sprint.html").arg(service->port()));
    stack->popViewController(false);
    settle();
    answeredSoFar();

    // The addresses 活动消息 opens, and only those: a page of the web as the page screen
    // reads it, blanks and brackets as written in a query, and nothing of another scheme.
    const QString sprint =
        QStringLiteral("http://127.0.0.1:%1/res/res/acts/202603/sprint.html").arg(service->port());
    // Each under a text of its own, in an answer of its own.
    const struct {
        const char* text;
        QString address;
        bool opens;
    } cases[] = {
        {"查询里有空格", sprint + "?from=grab list", true},
        {"查询里有括号", sprint + "?tag={三月}|冲刺", true},
        {"脚本", "javascript:alert(1)", false},
        {"文件", "file:///etc/passwd", false},
        {"另一个应用", "vorlisha://order/1", false},
        {"相对地址", "acts/202603/rain.html", false},
        {"前面有空格", " " + sprint, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        service->fault(
            3054, "body",
            {{"body", QJsonObject{{"code", 200},
                                  {"acList",
                                   QJsonArray{QJsonObject{{"des", c.text}, {"url", c.address}}}}}},
             {"count", 1}});
        reloadFromService();
        ASSERT_EQ(tickerText(), c.text);
        tap(window.get(), bar);
        settle();
        auto* opened = top<KRWebViewController>();
        ASSERT_EQ(opened != nullptr, c.opens);
        if (opened) {
            EXPECT_EQ(opened->URLString, c.address);
            stack->popViewController(false);
            settle();
            answeredSoFar();
        }
        EXPECT_EQ(top<KROrderListController>(), list);
    }
}

TEST_F(GrabListTest, MyOrdersSegmentEmbedsTheListAndCoversTheOffWorkButton) {
    logInAndStartWork();
    chooseSegment(1);
    KRFinishedListController* mine = list->myOrderVC();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->parentViewController(), list);
    EXPECT_FALSE(mine->view()->hidden());
    EXPECT_EQ(mine->view()->frame(), QRectF(0, 64, 375, 667 - 64));
    EXPECT_TRUE(list->tableView()->hidden());
    answeredSoFar();
    // Once as it appears with the grab list, once for the segment chosen.
    EXPECT_EQ(countOf(3101), 2);
    EXPECT_FALSE(list->tickerRunning());
    // "下班" lies under the embedded list: a tap there opens the order row over it, and work
    // goes on. Back on the grab list, the embedded list, shown with it, asks again.
    tapOn(list->afterWorkButton());
    settle();
    EXPECT_NE(top<KRFinishedDetailController>(), nullptr);
    EXPECT_EQ(countOf(3009), 0);
    stack->popViewController(false);
    settle();
    EXPECT_EQ(top<KROrderListController>(), list);
    answeredSoFar();
    EXPECT_EQ(countOf(3101), 3);

    const int lists = countOf(3051);
    const int activities = countOf(3054);
    chooseSegment(0);
    EXPECT_TRUE(mine->view()->hidden());
    EXPECT_FALSE(list->tableView()->hidden());
    ASSERT_TRUE(waitForCode(3051, lists + 1));
    ASSERT_TRUE(waitForCode(3054, activities + 1));
    chooseSegment(1);
    EXPECT_EQ(list->myOrderVC(), mine) << "made once";
    answeredSoFar();
    EXPECT_EQ(countOf(3101), 4);
}

TEST_F(GrabListTest, OffWorkWithoutADelegateOnlyClosesTheList) {
    logInAndStartWork();
    list->setDelegate(nullptr);
    tapOn(list->afterWorkButton());
    EXPECT_EQ(top<KRHomeController>(), home) << "gone at once, without animation";
    answeredSoFar();
    EXPECT_EQ(countOf(3009), 0);
    EXPECT_EQ(defaults::value(kStartWorkEnableKey), QJsonValue(1));
}

// Unlike home's item of the same name, the list's "派件" asks nothing of the account.
TEST_F(GrabListTest, DispatchOpensForAnUncertifiedCourier) {
    logInAs(kUncertified);
    auto* shown = new KROrderListController;
    shown->setDelegate(home);
    stack->pushViewController(shown, false);
    settle();
    clearMessages();
    tapBarRight();
    settle();
    EXPECT_NE(top<KRDistributeController>(), nullptr);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(GrabListTest, UnreadDotFollowsTheCountAlsoWhileCovered) {
    logInAndStartWork();
    EXPECT_FALSE(list->redBubbleLabel()->hidden()) << "home's count at login: three unread";

    // Covered, it still asks when told to, for what is newer than the stored time.
    tapBarLeft();
    settle();
    const QString later = QStringLiteral("1772500000000");
    defaults::setValue(KRHomeController::kRedBubbleTimeKey, later);
    const int asked = countOf(3055);
    notes::NotificationCenter::defaultCenter().post(kRedBubbleNotification);
    ASSERT_TRUE(waitForCode(3055, asked + 2)) << "home and the covered list both ask";
    answeredSoFar();
    const QJsonArray requests = received("request");
    int withTime = 0;
    for (const QJsonValue& request : requests) {
        withTime += request["body"]["code"] == 3055 && request["body"]["nlTime"] == later;
    }
    EXPECT_EQ(withTime, 2);
    EXPECT_TRUE(list->redBubbleLabel()->hidden());
    EXPECT_EQ(defaults::value(KRHomeController::kRedBubbleInfoKey).toObject().value("nNum"), 0);

    // On its return the stored count decides.
    defaults::setValue(KRHomeController::kRedBubbleInfoKey, QJsonObject{{"nNum", 2}});
    stack->popViewController(false);
    settle();
    EXPECT_FALSE(list->redBubbleLabel()->hidden());
}

}  // namespace grablisttest

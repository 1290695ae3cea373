#include "../HomeTest.h"

#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/OrderViews/KROrdersTableViewCell.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "NightRoads.h"
#include "TestSupport.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QMap>

namespace grablistdaytest {

// How the night of 2 to 3 March passes the courier's grab list by.
enum class Road {
    // The list on screen at midnight.
    Shown,
    // The "my" page over the list at midnight; back on the list after it, its new list still
    // unanswered.
    Covered,
    // The app in the background at midnight, and back in front after it.
    Background,
    // The app in the background, the phone's clock set on past midnight meanwhile.
    ClockSet,
};

// The courier at work ten minutes before midnight, three orders pushed to the list: one due
// before midnight, one the next morning and one the morning after.
class GrabListDayTest : public krtest::BeforeMidnight<krtest::HomeTest, Road> {
protected:
    // The deadlines the rows on screen show, by order.
    QMap<QString, QString> deadlines() const {
        QMap<QString, QString> shown;
        for (const ui::IndexPath& path : list->tableView()->indexPathsForVisibleRows()) {
            if (auto* cell = qobject_cast<KROrdersTableViewCell*>(
                    list->tableView()->cellForRowAtIndexPath(path))) {
                shown.insert(cell->orderDetail().orderId, cell->timeLabel()->text());
            }
        }
        return shown;
    }
    // The rows of the three orders pushed, which come first by their tips.
    QMap<QString, QString> pushedDeadlines() const {
        QMap<QString, QString> shown = deadlines();
        QMap<QString, QString> pushed;
        for (const char* id : {"LATE", "MORNING", "AFTER"}) {
            pushed.insert(id, shown.value(id, "(not on screen)"));
        }
        return pushed;
    }

    KROrderListController* list = nullptr;
};

TEST_P(GrabListDayTest, DeadlinesAreNamedAsOfTheDayTheCourierSeesThem) {
    logInAs(kApproved);
    list = startWork();
    ASSERT_NE(list, nullptr);
    pushOrders({
        QJsonObject{
            {"orderId", "LATE"}, {"tip", 9}, {"time", QString::number(krtest::marchMs(2, 23, 55))}},
        QJsonObject{{"orderId", "MORNING"},
                    {"tip", 8},
                    {"time", QString::number(krtest::marchMs(3, 9, 0))}},
        QJsonObject{
            {"orderId", "AFTER"}, {"tip", 7}, {"time", QString::number(krtest::marchMs(4, 10, 0))}},
    });
    const QMap<QString, QString> evening{{"LATE", "今天 23:55前取件"},
                                         {"MORNING", "明天 09:00前取件"},
                                         {"AFTER", "后天 10:00前取件"}};
    ASSERT_EQ(pushedDeadlines(), evening);

    app::Application& application = app::Application::shared();
    const int lists = countOf(3051);
    switch (GetParam().road) {
        case Road::Shown:
            clock->advance(15 * 60 * 1000);
            settle();
            break;
        case Road::Covered:
            tapBarLeft();
            settle();
            ASSERT_NE(top<KRMyCenterController>(), nullptr);
            clock->advance(15 * 60 * 1000);
            // Back on the list, which asks for its orders again: the answer is yet to come.
            service->fault(3051, "wait", {{"count", 1}});
            stack->popViewController(false);
            settle();
            ASSERT_EQ(top<KROrderListController>(), list);
            ASSERT_TRUE(waitForCode(3051, lists + 1));
            break;
        case Road::Background:
            application.setState(app::State::Background);
            clock->advance(15 * 60 * 1000);
            application.setState(app::State::Active);
            settle();
            break;
        case Road::ClockSet:
            application.setState(app::State::Background);
            // Within the socket's heartbeat, so that the service still knows the courier on it.
            clock->setNowMs(krtest::marchMs(3, 0, 40));
            application.setState(app::State::Active);
            settle();
            break;
    }
    ASSERT_EQ(top<KROrderListController>(), list);
    const QMap<QString, QString> nextDay{
        {"LATE", "2026-03-02取件"}, {"MORNING", "今天 09:00前取件"}, {"AFTER", "明天 10:00前取件"}};
    EXPECT_EQ(pushedDeadlines(), nextDay);
    if (GetParam().road == Road::Covered) {
        EXPECT_EQ(releaseAwaited(), 1);
        answeredSoFar();
    }
}

const krtest::RoadRow<Road> kDayRows[] = {
    {"Shown", Road::Shown},
    {"Covered", Road::Covered},
    {"Background", Road::Background},
    {"ClockSet", Road::ClockSet},
};

INSTANTIATE_TEST_SUITE_P(Midnight, GrabListDayTest, testing::ValuesIn(kDayRows),
                         krtest::roadName<Road>);

}  // namespace grablistdaytest

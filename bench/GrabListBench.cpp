// The grab list taking pushed orders: a list of 1,000 offered orders takes a push of 20, half
// of them copies of listed orders and two of them the same new order twice, and merges,
// de-duplicates, sorts and reloads its table.
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Clock/ManualClock.h"
#include "Home/GrabList/KROrderListController.h"
#include "Model/KROrderDetail.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Lists/TableView.h"
#include "UI/Views/Window.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QJsonArray>

namespace {

// The same n always gives the same orderId, while tip is passed separately, so a copy can differ
// from the listed order. Order 7 is OD000007.
QJsonObject order(int n, int tip) {
    return {{"orderId", QStringLiteral("OD%1").arg(n, 6, 10, QLatin1Char('0'))},
            {"tip", tip},
            {"sTime", QString::number(1772400000000LL + n * 1000LL)},
            {"time", QString::number(1772433000000LL + n * 60000LL)},
            {"sAddr", QStringLiteral("上海市/浦东新区/张江镇/科苑路%1号").arg(n)},
            {"rAddr", QStringLiteral("北京市朝阳区建国路%1号").arg(n)},
            {"sLon", 121.5 + n * 1e-5},
            {"sLat", 31.2 + n * 1e-5},
            {"award", 2},
            {"tag", QJsonArray{"文件", "易碎"}}};
}

QList<KROrderDetail> push(int round) {
    QList<KROrderDetail> orders;
    for (int i = 0; i < 10; ++i) {
        // The step of 97 gives ten different listed orders: 0, 97 up to 873 in round 0, and 37,
        // 134 up to 910 in round 1.
        orders << KROrderDetail::orderDetailWithDict(order((round * 37 + i * 97) % 1000, i % 3));
    }
    for (int i = 0; i < 9; ++i) {
        // Numbers from 100000 up cannot meet the listed 0 to 999, and ten per round keeps rounds
        // apart: round 1 uses 100010 to 100018.
        orders << KROrderDetail::orderDetailWithDict(order(100000 + round * 10 + i, i % 4));
    }
    orders << orders.last();
    return orders;
}

void MergeSortReloadPushOfTwentyIntoThousand(benchmark::State& state) {
    clk::ManualClockScope clock;
    ui::Window window;
    window.makeKeyAndVisible();
    auto* stack = new BaseNavController(new BaseViewController);
    window.setRootViewController(stack);
    QJsonArray listed;
    for (int n = 0; n < 1000; ++n) {
        listed.append(order(n, n % 5));
    }
    int round = 0;
    qsizetype shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A push changes the list, so each iteration starts from a new controller with the same
        // 1,000 orders.
        auto* list = new KROrderListController;
        stack->pushViewController(list, false);
        clock->advance(500);
        list->refreshCanRushOrderList(listed);
        const QVariant pushed = QVariant::fromValue(push(round++));
        state.ResumeTiming();

        // The only timed step: whatever the notification sets off before post() returns.
        notes::NotificationCenter::defaultCenter().post(kRushOrderNotification, pushed);

        state.PauseTiming();
        shown = list->orders().size();
        benchmark::DoNotOptimize(list->tableView()->cellCount());
        stack->popViewController(false);
        clock->advance(500);
        // No event loop runs between iterations, so pending deleteLater() calls are carried out
        // here, outside the time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Taken from the last iteration. With copies dropped, 1,000 listed and 9 new orders make
    // 1,009.
    state.counters["orders"] = double(shown);
}
BENCHMARK(MergeSortReloadPushOfTwentyIntoThousand)->Unit(benchmark::kMillisecond);

}  // namespace
